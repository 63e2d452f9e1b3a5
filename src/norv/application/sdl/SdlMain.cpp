// The engine's main function.
#include "norv/application/sdl/SdlMain.h"

#include "norv/application/CommandLine.h"
#include "norv/application/sdl/SdlApplication.h"
#include "norv/base/core/SmartPtr.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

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
    constexpr int kHeapTopBytes = 2 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    mallopt(M_TOP_PAD, kHeapTopBytes);
    mallopt(M_TRIM_THRESHOLD, kHeapTopBytes);
#endif
}

} // namespace

extern "C" int SDL_main(int argc, char** argv)
{
    SettleTheHeap();
    Norv::ParseCommandLine(argc, argv);
    Norv::SmartPtr<Norv::SdlApplication> app(Norv::CreateApplication());
    if (!app->IsStarted())
        return 1;
    return app->Run();
}
