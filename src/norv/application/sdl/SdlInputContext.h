// Turns SDL keyboard events into the application's key calls and handles
// the shell's own keys: Pause and Alt+F4, and while Pause holds the game,
// Escape or a click that lets it go on.
#pragma once

#include "norv/base/core/RefCounter.h"

#include <SDL.h>

namespace Norv {

class AbstractApp;

class SdlInputContext : public RefCounter {
public:
    explicit SdlInputContext(AbstractApp* app);

    // True when the event was the shell's own (the click that ended a
    // hold, and its release): the application passes it on no further.
    bool OnEvent(SDL_Event const& event);
    // Tracks the shift keys; other keys leave the state alone.
    void SetMetaState(SDLKey key, bool down);

    bool IsShiftDown() const { return shiftDown; }
    // False while the Pause key holds the application.
    bool IsRunning() const { return running; }

private:
    void OnKeyDown(SDL_keysym const& key);
    void OnKeyUp(SDL_keysym const& key);
    void TogglePause();

    // Ends the Pause key's hold on Escape or a click; true when it did.
    bool ResumeOn(SDL_Event const& event);

    bool shiftDown = false;
    bool running = true;
    // The mouse button whose press ended a hold, until its release.
    Uint8 resumingButton = 0;
    AbstractApp* app;  // not owned: the application owns this context
};

} // namespace Norv
