// The main loop's wait for input on the X connection.
#include "norv/application/sdl/InputWait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace Norv {

namespace {

// The X connection's socket, or -1 where SDL gives none.
int ConnectionSocket()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return -1;
    return ConnectionNumber(info.info.x11.display);
}

} // namespace

bool InputQueued()
{
    // Drawing may have read events off the connection into the queues.
    SDL_PumpEvents();
    SDL_Event queued;
    return SDL_PeepEvents(&queued, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) != 0;
}

void WaitForInput(double seconds)
{
    // Events already read off the connection would not wake the wait.
    if (InputQueued())
        return;
    int const socket = ConnectionSocket();
    if (socket < 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(std::max(seconds, 0.0)));
        return;
    }
    // poll waits for input alone on a negative time; a part of a
    // millisecond is waited whole, not spun on.
    int const ms = seconds > 0.0 ? static_cast<int>(std::ceil(seconds * 1000.0)) : 0;
    pollfd connection = {socket, POLLIN, 0};
    poll(&connection, 1, ms);
}

} // namespace Norv
