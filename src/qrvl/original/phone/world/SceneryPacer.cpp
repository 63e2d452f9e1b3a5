// When the scenery steps.
#include "qrvl/original/phone/world/SceneryPacer.h"

namespace {

// How much the latest step's cost moves the reckoned one: a few steps
// settle it, and one costly step (the first after a move draws the board
// whole) only slows the next few.
constexpr double kCostWeight = 0.25;

} // namespace

double SceneryPacer::RestIntervalMs() const
{
    return stepCostMs / kStepShare;
}

int SceneryPacer::Advance(int frameMs, bool othersMoved, double lastFrameProcessorMs)
{
    if (steppedAtRest && lastFrameProcessorMs >= 0.0) {
        stepCostMs = costKnown ? stepCostMs + kCostWeight * (lastFrameProcessorMs - stepCostMs) : lastFrameProcessorMs;
        costKnown = true;
    }
    gathered += frameMs;
    steppedAtRest = false;
    if (gathered <= 0)
        return 0;
    // Waiting for one frame more would leave too long a gap.
    bool const due = gathered >= RestIntervalMs() || gathered + frameMs > kSlowestStepMs;
    if (!othersMoved && !due)
        return 0;
    int const step = gathered;
    gathered = 0;
    steppedAtRest = !othersMoved;
    return step;
}
