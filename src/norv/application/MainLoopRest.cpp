// The main loop's rest between two ticks.
#include "norv/application/MainLoopRest.h"

#include "norv/application/FramePacer.h"

#include <algorithm>

namespace Norv {

namespace {

Rest Wait(Rest::Kind kind, double seconds)
{
    // Never negative, which would wait for input alone: a timer already
    // due wakes the loop at once.
    return {kind, std::clamp(seconds, 0.0, kLongestWaitSeconds)};
}

} // namespace

Rest NextRest(FrameFacts const& frame)
{
    if (frame.paused)
        return {Rest::Sleep, kPausedSleepSeconds};
    // The input that ended a wait is handled at once.
    if (frame.inputEndedWait || frame.wantsNextFrameAtOnce)
        return {Rest::AtOnce, 0.0};
    if (frame.stillFrames >= kStillFramesBeforeRest)
        return Wait(Rest::WaitForInputOrTimer, frame.untilTimed);
    // Only a paced animation moves: the frames between its steps would show
    // nothing new. A wait never ends sooner than the next frame would start.
    if (frame.still2D && !frame.answeredInput && frame.untilPacedStep)
        return Wait(Rest::WaitForStep, std::max(frame.frameSleep, std::min(*frame.untilPacedStep, frame.untilTimed)));
    return {Rest::Sleep, std::clamp(frame.frameSleep, 0.0, FramePacer::kFramePeriod)};
}

} // namespace Norv
