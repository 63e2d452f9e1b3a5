// The HUD mode's actions on the two bars.
#include "qrvl/menu/hud/HudModeMachine.h"

#include <algorithm>

namespace qrvl {

// Moves the bars towards the mode's end state bit by bit: a call starts only the slides possible
// now, and later calls go on from what the bars then report. In tap-to-play mode a running message
// hold comes before the mode's own actions. The passing modes turn into lasting ones here, so
// GetHudMode can differ from what SetHudMode was given.
HudModeMachine::StepResult HudModeMachine::Step(int ms, HudSlide& hud, HudSlide& tap)
{
    autoHideTimer = std::max(0, autoHideTimer - ms);
    // The message's time runs only while the bar shows it.
    if (hud.IsOnScreen() && !holdStarting)
        messageHold = std::max(0, messageHold - ms);
    // Cleared after the countdown above, so a hold of 3000 is still 3000 after a first step of 16
    // ms on screen and 2984 after the second.
    if (hud.IsOnScreen())
        holdStarting = false;
    if (mode == kHudTapToPlay && messageHold > 0) {
        // The HUD bar stays, or comes back, until its message has been read.
        if (tap.IsOnScreen() || tap.GetState() == HudSlide::SlidingOn)
            tap.StartScrollOff();
        if (tap.IsOffScreen() && (hud.IsOffScreen() || hud.GetState() == HudSlide::SlidingOff))
            hud.StartScrollOn();
        return Nothing;
    }
    switch (mode) {
    case kHudBothOff:
        messageHold = 0;
        if (hud.IsOnScreen())
            hud.StartScrollOff();
        if (tap.IsOnScreen())
            tap.StartScrollOff();
        return Nothing;
    case kHudTapToPlay:
        if (hud.IsOnScreen())
            hud.StartScrollOff();
        if (hud.IsOffScreen() && tap.IsOffScreen()) {
            tap.StartScrollOn();
            return TapBarComingOn;
        }
        return Nothing;
    case kHudOn:
        if (tap.IsOnScreen())
            tap.StartScrollOff();
        if (tap.IsOffScreen() && hud.IsOffScreen())
            hud.StartScrollOn();
        return Nothing;
    case kHudOffThenOn:
        if (tap.IsOnScreen())
            tap.StartScrollOff();
        if (hud.IsOnScreen())
            hud.StartScrollOff();
        if (hud.IsOffScreen()) {
            mode = kHudOn;
            hud.StartScrollOn();
        }
        return Nothing;
    case kHudOnThenBothOff:
    case kHudOnThenTapToPlay:
        break;
    }
    if (tap.IsOnScreen())
        tap.StartScrollOff();
    if (tap.IsOffScreen() && hud.IsOffScreen()) {
        // The timer also runs during the 500 ms slide, which leaves about 2500 of its 3000 ms with
        // the bar standing.
        autoHideTimer = kAutoHideMs;
        hud.StartScrollOn();
    }
    if (!hud.IsOnScreen() || autoHideTimer != 0)
        return Nothing;
    if (mode == kHudOnThenBothOff) {
        // Only the mode changes here; the next step starts the slide off.
        mode = kHudBothOff;
        return Nothing;
    }
    mode = kHudTapToPlay;
    return TapBarRemembersExplore;
}

} // namespace qrvl
