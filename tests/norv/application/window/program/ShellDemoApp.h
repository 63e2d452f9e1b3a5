// A stand-in for the game's application object: it opens the game's window
// with the game's flags and clears it every frame; the key presses it has
// taken are printed at the next frame, so that a test knows the loop went on
// past them.
#pragma once

#include "norv/application/sdl/SdlApplication.h"

class ShellDemoApp : public Norv::SdlApplication {
public:
    // The game's flags: 32-bit depth buffer, cursor hidden.
    static constexpr unsigned int kFlags = DepthBuffer32 | HideCursor;

    ShellDemoApp() : SdlApplication(kFlags) {}

    void OnRender(Norv::Surface* screen) override;
    void OnKeyPress(Norv::KeyCode key) override;
    void OnUpdate(Norv::NorvFloat const& seconds) override;

private:
    int keysPressed = 0;
    int keysReported = 0;
};
