#include "norv/application/sdl/PacedSwap.h"

#include "norv/application/FrameCost.h"
#include "norv/application/PresentPacer.h"
#include "norv/base/core/SteadyClock.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <chrono>
#include <thread>

namespace Norv {

namespace {

PresentPacer* s_pacer = nullptr;

} // namespace

void PaceSwapsWith(PresentPacer* pacer)
{
    s_pacer = pacer;
}

bool SwapsArePaced()
{
    return s_pacer != nullptr;
}

void HoldBackForPacer()
{
    if (!s_pacer) {
        // The swap that follows waits for the display's refresh.
        FrameCost::Ready(SteadySeconds());
        return;
    }
    // The picture is ready only once the renderer has drawn it all.
    glFinish();
    double const ready = SteadySeconds();
    FrameCost::Ready(ready);
    std::this_thread::sleep_for(std::chrono::duration<double>(s_pacer->WaitBeforePresent(ready)));
}

void SwapWindowBuffers()
{
    HoldBackForPacer();
    SDL_GL_SwapBuffers();
}

} // namespace Norv
