#include "norv/application/sdl/PacedSwap.h"

#include "norv/application/PresentPacer.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <chrono>
#include <thread>

namespace Norv {

namespace {

PresentPacer* s_pacer = nullptr;

double SteadyNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

void PaceSwapsWith(PresentPacer* pacer)
{
    s_pacer = pacer;
}

void SwapWindowBuffers()
{
    if (s_pacer) {
        // The picture is ready only once the renderer has drawn it all.
        glFinish();
        std::this_thread::sleep_for(std::chrono::duration<double>(s_pacer->WaitBeforePresent(SteadyNow())));
    }
    SDL_GL_SwapBuffers();
}

} // namespace Norv
