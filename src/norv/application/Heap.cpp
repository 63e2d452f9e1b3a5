// The heap's thresholds and its return of freed pages.
#include "norv/application/Heap.h"

#include <cstdlib> // defines __GLIBC__ on glibc

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Norv {

namespace {

// The room glibc keeps free at the top of the heap (see SettleTheHeap).
constexpr int kHeapTopBytes = 2 * 1024 * 1024;
// The free top past which a free gives pages back at once: more than the
// software renderer bins in a frame.
constexpr int kHeapTopTrimBytes = 16 * 1024 * 1024;

} // namespace

// Pictures and sounds are decoded into large buffers that live only until
// they are handed on. Left to itself, glibc raises its threshold for giving
// a block pages of its own to the size of the first such block freed, so
// the later ones come from the heap, where their room stays resident after
// they are freed. A fixed threshold gives every large block its own pages,
// returned as soon as it is freed.
//
// Fixing it also fixes the room glibc keeps free at the top of the heap at
// 128 KiB: a frame's short-lived blocks then move the heap's top down and
// up again every frame, a system call each way (about 200 a second while
// the board waits). The heap grows by a free top of 2 MiB at a time.
//
// The software renderer bins each frame's draws into 64 KiB blocks and
// frees all but one of them as it starts binning a later frame: about
// 1 MiB for a step of the scenery at rest, more for a frame drawn whole.
// Given back as soon as the free top passes 2 MiB, they would go back to
// the system in every frame and be taken again in the next, a flush of
// every core's address tables each time. The free top is given back only
// past what a frame bins, and down to 2 MiB once the shaders are compiled
// (ReturnFreedHeapPages).
void SettleTheHeap()
{
#ifdef __GLIBC__
    constexpr int kLargeBlockBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    mallopt(M_TOP_PAD, kHeapTopBytes);
    mallopt(M_TRIM_THRESHOLD, kHeapTopTrimBytes);
#endif
}

void ReturnFreedHeapPages()
{
#ifdef __GLIBC__
    malloc_trim(kHeapTopBytes);
#endif
}

} // namespace Norv
