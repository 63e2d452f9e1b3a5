// The main loop's frame schedule, the moment its frames are presented, and
// the benchmark-only frame limit.
#include "norv/application/FramePacer.h"
#include "norv/application/BenchFrameLimit.h"
#include "norv/application/PresentPacer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Norv::BenchFrameLimit;
using Norv::FramePacer;
using Norv::PresentPacer;

constexpr double kPeriod = FramePacer::kFramePeriod;
constexpr double kTolerance = 1e-9;

// Runs frames that each take `work` seconds and sleep what the pacer says;
// returns when the last frame ended.
double RunFrames(FramePacer& pacer, double start, int frames, double work)
{
    double now = start;
    for (int i = 0; i < frames; ++i) {
        now += work;
        now += pacer.SleepAfterFrame(now);
    }
    return now;
}

TEST(FramePacerTest, QuickFramesAreSpreadOneSixtiethApart)
{
    FramePacer pacer;
    double const first = RunFrames(pacer, 100.0, 1, 0.002);
    double const later = RunFrames(pacer, first, 60, 0.002);
    EXPECT_NEAR(later - first, 60 * kPeriod, kTolerance);
}

TEST(FramePacerTest, SwapThatAlreadyWaitsForTheDisplayGetsNoExtraSleep)
{
    FramePacer pacer;
    double const first = RunFrames(pacer, 0.0, 1, 0.001);
    // With vsync each swap returns one refresh after the previous one.
    for (int frame = 1; frame <= 3; ++frame)
        EXPECT_NEAR(pacer.SleepAfterFrame(first + frame * kPeriod), 0.0, kTolerance) << frame;
}

TEST(FramePacerTest, LateFramesAreFollowedAtOnceWithoutARushAfterALongStall)
{
    FramePacer pacer;
    double now = RunFrames(pacer, 0.0, 3, 0.001);
    // Slightly late: no sleep, and the schedule stays on its grid.
    now += kPeriod * 1.5;
    EXPECT_EQ(pacer.SleepAfterFrame(now), 0.0);
    // A stall of a second: the next quick frame waits a full period again
    // instead of running many frames back to back.
    now += 1.0;
    EXPECT_EQ(pacer.SleepAfterFrame(now), 0.0);
    now += 0.001;
    EXPECT_NEAR(pacer.SleepAfterFrame(now), kPeriod - 0.001, kTolerance);
}

TEST(FramePacerTest, FramesRunBackToBackWithoutTheirSleepLeaveNoWaitBehind)
{
    FramePacer pacer;
    double now = 50.0;
    // A busy stretch: a thousand quick ticks whose sleeps the loop skips.
    for (int tick = 0; tick < 1000; ++tick) {
        now += 0.0001;
        pacer.SleepAfterFrame(now);
    }
    now += 0.001;
    EXPECT_LE(pacer.SleepAfterFrame(now), kPeriod);
}

// A frame started at `start`, made in `made` seconds, whose swap takes
// `swap`, under `pacer`; returns when it reached the window.
double PresentFrame(PresentPacer& pacer, double start, double made, double swap)
{
    pacer.FrameStarted(start);
    double const ready = start + made;
    double const presented = ready + pacer.WaitBeforePresent(ready) + swap;
    pacer.Presented(presented);
    return presented;
}

TEST(PresentPacerTest, FramesMadeInUnevenTimesReachTheWindowOnePeriodApart)
{
    PresentPacer pacer;
    double const made[] = {0.009, 0.004, 0.008, 0.005, 0.006, 0.009, 0.003};
    // The first frame, with none before it, goes at once.
    EXPECT_NEAR(PresentFrame(pacer, 0.0, made[0], 0.001), 0.010, kTolerance);
    double last = PresentFrame(pacer, kPeriod, made[1], 0.001);
    for (int frame = 2; frame < 7; ++frame) {
        double const presented = PresentFrame(pacer, frame * kPeriod, made[frame], 0.001);
        EXPECT_NEAR(presented - last, kPeriod, kTolerance) << frame;
        last = presented;
    }
    // What the benchmark counts as the frame's making leaves the wait out.
    EXPECT_NEAR(pacer.TakeWaited(), 0.009 + PresentPacer::kMargin - 0.003, kTolerance);
    EXPECT_EQ(pacer.TakeWaited(), 0.0);
}

