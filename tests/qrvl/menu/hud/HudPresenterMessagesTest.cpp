// Every message the rules give the game's presenter reaches the game's HUD
// state or the HUD bar, in turn as each has been read: none of them may fall
// silent in the real program.
#include "qrvl/menu/hud/CGuifPageHudOverlay.h"
#include "qrvl/menu/hud/HudBoardPresenter.h"
#include "tests/qrvl/menu/hud/UnshownTransfers.h"
#include "tests/qrvl/support/FrameworkTestSupport.h"

#include "qrvl/original/framework/HudPages.h"
#include "qrvl/original/game/Hud.h"
#include "qrvl/original/framework/FGEngine.h"
#include "qrvl/original/phone/world/CSkipManager.h"
#include "qrvl/original/rules/BarMessageQueue.h"
#include "qrvl/original/rules/BoardSpace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// What the HUD bar was asked, one line per call.
class BarCalls : public HudPages {
public:
    void SetMessage(RuleMessage const& words) override { calls.push_back("message " + LocaliseRuleMessage(words)); }
    void SetStyledMessage(RuleMessage const& words, unsigned style) override
    {
        calls.push_back("message " + LocaliseRuleMessage(words) + " in style " + std::to_string(style));
    }
    void EnableHud(bool on) override { calls.push_back(on ? "buttons lit" : "buttons dimmed"); }
    void SetHudMode(int mode) override { calls.push_back("mode " + std::to_string(mode)); }

    std::string LastMessage() const
    {
        for (auto call = calls.rbegin(); call != calls.rend(); ++call)
            if (call->compare(0, 8, "message ") == 0)
                return *call;
        return "";
    }

    bool Saw(const std::string& call) const
    {
        for (const std::string& seen : calls)
            if (seen == call)
                return true;
        return false;
    }

    std::vector<std::string> calls;
};

class HudPresenterMessages : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.setCriticals(nullptr, nullptr);
        bar = new BarCalls;
        HudPages::Install(bar);
        hud.init();
        presenter.SetHud(&hud);
    }
    void TearDown() override { HudPages::Install(nullptr); }

    // Frames of the game until `ms` have passed.
    void Pass(int ms)
    {
        for (int passed = 0; passed < ms; passed += kPresenterFrameMs) {
            clock.Advance(kPresenterFrameMs);
            engine.entTick();
            hud.tick();
        }
    }
    static constexpr int kPresenterFrameMs = 100;

    BoardSpace Space(int type, char const* name)
    {
        BoardSpace space;
        space.type = type;
        std::strncpy(space.name, name, sizeof(space.name) - 1);
        return space;
    }

    FrameworkTest::ManualClock clock;
    FGEngine engine;
    BarCalls* bar = nullptr;
    CSkipManager& skip = CSkipManager::GetSkipManager();
    Hud hud;
    UnshownTransfers shownOnBar;
    qrvl::CGuifPageHudOverlay overlay{shownOnBar};
    qrvl::HudBoardPresenter presenter{overlay};
};

} // namespace

TEST_F(HudPresenterMessages, EveryMessageOfTheRulesShowsOnTheHud)
{
    BoardPresenter& rules = presenter;
    BoardSpace const lawsuit = Space(BoardRecord::LS, "LS1");
    struct Message {
        char const* what;
        std::function<void()> give;
        std::function<bool()> shown;
        // The time the messages before it on the bar stand first.
        int after = 0;
    };
    const Message messages[] = {
        {"a timed popup, filled in",
         [&] {
             rules.showInfoPopup({{"", {"Ben"}}, {"S_20K", {}}}, 3000);
         },
         [&] {
             return hud.isInfoPopupTimed() && LocaliseRuleMessage(hud.getInfoPopupText()) == "Ben S_20K" && bar->Saw("message Ben S_20K");
         }},
        {"an untimed popup hidden",
         [&] {
             rules.showInfoPopup({{"S_AI_STW", {"Ben"}}}, Hud::kUntimed);
             rules.hideInfoPopup();
         },
         [&] { return !hud.isShowingInfoPopupText(); }},
        {"a space in its colour, with its arrow popup", [&] { rules.showSpace(&lawsuit, {{"LS1", {}}}, 2000); },
         [&] { return bar->Saw("message LS1 in style 4") && hud.isArrowPopupShown(); },
         3000 + BarMessageQueue::kReadMs + kPresenterFrameMs},
        {"the arrow popup hidden", [&] { rules.hideArrowPopup(); }, [&] { return !hud.isArrowPopupShown(); }},
        {"the spinner's number", [&] { rules.displaySpinner(7, 1500); },
         [&] { return hud.isSpinnerShown() && hud.getSpinnerValue() == 7; }},
        {"a winning investment's number in place of the wheel's, until the override ends",
         [&] { rules.overrideSpinner(3); },
         [&] {
             bool const overridden = hud.isSpinnerShown() && hud.getSpinnerValue() == 3;
             hud.spinnerOverrideOff();
             return overridden && hud.getSpinnerValue() == 7;
         }},
        {"the spinner hidden", [&] { rules.hideSpinner(); }, [&] { return !hud.isSpinnerShown(); }},
        {"a line of the skipped turns' report, filled in",
         [&] {
             skip.SetSkipping(true);
             rules.addToReport({{"", {"Ben"}}, {"S_20K", {}}});
         },
         [&] { return !skip.GetReportLines().empty() && skip.GetReportLines().back() == "Ben S_20K"; }},
        {"the buttons dimmed", [&] { rules.enableHud(false); }, [&] { return bar->Saw("buttons dimmed"); }},
        {"the buttons lit", [&] { rules.enableHud(true); }, [&] { return bar->Saw("buttons lit"); }},
        {"the bank hidden",
         [&] {
             hud.showBank();
             rules.hideBank();
         },
         [&] { return !hud.isBankShown(); }},
        {"the HUD's mode", [&] { rules.setHudMode(kHudOnThenBothOff); }, [&] { return bar->Saw("mode 4"); }},
    };
    for (const Message& message : messages) {
        Pass(message.after);
        message.give();
        EXPECT_TRUE(message.shown()) << message.what;
    }
    skip.Clear();
}

