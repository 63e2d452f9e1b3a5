// Over a whole game of a person and computers, a timed message stays on the
// HUD bar for its time: the game's own next message waits for it.
#include "InGameFixture.h"

#include "qrvl/original/framework/FGEngine.h"
#include "qrvl/original/framework/FGModeManager.h"
#include "qrvl/original/game/Hud.h"
#include "qrvl/original/game/ModeGame.h"
#include "qrvl/original/rules/BoardSpace.h"
#include "qrvl/original/rules/InMemoryPresenter.h"
#include "qrvl/original/framework/RuleText.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The board's messages handed to the game's HUD state and bar as the
// program's presenter hands them, the popups' times noted.
class ShowingPresenter : public InMemoryPresenter {
public:
    void showInfoPopup(const RuleMessage& message, int ms) override
    {
        if (Hud* hud = shownOn()) {
            hud->displayInfoPopupText(message, ms);
            if (ms > 0)
                timed = {LocaliseRuleMessage(message), FGEngine::clock() + static_cast<unsigned>(ms)};
        }
    }
    void hideInfoPopup() override
    {
        if (Hud* hud = shownOn())
            hud->endInfoPopupText();
    }
    void showSpace(const BoardSpace*, const RuleMessage& words, int) override
    {
        if (Hud* hud = shownOn())
            hud->showMessage(words);
        else
            HudPages::Get().SetMessage(words);
    }

    struct Timed {
        std::string text;
        unsigned until = 0;
    };
    std::function<Hud*()> shownOn;
    Timed timed;
};

class ShowingScreens : public RecordingScreens {
public:
    BoardPresenter& presenter() override { return shown; }
    ShowingPresenter shown;
};

// The HUD bar, noting each message that took the place of a timed one
// before its time.
class WatchedBar : public RecordingHud {
public:
    void SetMessage(RuleMessage const& words) override
    {
        RecordingHud::SetMessage(words);
        std::string const text = LocaliseRuleMessage(words);
        Hud* hud = shownOn();
        // While the game's HUD state holds a timed popup, only its text
        // belongs on the bar; a board popup's time is known to the end.
        std::string const timedText = hud ? LocaliseRuleMessage(hud->getInfoPopupText()) : std::string();
        if (hud && hud->isInfoPopupTimed() && timedText != text)
            cuts.push_back(timedText + " by " + text);
        else if (!board->timed.text.empty() && board->timed.text != text && FGEngine::clock() < board->timed.until)
            cuts.push_back(board->timed.text + " by " + text + " "
                           + std::to_string(board->timed.until - FGEngine::clock()) + " ms early");
        if (board->timed.text != text)
            board->timed = {};
    }

    std::function<Hud*()> shownOn;
    ShowingPresenter* board = nullptr;
    std::vector<std::string> cuts;
};

} // namespace

TEST_F(InGameTest, EveryTimedMessageOfAWholeGameStaysItsTime)
{
    auto* screens = new ShowingScreens;
    UseScreens(screens);
    auto* bar = new WatchedBar;
    HudPages::Install(bar);
    hud = bar;
    // The game's HUD state, under the screens the game pushes too.
    auto const gameHud = [this]() -> Hud* {
        FGModeManager* modes = engine ? engine->getModeManager() : nullptr;
        for (int n = 0; modes && n < modes->getNumModes(); ++n)
            if (auto* game = dynamic_cast<ModeGame*>(modes->getPreviousMode(n)))
                return game->getHud();
        return nullptr;
    };
    screens->shown.shownOn = gameHud;
    bar->shownOn = gameHud;
    bar->board = &screens->shown;
    StartProgram(11);
    ASSERT_NE(Launch(QuorvelEngine::GameModeSingle, false), nullptr);
    for (int i = 0; i < kMaxTicks && Play(); ++i) { }
    EXPECT_EQ(Game(), nullptr) << "the game never ended";
    EXPECT_GT(bar->messages.size(), 100u);
    for (std::string const& cut : bar->cuts)
        ADD_FAILURE() << "cut short: " << cut;
}
