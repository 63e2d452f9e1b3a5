// The scenery steps with every frame while the rest of the scene moves; at
// rest, with every frame where its measured cost fits its share of a core,
// else evenly at the slowest pace that reads as motion, a late step taking
// its lateness off the wait for the next.
#include "qrvl/original/phone/world/SceneryPacer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

struct PacedFrame {
    int ms;
    bool othersMoved;
    double lastFrameProcessorMs;
    int step;
    // What the pacer then answers the loop: -1 for nothing due at rest.
    int untilDue;
};

void ExpectSteps(SceneryPacer& pacer, std::vector<PacedFrame> const& frames)
{
    for (std::size_t i = 0; i < frames.size(); ++i) {
        PacedFrame const& frame = frames[i];
        EXPECT_EQ(pacer.Advance(frame.ms, frame.othersMoved, frame.lastFrameProcessorMs), frame.step)
            << "frame " << i;
        EXPECT_EQ(pacer.MsUntilDue().value_or(-1), frame.untilDue) << "frame " << i;
    }
}

// A pacer whose steps at rest are reckoned too costly for every frame.
SceneryPacer CostlyPacer()
{
    SceneryPacer pacer;
    pacer.Advance(16, false, -1.0);
    pacer.Advance(40, false, 20.0);
    return pacer;
}

TEST(SceneryPacer, StepsEveryFrameWhileOthersMoveAndEveryFrameAtRestWhenStepsAreCheap)
{
    SceneryPacer pacer;
    EXPECT_FALSE(pacer.MsUntilDue()) << "due before any frame";
    ExpectSteps(pacer,
                {
                    // A flight: every frame, whatever its frames cost, and
                    // nothing for the loop to wait for.
                    {16, true, 30.0, 16, -1},
                    {16, true, 30.0, 16, -1},
                    // At rest, a step of 1 ms fits its share at every frame.
                    {16, false, 30.0, 16, 0},
                    {16, false, 1.0, 16, 0},
                    {16, false, 1.0, 16, 0},
                    {16, false, 1.0, 16, 0},
                    {16, false, 1.0, 16, 0},
                    {16, false, 1.0, 16, 0},
                    {16, false, 1.0, 16, 0},
                    {16, false, 1.0, 16, 0},
                    // A stopped clock never steps.
                    {0, false, 1.0, 0, 0},
                    {0, true, 1.0, 0, -1},
                });
    EXPECT_LT(pacer.StepCostMs(), SceneryPacer::kStepShare * SceneryPacer::kFrameMs);
}

TEST(SceneryPacer, CostlyStepsAtRestComeEvenlyAtTheRestPace)
{
    SceneryPacer pacer;
    ExpectSteps(pacer,
                {
                    // Until a step at rest is measured it is reckoned
                    // cheap; measured, it is too costly for every frame.
                    {16, false, -1.0, 16, 0},
                    {16, false, 2.5, 16, 24},
                    {16, false, 2.5, 0, 8},
                    {8, false, 0.2, 24, 40},
                    // The loop waking when due, or late: what a step came
                    // late by is taken off the next wait.
                    {40, false, 2.5, 40, 40},
                    {43, false, 2.5, 43, 37},
                    {37, false, 2.5, 37, 40},
                    // On the frames' grid (the 2D moving over the board):
                    // the first frame past due, 25 steps a second on average.
                    {17, false, 2.5, 0, 23},
                    {17, false, 0.2, 0, 6},
                    {17, false, 0.2, 51, 29},
                    {17, false, 2.5, 0, 12},
                    {17, false, 0.2, 34, 35},
                    // A stall of more than a step starts the pace again.
                    {300, false, 2.5, 300, 40},
                    // A move takes what was gathered at once, and the first
                    // step at rest after it comes a whole step later.
                    {16, false, 2.5, 0, 24},
                    {16, true, 0.2, 32, -1},
                    {16, false, 30.0, 0, 24},
                    {24, false, 0.2, 40, 40},
                });
    EXPECT_GT(pacer.StepCostMs(), SceneryPacer::kStepShare * SceneryPacer::kFrameMs);
}

TEST(SceneryPacer, ALoopWakingWhenTheStepIsDueStepsTwentyFiveTimesASecondWhateverItsLateness)
{
    for (int lateMs : {0, 1, 3, 7, 15}) {
        SceneryPacer pacer = CostlyPacer();
        // Settled on the pace, the loop wakes `lateMs` after each step is due.
        std::vector<int> gaps;
        int sinceStep = 0;
        for (int elapsed = 0; elapsed < 3000;) {
            std::optional<int> const due = pacer.MsUntilDue();
            ASSERT_TRUE(due) << lateMs;
            int const frameMs = *due + lateMs;
            elapsed += frameMs;
            sinceStep += frameMs;
            int const step = pacer.Advance(frameMs, false, 2.5);
            if (step == 0)
                continue;
            EXPECT_EQ(step, sinceStep) << lateMs;
            gaps.push_back(step);
            sinceStep = 0;
        }
        ASSERT_GT(gaps.size(), 2u) << lateMs;
        for (std::size_t i = 1; i < gaps.size(); ++i)
            EXPECT_EQ(gaps[i], SceneryPacer::kRestStepMs) << "late by " << lateMs << ", step " << i;
    }
}

TEST(SceneryPacer, NothingIsDueWhileHeldUntilTheNextFrame)
{
    SceneryPacer pacer = CostlyPacer();
    ASSERT_TRUE(pacer.MsUntilDue());
    pacer.Hold();
    EXPECT_FALSE(pacer.MsUntilDue()) << "a paused board asked the loop to wake for its scenery";
    // The paused frame's processor time is not taken for a step's.
    double const cost = pacer.StepCostMs();
    pacer.Advance(16, false, 500.0);
    EXPECT_EQ(pacer.StepCostMs(), cost);
    EXPECT_TRUE(pacer.MsUntilDue());
}

} // namespace
