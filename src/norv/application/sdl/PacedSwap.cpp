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
    if (!s_pacer)
        return;
    // The picture is ready only once the renderer has drawn it all.
    glFinish();
    double const ready = SteadySeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(s_pacer->WaitBeforePresent(ready)));
    FrameCost::Waited(SteadySeconds() - ready);
}

void SwapWindowBuffers()
{
    HoldBackForPacer();
    if (s_pacer) {
        SDL_GL_SwapBuffers();
        return;
    }
    // The swap waits for the display's refresh: once the renderer has drawn
    // the picture, the rest of the swap is a wait.
    glFinish();
    double const ready = SteadySeconds();
    SDL_GL_SwapBuffers();
    FrameCost::Waited(SteadySeconds() - ready);
}

} // namespace Norv