TEST(PresentPacerTest, ALateFrameGoesAtOnceAndTheMomentLeavesRoomForTheSwapBeforeTheNextPeriod)
{
    PresentPacer pacer;
    double const late = PresentFrame(pacer, 0.0, 0.020, 0.002);
    EXPECT_NEAR(late, 0.022, kTolerance);
    double const quick = PresentFrame(pacer, 2 * kPeriod, 0.001, 0.002);
    EXPECT_NEAR(quick, 3 * kPeriod - PresentPacer::kMargin, kTolerance);
}

TEST(PresentPacerTest, QuickFramesAreHeldBackOnlyALittleOnceTheSlowOnesAreASecondOld)
{
    PresentPacer pacer;
    PresentFrame(pacer, 0.0, 0.012, 0.001);
    for (int frame = 1; frame < PresentPacer::kHistory; ++frame)
        PresentFrame(pacer, frame * kPeriod, 0.001, 0.001);
    double const still = PresentPacer::kHistory * kPeriod;
    EXPECT_NEAR(PresentFrame(pacer, still, 0.001, 0.001) - still, 0.012 + PresentPacer::kMargin + 0.001, kTolerance);
    double const later = still + kPeriod;
    EXPECT_NEAR(PresentFrame(pacer, later, 0.001, 0.001) - later, 0.001 + PresentPacer::kMargin + 0.001, kTolerance);
}

TEST(BenchFrameLimitTest, EndsOnTheAskedFrameAndOnlyWhenAsked)
{
    struct Case {
        char const* value;
        long endsOn; // 0: never
    } const cases[] = {
        {nullptr, 0}, {"", 0}, {"0", 0}, {"-3", 0}, {"ten", 0}, {"5x", 0}, {"1", 1}, {"3", 3},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value)
            setenv(BenchFrameLimit::kVariable, c.value, 1);
        else
            unsetenv(BenchFrameLimit::kVariable);
        BenchFrameLimit limit = BenchFrameLimit::FromEnvironment();
        EXPECT_EQ(limit.IsActive(), c.endsOn != 0);
        long endedOn = 0;
        for (long frame = 1; frame <= 5 && endedOn == 0; ++frame)
            if (limit.CountFrame(frame * kPeriod - 0.004, frame * kPeriod))
                endedOn = frame;
        EXPECT_EQ(endedOn, c.endsOn);
    }
    unsetenv(BenchFrameLimit::kVariable);
}

TEST(BenchFrameLimitTest, ReportsTheMeanMakingTimeOfTheLastFramesOnlyAndTheMemoryHeld)
{
    // Slow frames first (a load), then the frames the benchmark came for.
    long const slow = 30;
    long const total = slow + BenchFrameLimit::kTimedFrames;
    BenchFrameLimit limit(total);
    testing::internal::CaptureStderr();
    for (long frame = 1; frame <= total; ++frame) {
        double const started = frame * kPeriod;
        double const making = frame <= slow ? 0.5 : (frame % 2 ? 0.001 : 0.003);
        // Held back to be presented evenly: waiting, not making.
        double const heldBack = frame % 2 ? 0.004 : 0.002;
        EXPECT_EQ(limit.CountFrame(started, started + making + heldBack, heldBack), frame == total);
    }
    std::string const reported = testing::internal::GetCapturedStderr();
    EXPECT_NE(reported.find("bench: first frame at "), std::string::npos) << reported;
    // Each frame's own line: presented at, making time, whether its view
    // moved, whether it was drawn, whether it was drawn smaller.
    EXPECT_NE(reported.find(std::string(BenchFrameLimit::kFrameLine) + "0.521667 0.001000 0 1 0\n"), std::string::npos)
        << reported;
    EXPECT_NE(reported.find("bench: frame_s=0.002000\n"), std::string::npos) << reported;
    EXPECT_NE(reported.find("bench: held_back_ms=3.00\n"), std::string::npos) << reported;
    // With them, the memory the process holds at that last frame.
    for (char const* figure : {"bench: steady_rss_mib=", "bench: anon_mib=", "bench: file_mib="}) {
        std::size_t const at = reported.find(figure);
        ASSERT_NE(at, std::string::npos) << figure << " in " << reported;
        EXPECT_GT(std::atof(reported.c_str() + at + std::strlen(figure)), 0.0) << figure;
    }
}

