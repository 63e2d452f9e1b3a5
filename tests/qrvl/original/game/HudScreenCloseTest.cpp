// A screen opened from the HUD bar closes on its own HUD mode; the game
// puts back the mode the bar was in, so a bar that was to give way to the
// tap-to-play bar still does.
#include "InGameFixture.h"

#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/framework/FGMode.h"
#include "qrvl/original/framework/FGModeManager.h"
#include "qrvl/original/framework/HudMode.h"
#include "qrvl/original/game/ModeGame.h"

namespace {

constexpr int kMaxTicks = 20000;

// The HUD mode last set, as the HUD pages keep it.
class ModeKeepingHud : public RecordingHud {
public:
    int GetHudMode() override { return mode; }
    void SetHudMode(int value) override { mode = value; }
    int mode = kHudBothOff;
};

// A screen that, as the status screens do, turns the HUD bar on as it
// closes, on its first tick.
class ClosingScreen : public FGMode {
public:
    explicit ClosingScreen(FGModeManager& modes)
        : modes(modes)
    {
    }
    void tick() override
    {
        HudPages::Get().SetHudMode(kHudOn);
        modes.popMode();
    }

private:
    FGModeManager& modes;
};

class OpeningScreens : public RecordingScreens {
public:
    bool pushStatus(Player*, Hud*, int*, int, int) override { return Open(); }
    bool pushOverview(Player**, Hud*, int*, int) override { return Open(); }
    bool Open()
    {
        modes->pushMode(new ClosingScreen(*modes));
        return true;
    }
    FGModeManager* modes = nullptr;
};

TEST_F(InGameTest, AScreenFromTheHudBarGivesBackTheBarsModeAsItCloses)
{
    auto* keeping = new ModeKeepingHud;
    hud = keeping;
    HudPages::Install(keeping);
    auto* screens = new OpeningScreens;
    UseScreens(screens);
    StartProgram(3);
    screens->modes = engine->getModeManager();
    ASSERT_NE(Launch(QuorvelEngine::GameModeSingle, false), nullptr);
    for (int i = 0; i < kMaxTicks && (!Game() || Game()->getCurrState() != ModeGame::Wheel); ++i)
        ASSERT_TRUE(Play());
    ASSERT_EQ(Game()->getCurrState(), ModeGame::Wheel);

    for (int const id : {ModeGame::kButtonMoney, ModeGame::kButtonInvest, ModeGame::kButtonInfo}) {
        for (int const barMode : {kHudOnThenTapToPlay, kHudOnThenBothOff, kHudOn}) {
            keeping->mode = barMode;
            CGuiFrameTouchButton button(id);
            engine->onButtonSelected(&button);
            // Opened and closed within the tick.
            Tick();
            ASSERT_NE(Game(), nullptr) << id;
            EXPECT_EQ(keeping->mode, barMode) << "button " << id;
        }
    }
}

} // namespace
