// When the scenery steps.
#include "qrvl/original/phone/world/SceneryPacer.h"

#include <algorithm>

namespace {

// How much the latest step's cost moves the reckoned one: a few steps
// settle it, and one costly step (the first after a move draws the board
// whole) only slows the next few.
constexpr double kCostWeight = 0.25;

} // namespace

int SceneryPacer::RestIntervalMs() const
{
    return stepCostMs / kStepShare <= kFrameMs ? 0 : kRestStepMs;
}

int SceneryPacer::Advance(int frameMs, bool othersMoved, double lastFrameProcessorMs)
{
    if (steppedAtRest && lastFrameProcessorMs >= 0.0) {
        stepCostMs = costKnown ? stepCostMs + kCostWeight * (lastFrameProcessorMs - stepCostMs) : lastFrameProcessorMs;
        costKnown = true;
    }
    gathered += frameMs;
    untilDue -= frameMs;
    steppedAtRest = false;
    atRest = !othersMoved;
    if (gathered <= 0)
        return 0;
    if (othersMoved) {
        // The first step at rest comes a whole interval after this one.
        untilDue = RestIntervalMs();
    } else {
        if (untilDue > 0)
            return 0;
        // Due one interval after this one was due; a step more than an
        // interval late (a stall) starts the pace again from now.
        untilDue += RestIntervalMs();
        if (untilDue <= 0)
            untilDue = RestIntervalMs();
        steppedAtRest = true;
    }
    int const step = gathered;
    gathered = 0;
    return step;
}

void SceneryPacer::Hold()
{
    atRest = false;
    steppedAtRest = false;
}

std::optional<int> SceneryPacer::MsUntilDue() const
{
    if (!atRest)
        return std::nullopt;
    return std::max(untilDue, 0);
}
