// The scenery steps with every frame while the rest of the scene moves, and
// a few times a second, by the time gathered, while it alone would.
#include "qrvl/original/phone/world/SceneryPacer.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneryPacer, StepsEveryFrameWhileOthersMoveAndByGatheredTimeWhileStill)
{
    struct Frame {
        int ms;
        bool othersMoved;
        int step;
    };
    Frame const frames[] = {
        // A flight: every frame.
        {16, true, 16},
        {16, true, 16},
        // Still: the gathered time at once.
        {40, false, 0},
        {40, false, 0},
        {40, false, 0},
        {40, false, 160},
        // A move takes what was gathered.
        {16, false, 0},
        {16, true, 32},
        // A long frame steps at once; a stopped clock never steps.
        {250, false, 250},
        {0, false, 0},
        {0, true, 0},
    };
    SceneryPacer pacer;
    for (size_t i = 0; i < std::size(frames); ++i)
        EXPECT_EQ(pacer.Advance(frames[i].ms, frames[i].othersMoved), frames[i].step) << "frame " << i;
}

} // namespace
