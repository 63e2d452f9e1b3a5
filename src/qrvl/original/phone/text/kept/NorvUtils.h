// The engine utilities' string-to-id hash. Kept so that the text helpers
// stay whole: nothing in the game calls it; the journal names its events
// with the same hash (PlayerJournal::hashName).
#pragma once

#include <cstdint>

namespace NorvUtils {

// h = 1138, then h x 33 + each byte read as a signed char, wrapping in
// 32 bits.
uint32_t NorvHashString(char const* s);

} // namespace NorvUtils
