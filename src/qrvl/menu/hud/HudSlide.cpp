// The bars' eased slide.
#include "qrvl/menu/hud/HudSlide.h"

#include "qrvl/original/framework/TestReport.h"

namespace qrvl {

// Runs a bar's slide as a countdown: the start calls only set the state and the time left, and
// Update turns that time into a position, 0 when off and kBarFullyOn when on. Starting towards an
// end already reached does nothing, and the forced moves skip the countdown.
void HudSlide::StartScrollOn()
{
    if (state == OnScreen)
        return;
    // A reversed slide takes as long as the part already run: with 200 of 500 ms left, the way
    // back gets 300.
    if (state == OffScreen)
        timeLeft = kSlideMs;
    else if (state == SlidingOff)
        timeLeft = kSlideMs - timeLeft;
    state = SlidingOn;
    TestReport::Write("sliding in %s", name);
}

void HudSlide::StartScrollOff()
{
    if (state == OffScreen)
        return;
    if (state == OnScreen)
        timeLeft = kSlideMs;
    else if (state == SlidingOn)
        timeLeft = kSlideMs - timeLeft;
    state = SlidingOff;
    TestReport::Write("sliding out %s", name);
}

void HudSlide::ForceOffScreen()
{
    if (state != OffScreen)
        TestReport::Write("slide out %s", name);
    state = OffScreen;
    timeLeft = 0;
    position = 0;
}

void HudSlide::ForceOnScreen()
{
    if (state != OnScreen)
        TestReport::Write("slide in %s", name);
    state = OnScreen;
    timeLeft = 0;
    position = HudPages::kBarFullyOn;
}

void HudSlide::Update(int ms)
{
    switch (state) {
    case OnScreen:
        position = HudPages::kBarFullyOn;
        return;
    case OffScreen:
        position = 0;
        return;
    case SlidingOn:
    case SlidingOff:
        break;
    }
    timeLeft -= ms;
    if (timeLeft <= 0) {
        timeLeft = 0;
        state = state == SlidingOn ? OnScreen : OffScreen;
        position = state == OnScreen ? HudPages::kBarFullyOn : 0;
        TestReport::Write("slide %s %s", state == OnScreen ? "in" : "out", name);
        return;
    }
    // The square of the time left falls fastest at first, so both directions start quickly and
    // settle slowly.
    int const u = timeLeft * HudPages::kBarFullyOn / kSlideMs;
    int const eased = (u * u) >> 12;
    position = state == SlidingOn ? HudPages::kBarFullyOn - eased : eased;
}

int HudSlide::Drop(int height) const
{
    return static_cast<int>((1.0f - static_cast<float>(position) / HudPages::kBarFullyOn) * static_cast<float>(height));
}

} // namespace qrvl
