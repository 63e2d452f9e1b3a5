// The engine's memory statistics; nothing counts, so every figure is 0. The
// two counts are kept with the interface; nothing asks for them.
#pragma once

namespace Norv {

int GetMallocCount();
int GetFreeCount();
int GetMemoryUsage();
int GetVideoMemoryUsage();

} // namespace Norv
