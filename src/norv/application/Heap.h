// How the program's heap holds and gives back memory (glibc's malloc).
#pragma once

namespace Norv {

// Sets the heap's thresholds before anything is allocated: large blocks on
// pages of their own, and a free top kept for a frame's short-lived blocks.
void SettleTheHeap();
// Gives the system back the pages of every free block in the heap but the
// free top the heap keeps; for after a large number of blocks were freed
// from its middle, which the heap alone never returns.
void ReturnFreedHeapPages();

} // namespace Norv
