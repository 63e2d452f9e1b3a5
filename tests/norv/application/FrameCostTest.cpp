// A frame's own cost: from the main loop's start of it to its picture ready,
// the waits before and after it left out.
#include "norv/application/FrameCost.h"

#include <gtest/gtest.h>

namespace {

using Norv::FrameCost;

constexpr double kCostTolerance = 1e-9;

TEST(FrameCostTest, AFrameCostsFromItsStartToItsPictureReadyAndOnlyTheLoopsFramesCount)
{
    // A frame started after a long sleep, ready 12 ms later.
    FrameCost::Started(100.0);
    FrameCost::Ready(100.012);
    EXPECT_NEAR(FrameCost::LastMs(), 12.0, kCostTolerance);
    // A picture presented again outside the loop's frames (a program
    // drawing frames of its own) changes nothing.
    FrameCost::Ready(100.500);
    EXPECT_NEAR(FrameCost::LastMs(), 12.0, kCostTolerance);
    // Nor does a frame only compared, never presented: the next one counts.
    FrameCost::Started(101.0);
    FrameCost::Started(101.020);
    FrameCost::Ready(101.029);
    EXPECT_NEAR(FrameCost::LastMs(), 9.0, kCostTolerance);
}

} // namespace
