// A frame's own cost: from the main loop's start of it to its picture on
// screen, the waits within it and around it left out.
#include "norv/application/FrameCost.h"

#include <gtest/gtest.h>

namespace {

using Norv::FrameCost;

constexpr double kCostTolerance = 1e-9;

TEST(FrameCostTest, AFrameCostsItsTimeOnScreenLessItsWaitsAndOnlyTheLoopsFramesCount)
{
    // Started after a long sleep, held back 4 ms to be presented evenly,
    // its swap waiting 6 ms for the display: 9 ms of its own.
    FrameCost::Started(100.0);
    FrameCost::Waited(0.004);
    FrameCost::Waited(0.006);
    FrameCost::Ended(100.019);
    EXPECT_NEAR(FrameCost::LastMs(), 9.0, kCostTolerance);
    // Waits and swaps outside the loop's frames (a program drawing frames
    // of its own) change nothing.
    FrameCost::Waited(0.5);
    FrameCost::Ended(100.9);
    EXPECT_NEAR(FrameCost::LastMs(), 9.0, kCostTolerance);
    // The next frame starts afresh.
    FrameCost::Started(101.0);
    FrameCost::Ended(101.012);
    EXPECT_NEAR(FrameCost::LastMs(), 12.0, kCostTolerance);
}

} // namespace
