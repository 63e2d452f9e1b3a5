// The board dims the HUD bar's buttons at every spin; whenever the turn
// waits for the person at the wheel, they are lit again.
#include "InGameFixture.h"

#include "qrvl/original/game/ModeGame.h"
#include "qrvl/original/rules/InMemoryPresenter.h"
#include "qrvl/original/rules/Player.h"

namespace {

// Dims and lights the HUD bar as the game's own presenter does.
class BarPresenter : public InMemoryPresenter {
public:
    void enableHud(bool on) override { HudPages::Get().EnableHud(on); }
};

class BarScreens : public RecordingScreens {
public:
    BoardPresenter& presenter() override { return bar; }
    BarPresenter bar;
};

} // namespace

TEST_F(InGameTest, ThePersonAtTheWheelFindsTheHudBarLit)
{
    UseScreens(new BarScreens);
    StartProgram(11);
    ASSERT_NE(Launch(QuorvelEngine::GameModeSingle, false), nullptr);
    int waits = 0;
    int dimmedWaits = 0;
    for (int i = 0; i < kMaxTicks && Play(); ++i) {
        ModeGame* game = Game();
        if (!game || game->getCurrState() != ModeGame::Wheel)
            continue;
        ++waits;
        dimmedWaits += hud->buttonsLit ? 0 : 1;
    }
    EXPECT_EQ(Game(), nullptr) << "the game never ended";
    EXPECT_GT(waits, 0);
    EXPECT_EQ(dimmedWaits, 0);
}
