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
// the board waits). A free top of 2 MiB holds what a frame takes and gives
// back; only what lies free beyond it is given back.
void SettleTheHeap()
{
#ifdef __GLIBC__
    constexpr int kLargeBlockBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    mallopt(M_TOP_PAD, kHeapTopBytes);
    mallopt(M_TRIM_THRESHOLD, kHeapTopBytes);
#endif
}

void ReturnFreedHeapPages()
{
#ifdef __GLIBC__
    malloc_trim(kHeapTopBytes);
#endif
}

} // namespace Norv
