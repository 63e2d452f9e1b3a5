// How long the main loop may rest for the game's timers: until the soonest
// running one is over, at once for one that ran out since the last tick,
// and never a negative time, which would wait for input alone.
#include "qrvl/original/framework/FGApp.h"
#include "qrvl/original/framework/FGEngine.h"
#include "qrvl/original/framework/FGTimer.h"
#include "tests/qrvl/original/framework/app/LeastGameData.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr int kRestTimerMs = 1000;
constexpr double kOneMs = 0.001;

// The engine's clock; once `stepping` is set it moves a millisecond at
// every read, as the wall clock can between two reads.
struct SteppingClock {
    static std::uint32_t Read() { return stepping ? now++ : now; }
    static inline std::uint32_t now = 1000;
    static inline bool stepping = false;
};

TEST(RestUntilTimerTest, TheRestEndsAsTheSoonestTimerRunsOutAndNeverWaitsOnInputAlone)
{
    LeastGameData data;
    ASSERT_TRUE(data.Lay());
    FGEngine::setClock(&SteppingClock::Read);
    Norv::SmartPtr<FGApp> app(new FGApp);
    ASSERT_TRUE(app->IsStarted());
    app->OnStartup();
    double const nothingTimed = app->SecondsUntilTimed();

    FGTimer timer;
    std::uint32_t const started = SteppingClock::now;
    timer.start(kRestTimerMs);
    SteppingClock::now = started + kRestTimerMs - 300;
    EXPECT_NEAR(app->SecondsUntilTimed(), 0.301, kOneMs / 2);

    // The timer's last millisecond, the clock moving on as it is read: the
    // rest ends within that millisecond.
    SteppingClock::now = started + kRestTimerMs;
    SteppingClock::stepping = true;
    double const atTheLastMs = app->SecondsUntilTimed();
    EXPECT_GE(atTheLastMs, 0.0);
    EXPECT_LE(atTheLastMs, kOneMs);

    // Over, and no tick has seen it yet: no rest at all.
    SteppingClock::stepping = false;
    SteppingClock::now = started + kRestTimerMs + 20;
    EXPECT_EQ(app->SecondsUntilTimed(), 0.0);

    // A tick saw it over: it no longer keeps the loop awake.
    app->PrivateTick(0.02f);
    EXPECT_EQ(app->SecondsUntilTimed(), nothingTimed);
    EXPECT_GT(nothingTimed, 1.0);

    app->OnShutdown();
    FGEngine::setClock(nullptr);
}

} // namespace
