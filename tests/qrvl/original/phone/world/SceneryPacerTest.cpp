// The scenery steps with every frame while the rest of the scene moves; at
// rest, as often as its measured cost allows within its share of a core,
// and never less often than smooth motion needs.
#include "qrvl/original/phone/world/SceneryPacer.h"

#include <gtest/gtest.h>

namespace {

struct PacedFrame {
    int ms;
    bool othersMoved;
    double lastFrameProcessorMs;
    int step;
};

void ExpectSteps(SceneryPacer& pacer, std::vector<PacedFrame> const& frames)
{
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(pacer.Advance(frames[i].ms, frames[i].othersMoved, frames[i].lastFrameProcessorMs), frames[i].step)
            << "frame " << i;
}

TEST(SceneryPacer, StepsEveryFrameWhileOthersMoveAndEveryFrameAtRestWhenStepsAreCheap)
{
    SceneryPacer pacer;
    ExpectSteps(pacer,
                {
                    // A flight: every frame, whatever its frames cost.
                    {16, true, 30.0, 16},
                    {16, true, 30.0, 16},
                    // At rest, a step of 1 ms fits its share at every frame.
                    {16, false, 30.0, 16},
                    {16, false, 1.0, 16},
                    {16, false, 1.0, 16},
                    {16, false, 1.0, 16},
                    {16, false, 1.0, 16},
                    {16, false, 1.0, 16},
                    {16, false, 1.0, 16},
                    {16, false, 1.0, 16},
                    // A stopped clock never steps.
                    {0, false, 1.0, 0},
                    {0, true, 1.0, 0},
                });
    EXPECT_LT(pacer.StepCostMs(), 1.6);
}

TEST(SceneryPacer, CostlyStepsAtRestComeAsRarelyAsTheirShareAllowsButSmoothly)
{
    SceneryPacer pacer;
    // A 2.5 ms step fits its share every other frame; the frames between
    // cost little and do not count.
    std::vector<PacedFrame> frames = {{16, false, -1.0, 16}};
    for (int i = 0; i < 12; ++i)
        frames.insert(frames.end(), {{16, false, 2.5, 0}, {16, false, 0.2, 32}});
    ExpectSteps(pacer, frames);
    EXPECT_NEAR(pacer.StepCostMs(), 2.5, 0.1);

    // However costly, a step comes before the gap would pass the slowest
    // smooth pace; a move takes what was gathered at once.
    SceneryPacer costly;
    ExpectSteps(costly,
                {
                    {16, false, -1.0, 16},
                    {16, false, 40.0, 0},
                    {16, false, 0.2, 32},
                    {16, false, 40.0, 0},
                    {16, false, 0.2, 32},
                    {10, false, 40.0, 0},
                    {10, false, 0.2, 0},
                    {10, false, 0.2, 0},
                    {10, false, 0.2, 40},
                    {16, false, 40.0, 0},
                    {16, true, 0.2, 32},
                    // A long frame steps at once.
                    {250, false, 20.0, 250},
                });
    EXPECT_GT(costly.StepCostMs(), 20.0);
}

} // namespace
