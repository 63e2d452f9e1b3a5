// How long the main loop may rest for the game's timers: until the soonest
// running one is over, the rules' waits of the mode on top among them, at
// once for one that ran out since the last tick, and never a negative time,
// which would wait for input alone.
#include "qrvl/original/framework/FGApp.h"
#include "qrvl/original/framework/FGEngine.h"
#include "qrvl/original/framework/FGTimer.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/framework/QuorvelMode.h"
#include "qrvl/original/rules/EngineRules.h"
#include "qrvl/original/rules/RuleTimer.h"
#include "tests/qrvl/original/framework/app/LeastGameData.h"
#include "tests/qrvl/support/FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr int kRestTimerMs = 1000;
constexpr double kOneMs = 0.001;
constexpr int kPushTickMs = 16;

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

// A screen whose rules wait on a timer the engine does not hold, as the
// board and the turn do.
class RulesWaitMode : public QuorvelMode {
public:
    explicit RulesWaitMode(RuleTimer& wait) : wait(wait) {}
    void addTimers(SoonestTimer& soonest) const override { wait.addTo(soonest); }

private:
    RuleTimer& wait;
};

TEST(RestUntilTimerTest, TheRulesWaitOfTheModeOnTopEndsTheRestAsItRunsOut)
{
    LeastGameData data;
    ASSERT_TRUE(data.Lay());
    FrameworkTest::ManualClock clock;
    EngineRules rules;
    RulesEngine::install(&rules);
    Norv::SmartPtr<FGApp> app(new FGApp);
    ASSERT_TRUE(app->IsStarted());
    app->OnStartup();
    auto* engine = dynamic_cast<QuorvelEngine*>(app->getEngine());
    ASSERT_NE(engine, nullptr);

    RuleTimer beneath;
    RuleTimer onTop;
    // A push takes place at the next tick of a clock that moved.
    for (RuleTimer* wait : {&beneath, &onTop}) {
        engine->getModeManager()->pushMode(new RulesWaitMode(*wait));
        clock.Advance(kPushTickMs);
        app->PrivateTick(kPushTickMs / 1000.0f);
    }
    ASSERT_EQ(engine->getModeManager()->getNumModes(), 2);
    // Beneath, a mode is not ticked: its wait holds and wakes nothing.
    beneath.start(100);
    onTop.start(kRestTimerMs);
    clock.Advance(kRestTimerMs - 120);
    EXPECT_NEAR(app->SecondsUntilTimed(), 0.121, kOneMs / 2);

    // Paused, the wait keeps its time and no longer wakes the loop.
    onTop.pause();
    EXPECT_GT(app->SecondsUntilTimed(), 1.0);

    app->OnShutdown();
    RulesEngine::install(nullptr);
}

} // namespace
