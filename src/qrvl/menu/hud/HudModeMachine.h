// Which of the two bottom bars, the HUD bar or the tap-to-play bar, slides
// on or off, by the HUD mode and the auto-hide timer.
#pragma once

#include "qrvl/menu/hud/HudSlide.h"
#include "qrvl/original/framework/HudMode.h"

namespace qrvl {

class HudModeMachine {
public:
    // What the owner must do for the tap-to-play bar after a step.
    enum StepResult {
        Nothing = 0,
        // Give it the current player: it is starting to slide on.
        TapBarComingOn = 1,
        // A tap hands back to explore mode.
        TapBarRemembersExplore = 2,
    };

    // How long the HUD bar stays up in the auto-hiding modes.
    static constexpr int kAutoHideMs = 3000;
    // How long a new message keeps the HUD bar on screen before the
    // tap-to-play bar takes its place: time to read a line or two.
    static constexpr int kMessageHoldMs = 3000;

    void SetHudMode(HudMode value) { mode = value; }
    HudMode GetHudMode() const { return mode; }
    void ResetAutoHideTimer() { autoHideTimer = kAutoHideMs; }
    int GetAutoHideTimer() const { return autoHideTimer; }
    // A message was written to the HUD bar: the tap-to-play mode waits until
    // it has stood on screen for its time. Both bars off drops the wait (a
    // screen covers the board).
    void HoldForMessage()
    {
        messageHold = kMessageHoldMs;
        holdStarting = true;
    }
    int GetMessageHold() const { return messageHold; }

    // Counts the timer down and acts on the mode, once per frame after both
    // bars have moved; a bar still sliding counts neither on nor off.
    StepResult Step(int ms, HudSlide& hud, HudSlide& tapToPlay);

private:
    HudMode mode = kHudBothOff;
    int autoHideTimer = 0;
    int messageHold = 0;
    // The hold counts from the first step that finds the bar on screen with
    // its message: the time of the frame before it was not the message's.
    bool holdStarting = false;
};

} // namespace qrvl
