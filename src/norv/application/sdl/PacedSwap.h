// The buffer swap of every frame the shell presents. Where the main loop has
// a present pacer, the frame is finished first and held back to the moment
// the pacer gives, so that frames reach the window evenly spaced.
#pragma once

namespace Norv {

class PresentPacer;

// From now on swaps follow `pacer`; null swaps at once, as programs with
// frame loops of their own do.
void PaceSwapsWith(PresentPacer* pacer);
void SwapWindowBuffers();

} // namespace Norv
