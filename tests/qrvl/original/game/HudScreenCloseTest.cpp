// A screen opened from the HUD bar closes on its own HUD mode; the game
// puts back the mode the bar was in, so a bar that was to give way to the
// tap-to-play bar still does. A question asked on such a screen leaves the
// game's HUD inactive; the game still brings its bars back.
#include "InGameFixture.h"

#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/framework/FGMode.h"
#include "qrvl/original/framework/FGModeManager.h"
#include "qrvl/original/framework/HudMode.h"
#include "qrvl/original/game/Hud.h"
#include "qrvl/original/game/ModeGame.h"

namespace {

// Enough for a whole game of three players.
constexpr int kWholeGameTicks = 400000;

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

// The bars shown or hidden, and the overlay flag that the game's HUD keeps
// in step with the players it shows, as the HUD pages keep them.
class ShowingHud : public ModeKeepingHud {
public:
    void ShowHud() override { shown = true; }
    void HideHud() override { shown = false; }
    void SetOverlayVisible(bool visible) override { overlay = visible; }
    bool IsOverlayVisible() override { return overlay; }
    bool shown = false;
    bool overlay = false;
};

// The investment's numbers left unbought: their question is asked with the
// game's HUD inactive, so that no bar slides up under it, and the screens
// close on their own HUD mode, on the first tick.
class QuestionScreen : public FGMode {
public:
    QuestionScreen(FGModeManager& modes, Hud& hud)
        : modes(modes)
        , hud(hud)
    {
    }
    void tick() override
    {
        hud.setActive(false);
        HudPages::Get().SetHudMode(kHudOn);
        modes.popMode();
    }

private:
    FGModeManager& modes;
    Hud& hud;
};

// Screens pushed on the program's own modes.
class ScreensOnTheModes : public RecordingScreens {
public:
    FGModeManager* modes = nullptr;
};

class AskingScreens : public ScreensOnTheModes {
public:
    bool pushStatus(Player*, Hud* hud, int*, int, int) override
    {
        modes->pushMode(new QuestionScreen(*modes, *hud));
        asked = true;
        return true;
    }
    bool asked = false;
};

class OpeningScreens : public ScreensOnTheModes {
public:
    bool pushStatus(Player*, Hud*, int*, int, int) override { return Open(); }
    bool pushOverview(Player**, Player*, Hud*, int*, int) override { return Open(); }
    bool Open()
    {
        modes->pushMode(new ClosingScreen(*modes));
        return true;
    }
};

class HudBarScreenTest : public InGameTest {
protected:
    // Installs the HUD pages and the screens, both kept by the program,
    // then starts a game of three players and plays it to the wheel.
    void PlayToTheWheelWith(RecordingHud* pages, ScreensOnTheModes* screens)
    {
        hud = pages;
        HudPages::Install(pages);
        UseScreens(screens);
        StartProgram(3);
        screens->modes = engine->getModeManager();
        ASSERT_NE(Launch(QuorvelEngine::GameModeSingle, false), nullptr);
        ASSERT_TRUE(PlayToTheWheel());
    }
};

TEST_F(HudBarScreenTest, AScreenFromTheHudBarGivesBackTheBarsModeAsItCloses)
{
    auto* keeping = new ModeKeepingHud;
    ASSERT_NO_FATAL_FAILURE(PlayToTheWheelWith(keeping, new OpeningScreens));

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

// Every screen the game pushes afterwards covers the bars, as the game's
// choice screens do; whenever the person is back at the wheel, for the rest
// of the game, the bars are shown again.
TEST_F(HudBarScreenTest, TheBarsStillComeBackAfterAQuestionOnAScreenFromTheHudBar)
{
    auto* pages = new ShowingHud;
    auto* screens = new AskingScreens;
    ASSERT_NO_FATAL_FAILURE(PlayToTheWheelWith(pages, screens));
    CGuiFrameTouchButton invest(ModeGame::kButtonInvest);
    engine->onButtonSelected(&invest);
    Tick();
    ASSERT_TRUE(screens->asked);
    ASSERT_NE(Game(), nullptr);
    ASSERT_TRUE(pages->shown) << "the game came back without its bars";

    int coveringScreens = 0;
    int waits = 0;
    int waitsWithoutBars = 0;
    for (int i = 0; i < kWholeGameTicks && Play(); ++i) {
        ModeGame* game = Game();
        if (!game) {
            pages->HideHud();
            ++coveringScreens;
        } else if (game->getCurrState() == ModeGame::Wheel) {
            ++waits;
            waitsWithoutBars += pages->shown ? 0 : 1;
        }
    }
    EXPECT_EQ(Game(), nullptr) << "the game never ended";
    EXPECT_GT(coveringScreens, 0);
    EXPECT_GT(waits, 0);
    EXPECT_EQ(waitsWithoutBars, 0);
}

} // namespace
