// What the main loop does after a tick, until the next: one decision from
// what the frame just ticked knows, each rest bounded here.
#pragma once

#include <optional>

namespace Norv {

// The seconds until something timed is due while nothing is.
constexpr double kNothingTimedSeconds = 1.0e9;

// What a tick leaves the main loop to go on from.
struct FrameFacts {
    bool paused = false;
    // The tick ended a wait on the window, and input is there to handle.
    bool inputEndedWait = false;
    // Work under way (a load in slices, a skip) wants the next frame at once.
    bool wantsNextFrameAtOnce = false;
    // Frames in a row, up to this one, that showed nothing new.
    int stillFrames = 0;
    // Only a picture drawn beneath the 2D may have changed.
    bool still2D = false;
    // Input was handled before this tick: what it set off may show only in
    // the frames after.
    bool answeredInput = false;
    // The frame pacer's seconds until the next frame is due.
    double frameSleep = 0.0;
    // Seconds until the soonest timer, the framework's or the rules', is
    // over; 0 or less for one a tick has yet to see end.
    double untilTimed = kNothingTimedSeconds;
    // Seconds until the next step of an animation paced slower than the
    // frames (a scenery at rest); none while anything else may move.
    std::optional<double> untilPacedStep;
};

struct Rest {
    enum Kind {
        AtOnce,              // the next tick at once
        Sleep,               // the frame's pace, or a pause: input waits
        WaitForInputOrTimer, // the screen is still: input or a timer wakes it
        WaitForStep,         // only a paced step moves: input or the step wakes it
    };
    Kind kind = AtOnce;
    double seconds = 0.0;

    bool WaitsOnInput() const { return kind == WaitForInputOrTimer || kind == WaitForStep; }
};

// How each idle pass sleeps while the application is paused.
constexpr double kPausedSleepSeconds = 0.1;
// Frames in a row that showed nothing new before the loop rests: half a
// second at 60 frames a second, longer than any pause between the steps of
// an animation.
constexpr int kStillFramesBeforeRest = 30;
// The longest wait between two ticks: the game's clock moves on, and
// whatever counts time without showing it (the test report's clock) is seen
// to twice a second.
constexpr double kLongestWaitSeconds = 0.5;

Rest NextRest(FrameFacts const& frame);

} // namespace Norv
