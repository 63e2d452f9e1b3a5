// A wheel set turning at the wheel without a tap or a flick of the person's
// (the HUD bar's spin button) starts the spin only once the wheel is ready
// for a tap, as the tap-to-play bar makes it.
#include "InGameFixture.h"

#include "qrvl/original/game/ModeGame.h"
#include "qrvl/original/rules/InMemoryPresenter.h"

namespace {

// Ticks in which an unready wheel would surely have been noticed.
constexpr int kWaitTicks = 20;

class ReadyWheelScreens : public RecordingScreens {
public:
    class Wheel : public InMemoryPresenter {
    public:
        bool isWheelSpinning() const override { return spinning; }
        bool isTouchSpinAllowed() const override { return ready; }
        bool spinning = false;
        bool ready = true;
    };

    BoardPresenter& presenter() override { return wheel; }

    Wheel wheel;
};

TEST_F(InGameTest, AWheelTurningWithoutATapStartsTheSpinOnlyOnceReady)
{
    auto* screens = new ReadyWheelScreens;
    UseScreens(screens);
    StartProgram(3);
    ASSERT_NE(Launch(QuorvelEngine::GameModeSingle, false), nullptr);
    ASSERT_TRUE(PlayToTheWheel());

    screens->wheel.ready = false;
    screens->wheel.spinning = true;
    for (int i = 0; i < kWaitTicks; ++i)
        Tick();
    EXPECT_EQ(Game()->getCurrState(), ModeGame::Wheel);
    screens->wheel.ready = true;
    Tick();
    EXPECT_NE(Game()->getCurrState(), ModeGame::Wheel);
}

} // namespace