TEST_F(HudPresenterMessages, ASpacesMessageTakesTheColourOfItsKind)
{
    struct Case {
        int type;
        unsigned style;
    };
    for (Case test :
         {Case{BoardRecord::PD, 2}, Case{BoardRecord::BH, 3}, Case{BoardRecord::LS, 4}, Case{BoardRecord::TX, 1}}) {
        BoardSpace const space = Space(test.type, "SPACE");
        Pass(BarMessageQueue::kReadMs + kPresenterFrameMs);
        presenter.showSpace(&space, {{"SPACE", {}}}, 1000);
        EXPECT_EQ(bar->calls.back(), "message SPACE in style " + std::to_string(test.style)) << test.type;
    }
}

TEST_F(HudPresenterMessages, BetweenGamesAPopupStillReachesTheHudBar)
{
    // The last game's HUD state, still showing its popup and number.
    hud.displayInfoPopupText({{"", {"S_20K"}}}, Hud::kUntimed);
    hud.displaySpinner(7, Hud::kUntimed);
    hud.displayArrowPopupText("PD1", Hud::kUntimed);
    hud.showBank();
    presenter.SetHud(nullptr);
    bar->calls.clear();
    presenter.showInfoPopup({{"S_CANNOT_SAVE", {}}}, 4000);
    EXPECT_TRUE(bar->Saw("message S_CANNOT_SAVE"));
    EXPECT_EQ(LocaliseRuleMessage(hud.getInfoPopupText()), "S_20K") << "the popup reached a HUD state no game uses";

    // The rest asks the HUD state alone: without one it is dropped, and
    // neither the bar nor the last game's HUD state hears of it.
    bar->calls.clear();
    presenter.hideInfoPopup();
    presenter.hideArrowPopup();
    presenter.displaySpinner(3, 100);
    presenter.overrideSpinner(4);
    presenter.hideBank();
    EXPECT_TRUE(bar->calls.empty());
    EXPECT_TRUE(hud.isShowingInfoPopupText());
    EXPECT_TRUE(hud.isArrowPopupShown());
    EXPECT_EQ(hud.getSpinnerValue(), 7);
    EXPECT_TRUE(hud.isBankShown());
    presenter.hideSpinner();
    EXPECT_TRUE(hud.isSpinnerShown());
}

// The rules end their wait on a popup after a time of their own, sometimes
// shorter than the popup's, and the board's spaces come meanwhile: a timed
// popup keeps the HUD bar for its whole time, and what came meanwhile
// follows it; an untimed popup holds the next for its reading time.
TEST_F(HudPresenterMessages, ATimedPopupKeepsTheHudBarForItsTime)
{
    BoardSpace const payday = Space(BoardRecord::PD, "PD1");
    presenter.showInfoPopup({{"S_USE_CARD", {}}, {"S_BUT_USE_EXMPT", {}}}, 3000);
    Pass(2300);
    presenter.hideInfoPopup();
    presenter.showSpace(&payday, {{"PD1", {}}}, 2000);
    EXPECT_TRUE(hud.isInfoPopupTimed()) << "the popup ended with the rules' shorter wait";
    EXPECT_EQ(bar->LastMessage(), "message S_USE_CARD S_BUT_USE_EXMPT");
    EXPECT_TRUE(hud.isArrowPopupShown());

    Pass(800);
    EXPECT_FALSE(hud.isInfoPopupTimed());
    EXPECT_EQ(bar->LastMessage(), "message PD1 in style 2");

    Pass(BarMessageQueue::kReadMs);
    presenter.showInfoPopup({{"S_AI_STW", {"Ben"}}}, Hud::kUntimed);
    presenter.showSpace(&payday, {{"PD1", {}}}, 2000);
    presenter.hideInfoPopup();
    EXPECT_FALSE(hud.isShowingInfoPopupText());
    EXPECT_EQ(bar->LastMessage(), "message S_AI_STW") << "the untimed popup is read first";
    Pass(BarMessageQueue::kReadMs + kPresenterFrameMs);
    EXPECT_EQ(bar->LastMessage(), "message PD1 in style 2");
}
