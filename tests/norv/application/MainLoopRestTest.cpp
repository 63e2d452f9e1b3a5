// The main loop's rest after a tick: which rest, and how long, for each
// moment the loop has met.
#include "norv/application/FramePacer.h"
#include "norv/application/MainLoopRest.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Norv::FrameFacts;
using Norv::Rest;

constexpr double kRestTolerance = 1e-12;
// About 8.3 ms, shorter than the scenery's 40 ms step and the 25 ms timer, so a frame's sleep
// cannot be mistaken for either wait.
constexpr double kHalfAFrame = Norv::FramePacer::kFramePeriod / 2;

// A frame of the board at rest: nothing new for a second, a frame due in
// half a period.
FrameFacts StillScreen()
{
    // Sixty still frames are well past kStillFramesBeforeRest, and with untilTimed left unset only
    // the longest wait bounds the rest.
    FrameFacts frame;
    frame.stillFrames = 60;
    frame.still2D = true;
    frame.frameSleep = kHalfAFrame;
    return frame;
}

// Only the scenery steps, its next step in 40 ms.
FrameFacts SceneryStepping()
{
    // stillFrames keeps its default, so what earns this frame a wait instead of a plain sleep is
    // the paced step together with the still 2D.
    FrameFacts frame;
    frame.still2D = true;
    frame.frameSleep = kHalfAFrame;
    frame.untilPacedStep = 0.040;
    return frame;
}

// One row of the table: the moment is printed when a check fails, and seconds is compared for
// every kind, so a rest at once expects 0.
struct RestCase {
    char const* moment;
    FrameFacts frame;
    Rest::Kind kind;
    double seconds;
};

// The frame is taken by value, so each row changes its own copy. The change is a plain function
// pointer, which means the lambdas cannot capture and may use only constants.
FrameFacts With(FrameFacts frame, void (*change)(FrameFacts&))
{
    change(frame);
    return frame;
}

TEST(MainLoopRestTest, EachMomentGetsOneRestWithinItsBound)
{
    // Most rows change one fact of a base frame, which shows what that fact alone decides. The two
    // waits treat short times differently: a timer 1 ms away on a still screen gives 1 ms and an
    // overdue one gives 0, while a scenery step due now is raised to the frame's remaining half
    // period. At the other end, a step 3 s away is cut to kLongestWaitSeconds, and a timer at 25
    // ms wins over a step at 40 ms.
    RestCase const cases[] = {
        {"a moving picture sleeps out the frame's period", With({}, [](FrameFacts& f) { f.frameSleep = kHalfAFrame; }),
         Rest::Sleep, kHalfAFrame},
        {"a frame that ran late is followed at once", {}, Rest::Sleep, 0.0},
        {"paused, the loop sleeps a tenth of a second", With({}, [](FrameFacts& f) { f.paused = true; }),
         Rest::Sleep, Norv::kPausedSleepSeconds},
        {"work under way wants the next frame at once",
         With(StillScreen(), [](FrameFacts& f) { f.wantsNextFrameAtOnce = true; }), Rest::AtOnce, 0.0},
        {"input that ended a wait is handled at once",
         With(StillScreen(), [](FrameFacts& f) { f.inputEndedWait = true; }), Rest::AtOnce, 0.0},
        {"a still screen with nothing timed waits its longest", StillScreen(), Rest::WaitForInputOrTimer,
         Norv::kLongestWaitSeconds},
        {"a still screen waits for the framework's timer due in 0.3 s",
         With(StillScreen(), [](FrameFacts& f) { f.untilTimed = 0.3; }), Rest::WaitForInputOrTimer, 0.3},
        {"a rules wait of 120 ms on a still screen ends the wait with it",
         With(StillScreen(), [](FrameFacts& f) { f.untilTimed = 0.120; }), Rest::WaitForInputOrTimer, 0.120},
        {"a timer at its last millisecond",
         With(StillScreen(), [](FrameFacts& f) { f.untilTimed = 0.001; }), Rest::WaitForInputOrTimer, 0.001},
        {"a timer due now does not wait",
         With(StillScreen(), [](FrameFacts& f) { f.untilTimed = 0.0; }), Rest::WaitForInputOrTimer, 0.0},
        {"an overdue timer never waits on input alone",
         With(StillScreen(), [](FrameFacts& f) { f.untilTimed = -0.250; }), Rest::WaitForInputOrTimer, 0.0},
        {"a still screen only 29 frames long sleeps out the frame",
         With(StillScreen(), [](FrameFacts& f) { f.stillFrames = Norv::kStillFramesBeforeRest - 1; }), Rest::Sleep,
         kHalfAFrame},
        {"the scenery's step due in 40 ms", SceneryStepping(), Rest::WaitForStep, 0.040},
        {"a timer before the scenery's step ends the wait",
         With(SceneryStepping(), [](FrameFacts& f) { f.untilTimed = 0.025; }), Rest::WaitForStep, 0.025},
        {"a step due now still waits for the frame's start",
         With(SceneryStepping(), [](FrameFacts& f) { f.untilPacedStep = 0.0; }), Rest::WaitForStep, kHalfAFrame},
        {"a step paced slower than the longest wait is woken for",
         With(SceneryStepping(), [](FrameFacts& f) { f.untilPacedStep = 3.0; }), Rest::WaitForStep,
         Norv::kLongestWaitSeconds},
        {"input just answered shows in the frames at their own pace",
         With(SceneryStepping(), [](FrameFacts& f) { f.answeredInput = true; }), Rest::Sleep, kHalfAFrame},
        {"the 2D changed: every frame is drawn",
         With(SceneryStepping(), [](FrameFacts& f) { f.still2D = false; }), Rest::Sleep, kHalfAFrame},
    };
    for (RestCase const& each : cases) {
        Rest const rest = Norv::NextRest(each.frame);
        // The kind needs its own check because equal seconds can mean different rests: half a
        // frame is expected both of a plain sleep and of a wait for a step due now.
        EXPECT_EQ(rest.kind, each.kind) << each.moment;
        EXPECT_NEAR(rest.seconds, each.seconds, kRestTolerance) << each.moment;
    }
}

} // namespace
