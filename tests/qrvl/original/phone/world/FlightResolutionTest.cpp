// A moving camera is drawn smaller only while its frames take too long to
// make, whatever the interval between them, and a still one always whole.
#include "qrvl/original/phone/world/FlightResolution.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSlowFlightMs = 25;
constexpr int kKeptFrameMs = 17;

// Feeds `count` frames of the same kind, each made in all of its interval.
void Frames(FlightResolution& resolution, int count, bool viewMoved, int frameMs)
{
    for (int i = 0; i < count; ++i)
        resolution.Advance(viewMoved, frameMs, frameMs);
}

TEST(FlightResolution, StepsDownOnlyAfterFramesInARowMissedTheirTime)
{
    FlightResolution resolution;
    // A long, costly frame before the first moving one says nothing about a
    // flight.
    resolution.Advance(true, 800, 800);
    EXPECT_EQ(resolution.Scale(), 1.0f);
    // Two slow frames and a quick one: a busy moment, not a slow flight.
    Frames(resolution, FlightResolution::kMissesBeforeStepDown - 1, true, kSlowFlightMs);
    Frames(resolution, 1, true, kKeptFrameMs);
    Frames(resolution, FlightResolution::kMissesBeforeStepDown - 1, true, kSlowFlightMs);
    EXPECT_EQ(resolution.Scale(), 1.0f);
    Frames(resolution, 1, true, FlightResolution::kMissedFrameMs);
    EXPECT_EQ(resolution.Scale(), 1.0f - FlightResolution::kStep);
    // Still slow: down again, never below the least share.
    Frames(resolution, 100, true, kSlowFlightMs);
    EXPECT_EQ(resolution.Scale(), FlightResolution::kLeastScale);
}

TEST(FlightResolution, AStillCameraIsWholeAndTheNextFlightStartsWhereTheLastSettled)
{
    FlightResolution resolution;
    Frames(resolution, 1 + FlightResolution::kMissesBeforeStepDown, true, kSlowFlightMs);
    float const settled = resolution.Scale();
    ASSERT_LT(settled, 1.0f);
    Frames(resolution, 1, false, kKeptFrameMs);
    EXPECT_EQ(resolution.Scale(), 1.0f);
    // However long it stood still.
    Frames(resolution, 500, false, kSlowFlightMs);
    EXPECT_EQ(resolution.Scale(), 1.0f);
    Frames(resolution, 1, true, kKeptFrameMs);
    EXPECT_EQ(resolution.Scale(), settled);
}

// The smaller picture outlasts a moment's stop between two flights, and goes
// once the camera has stood still for long or the flights keep up whole.
TEST(FlightResolution, KeepsTheSmallerPictureOnlyThroughAMomentsStop)
{
    FlightResolution resolution;
    EXPECT_FALSE(resolution.KeepsSmallerPicture()) << "no flight yet";
    Frames(resolution, 1 + FlightResolution::kMissesBeforeStepDown, true, kSlowFlightMs);
    EXPECT_TRUE(resolution.KeepsSmallerPicture());
    // Still for just under the time: kept; the next flight then starts anew.
    int const stillFrames = FlightResolution::kPictureKeptStillMs / kKeptFrameMs;
    Frames(resolution, stillFrames, false, kKeptFrameMs);
    EXPECT_TRUE(resolution.KeepsSmallerPicture());
    Frames(resolution, 1, true, kKeptFrameMs);
    Frames(resolution, stillFrames, false, kKeptFrameMs);
    EXPECT_TRUE(resolution.KeepsSmallerPicture()) << "the stop's time is counted from the last flight";
    // One frame more reaches it: the picture goes, however long the camera
    // then stands (a count that cannot run over).
    Frames(resolution, 1, false, kKeptFrameMs);
    EXPECT_FALSE(resolution.KeepsSmallerPicture());
    Frames(resolution, 1000, false, 1 << 30);
    EXPECT_FALSE(resolution.KeepsSmallerPicture());
    // Flying again at the share it settled on keeps it again.
    Frames(resolution, 1, true, kKeptFrameMs);
    EXPECT_TRUE(resolution.KeepsSmallerPicture());
    // A flight back in time up to the whole window needs none.
    Frames(resolution, 10 * FlightResolution::kKeptBeforeStepUp, true, kKeptFrameMs);
    ASSERT_EQ(resolution.Scale(), 1.0f);
    EXPECT_FALSE(resolution.KeepsSmallerPicture());
}

TEST(FlightResolution, StepsBackUpAfterLongInTimeAndNeverAboveWhole)
{
    FlightResolution resolution;
    Frames(resolution, 1 + 2 * FlightResolution::kMissesBeforeStepDown, true, kSlowFlightMs);
    ASSERT_EQ(resolution.Scale(), 1.0f - 2 * FlightResolution::kStep);
    // A missed frame starts the count in time afresh.
    Frames(resolution, FlightResolution::kKeptBeforeStepUp - 1, true, kKeptFrameMs);
    Frames(resolution, 1, true, kSlowFlightMs);
    Frames(resolution, FlightResolution::kKeptBeforeStepUp - 1, true, kKeptFrameMs);
    EXPECT_EQ(resolution.Scale(), 1.0f - 2 * FlightResolution::kStep);
    Frames(resolution, 1, true, kKeptFrameMs);
    EXPECT_EQ(resolution.Scale(), 1.0f - FlightResolution::kStep);
    Frames(resolution, 10 * FlightResolution::kKeptBeforeStepUp, true, kKeptFrameMs);
    EXPECT_EQ(resolution.Scale(), 1.0f);
}

// The interval between frames is the display's or the machine's: a frame
// made in time keeps the flight whole however long it waited to be shown.
TEST(FlightResolution, TheIntervalBetweenFramesNeverMakesTheFlightSmaller)
{
    struct Interval {
        char const* what;
        int elapsedMs;
        double madeMs;
    };
    Interval const intervals[] = {
        {"a 50 Hz display with vsync", 20, 9.0},
        {"a 30 Hz display with vsync", 33, 9.0},
        {"another program's work before each frame", 60, 12.5},
        {"a frame made in just under its time", 45, FlightResolution::kMissedFrameMs - 0.5},
    };
    for (Interval const& each : intervals) {
        FlightResolution resolution;
        for (int i = 0; i < 10 * FlightResolution::kMissesBeforeStepDown; ++i)
            resolution.Advance(true, each.elapsedMs, each.madeMs);
        EXPECT_EQ(resolution.Scale(), 1.0f) << each.what;
    }
    // A 50 Hz display whose renderer cannot keep up: smaller all the same.
    FlightResolution slow;
    for (int i = 0; i <= FlightResolution::kMissesBeforeStepDown; ++i)
        slow.Advance(true, 40, FlightResolution::kMissedFrameMs + 15.0);
    EXPECT_EQ(slow.Scale(), 1.0f - FlightResolution::kStep);
    // Before any frame's cost is known, the flight is whole.
    FlightResolution unknown;
    for (int i = 0; i < 10 * FlightResolution::kMissesBeforeStepDown; ++i)
        unknown.Advance(true, 40, -1.0);
    EXPECT_EQ(unknown.Scale(), 1.0f);
}

} // namespace