TEST(BenchFrameLimitTest, TimesTheFramesOnlyComparedApartFromThoseDrawn)
{
    // Drawn frames a tenth of a second apart, with quick passes between
    // them that only compared the frame with the screen: the frames' figures
    // and intervals are the drawn ones', the passes have their own.
    constexpr int kPassesBetween = 5;
    constexpr double kDrawnEvery = (kPassesBetween + 1) * kPeriod;
    long const total = 4 * (kPassesBetween + 1) + 1;
    BenchFrameLimit limit(total);
    testing::internal::CaptureStderr();
    for (long frame = 0; frame < total; ++frame) {
        double const at = double(frame) * kPeriod;
        bool const drawn = frame % (kPassesBetween + 1) == 0;
        limit.CountFrame(at, at + (drawn ? 0.008 : 0.0005), 0.0, drawn);
    }
    std::string const reported = testing::internal::GetCapturedStderr();
    EXPECT_NE(reported.find(std::string(BenchFrameLimit::kFrameLine) + "0.017167 0.000500 0 0 0\n"), std::string::npos)
        << reported;
    char interval[64];
    std::snprintf(interval, sizeof interval, "bench: interval_p90_ms=%.2f\n", kDrawnEvery * 1000.0);
    for (std::string const& figure : {std::string("bench: frame_s=0.008000\n"), std::string(interval),
                                      std::string("bench: compared_frame_s=0.000500\n")})
        EXPECT_NE(reported.find(figure), std::string::npos) << figure << " in " << reported;
}

TEST(BenchFrameLimitTest, TimesTheFramesOfAMovingViewApartFromStillOnes)
{
    // Quick still frames, then two flights of slow frames with a long still
    // pause between them: the flight figures see only the flights' own
    // frame-to-frame intervals, the pause and the first frame of each
    // flight left out.
    constexpr double kFlightInterval = 1.0 / 30.0;
    constexpr int kFlightFrames = 10;
    long const total = 20 + 2 * kFlightFrames + 1;
    BenchFrameLimit limit(total);
    testing::internal::CaptureStderr();
    double now = 0.0;
    auto frame = [&](double interval, double making, bool moving) {
        now += interval;
        if (moving)
            BenchFrameLimit::NoteViewMoved();
        return limit.CountFrame(now - making, now);
    };
    for (int i = 0; i < 20; ++i)
        frame(kPeriod, 0.001, false);
    for (int i = 0; i < kFlightFrames; ++i)
        frame(kFlightInterval, 0.02, true);
    frame(1.0, 0.001, false);
    for (int i = 0; i < kFlightFrames; ++i)
        EXPECT_EQ(frame(kFlightInterval, 0.02, true), i == kFlightFrames - 1);
    std::string const reported = testing::internal::GetCapturedStderr();
    for (char const* figure : {"bench: flight_frame_s=0.020000\n", "bench: flight_fps=30.0\n",
                               "bench: flight_interval_p90_ms=33.33\n", "bench: flight_interval_p99_ms=33.33\n"})
        EXPECT_NE(reported.find(figure), std::string::npos) << figure << " in " << reported;

    // A run whose view never moved has no flight figures.
    BenchFrameLimit still(2);
    testing::internal::CaptureStderr();
    still.CountFrame(0.0, 0.001);
    still.CountFrame(kPeriod, kPeriod + 0.001);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("flight_"), std::string::npos);

    // A frame's line tells whether its view was drawn smaller, that frame's
    // only.
    BenchFrameLimit told(3);
    testing::internal::CaptureStderr();
    BenchFrameLimit::NoteViewMoved();
    BenchFrameLimit::NoteDrawnSmaller();
    told.CountFrame(0.0, 0.001);
    BenchFrameLimit::NoteViewMoved();
    told.CountFrame(kPeriod, kPeriod + 0.001);
    std::string const lines = testing::internal::GetCapturedStderr();
    EXPECT_NE(lines.find(std::string(BenchFrameLimit::kFrameLine) + "0.001000 0.001000 1 1 1\n"), std::string::npos)
        << lines;
    EXPECT_NE(lines.find(" 0.001000 1 1 0\n"), std::string::npos) << lines;
}

} // namespace
