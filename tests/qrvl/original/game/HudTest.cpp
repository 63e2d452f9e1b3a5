// The HUD state: money as text, the info popups that wait for the
// next-event button or their time, the popup drawn from its text id and the
// spinner number.
#include "tests/qrvl/support/FrameworkTestSupport.h"
#include "tests/qrvl/support/TextsFixture.h"

#include "qrvl/original/framework/HudPages.h"
#include "qrvl/original/framework/PresentationHooks.h"
#include "qrvl/original/game/Hud.h"
#include "qrvl/original/phone/world/CSkipManager.h"

namespace {

class ButtonRecorder : public HudPages {
public:
    void EnableNextEventButton(bool enabled) override { nextEventEnabled = enabled; }
    void SetMessage(RuleMessage const& words) override { message = LocaliseRuleMessage(words); }
    void DrawPopup(Norv::Surface*, std::string const& text) override { popup = text; }

    bool nextEventEnabled = false;
    std::string message;
    std::string popup;
};

// The board's animations skipped, as Skip Turns does.
class SkippedBoard : public PresentationHooks {
public:
    bool IsSkipping() override { return true; }
};

using HudTest = TextsTest;

} // namespace

TEST_F(HudTest, MoneyIsWrittenInTheLanguagesPattern)
{
    struct Case {
        int amount;
        char const* text;
    };
    for (Case test : {Case{0, "$0"}, Case{5, "$05"}, Case{99, "$99"}, Case{100, "$100"}, Case{1000, "$1,000"},
                      Case{1234567, "$1,234,567"}, Case{-5000, "-$5,000"}})
        EXPECT_EQ(Hud::moneyText(test.amount), test.text) << test.amount;
    char small[5];
    Hud::drawMoney(1234567, small, sizeof(small));
    EXPECT_EQ(std::string(small).size(), 4u);
}

TEST_F(HudTest, AnUntimedPopupWaitsForTheNextEventButton)
{
    auto* pages = new ButtonRecorder;
    HudPages::Install(pages);
    Hud hud;
    hud.init();
    hud.displayInfoPopupText({{"", {"Ben S_GTMRRY_M"}}}, Hud::kUntimed);
    EXPECT_TRUE(pages->nextEventEnabled);
    EXPECT_EQ(pages->message, "Ben S_GTMRRY_M");
    EXPECT_FALSE(hud.isInfoPopupTimed());
    // The next message waits until the key says this one was read.
    hud.displayInfoPopupText({{"", {"S_TURN_2_SPIN"}}}, 2500);
    EXPECT_EQ(pages->message, "Ben S_GTMRRY_M");
    hud.pressOn();
    EXPECT_EQ(pages->message, "S_TURN_2_SPIN");
    EXPECT_FALSE(pages->nextEventEnabled);
    EXPECT_TRUE(hud.isInfoPopupTimed());
    hud.hideInfoPopupText();
    EXPECT_FALSE(hud.isShowingInfoPopupText());
    HudPages::Install(nullptr);
}

// A timed message holds the HUD bar for its time however long a frame
// takes, and gives way at once while the board is skipped, as every timer
// does: to the message that waited for it, which then ends as well, told in
// the skip's report.
TEST_F(HudTest, ATimedMessageOutlastsAStalledFrameAndEndsAtOnceInASkip)
{
    FrameworkTest::ManualClock clock;
    FGEngine engine;
    engine.setCriticals(nullptr, nullptr);
    auto* pages = new ButtonRecorder;
    HudPages::Install(pages);
    Hud hud;
    hud.init();
    auto frame = [&](std::uint32_t ms) {
        clock.Advance(ms);
        engine.entTick();
        hud.tick();
    };
    hud.displayInfoPopupText({{"", {"S_TURN_2_SPIN"}}}, 3000);
    frame(16);
    frame(5000); // a stalled frame, a screen built
    EXPECT_TRUE(hud.isInfoPopupTimed());
    hud.displayInfoPopupText({{"", {"S_AI_INVEST"}}}, 2500);
    EXPECT_EQ(pages->message, "S_TURN_2_SPIN");

    // The skip's report tells what it cut short unread: the stalled frame
    // counted one tick of the first message's time.
    CSkipManager& skip = CSkipManager::GetSkipManager();
    skip.Clear();
    skip.SetSkipping(true);
    PresentationHooks::Install(new SkippedBoard);
    frame(16);
    EXPECT_EQ(pages->message, "S_AI_INVEST");
    frame(16);
    EXPECT_FALSE(hud.isShowingInfoPopupText());
    ASSERT_EQ(skip.GetReportLines().size(), 2u);
    EXPECT_EQ(skip.GetReportLines()[0], "S_TURN_2_SPIN");
    EXPECT_EQ(skip.GetReportLines()[1], "S_AI_INVEST");
    skip.Clear();
    PresentationHooks::Install(nullptr);
    HudPages::Install(nullptr);
}

// The popup is drawn from its text id, which its text box says in the
// language of the moment: a language changed under it changes its words.
TEST_F(HudTest, APopupIsDrawnFromItsTextId)
{
    auto* pages = new ButtonRecorder;
    HudPages::Install(pages);
    Hud hud;
    hud.init();
    hud.showPopupText("S_SHARE_THE_WEALTH_I3D", Hud::kUntimed);
    hud.drawSelf(nullptr);
    EXPECT_EQ(pages->popup, "S_SHARE_THE_WEALTH_I3D");
    HudPages::Install(nullptr);
}

TEST_F(HudTest, AnOverriddenSpinnerNumberGivesWayToTheSpinnersOwn)
{
    Hud hud;
    hud.init();
    hud.displaySpinner(7, Hud::kUntimed);
    hud.displaySpinner(3, 10, 20);
    hud.displaySpinner(4, 10, 20);
    EXPECT_EQ(hud.getSpinnerValue(), 4);
    EXPECT_TRUE(hud.isSpinnerShown());
    hud.spinnerOverrideOff();
    EXPECT_EQ(hud.getSpinnerValue(), 7) << "the number from before the first override";
    hud.spinnerOverrideOff();
    EXPECT_EQ(hud.getSpinnerValue(), 7);

    // A new number of the spinner's own ends the override; so does hiding.
    hud.displaySpinner(2, 10, 20);
    hud.displaySpinner(9, Hud::kUntimed);
    hud.spinnerOverrideOff();
    EXPECT_EQ(hud.getSpinnerValue(), 9);
    hud.displaySpinner(5, 10, 20);
    hud.hideSpinner();
    hud.spinnerOverrideOff();
    EXPECT_EQ(hud.getSpinnerValue(), 5);
    EXPECT_FALSE(hud.isSpinnerShown());
}
