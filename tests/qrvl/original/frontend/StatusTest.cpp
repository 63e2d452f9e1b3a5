// The status screen's tabs over a player's career, house, cards and
// investment.
#include "tests/qrvl/original/frontend/MenuModesFixture.h"
#include "tests/qrvl/support/TestMoney.h"

#include <gtest/gtest.h>

namespace {

// A status screen over the main menu, stepped through its script.
class StatusTest : public MainMenuTest {
protected:
    // The tick after the push also lets the status screen open a further mode when it starts on
    // the investment. Callers then look for the purchase or a message on top of the stack instead
    // of using the returned screen.
    ModeStatus* Open(Player* player, bool current, ModeStatus::StatusMode mode = ModeStatus::OnTabs, Hud* hud = nullptr)
    {
        auto* status = new ModeStatus;
        status->init(hud, player, current, owners, ModeStatus::InvestAllowed, mode);
        engine->getModeManager()->pushMode(status);
        Tick();
        return status;
    }
    void Release(ModeStatus* status, char const* control) { ReleaseOn(status->GetScreen(), control); }
    // A control that is missing, is no text line or has no text gives "?", so a comparison fails
    // with a readable value instead of following a null pointer.
    Norv::WideString Shown(ModeStatus* status, char const* control)
    {
        auto* line = dynamic_cast<Guif::TextLine*>(status->GetScreen()->FindControl(control));
        Guif::ColorText* text = line ? line->GetColorText() : nullptr;
        return text ? text->GetText() : Norv::WideString(L"?");
    }

    // Every number starts free, marked by 6. The fixture is built anew for each test, so a
    // purchase in one test does not carry over to the next.
    int owners[TurnRules::kWheelNumbers] = {6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
};

TEST_F(StatusTest, TheCardsTabIsSkippedForAComputerAndForAnotherPassAndPlayPlayer)
{
    Player computer;
    computer.setComputer(true);
    ModeStatus* status = Open(&computer, false);
    EXPECT_EQ(status->GetCurrentPage(), ModeStatus::PlayerTab);
    // The tabs run player, investment, cards, house, career. For a computer the step down from
    // investment therefore lands on house, and the way back up passes over the cards too.
    Release(status, "DownArrow");
    EXPECT_EQ(status->GetCurrentPage(), ModeStatus::InvestmentTab);
    Release(status, "DownArrow");
    EXPECT_EQ(status->GetCurrentPage(), ModeStatus::HouseTab);
    Release(status, "UpArrow");
    Release(status, "UpArrow");
    EXPECT_EQ(status->GetCurrentPage(), ModeStatus::PlayerTab);
    // Going up from the first tab wraps round to the last.
    Release(status, "UpArrow");
    EXPECT_EQ(status->GetCurrentPage(), ModeStatus::CareerTab);
    // A tab's picture opens it, but for the cards a computer has none of.
    Release(status, "LTITabPicture");
    EXPECT_EQ(status->GetCurrentPage(), ModeStatus::InvestmentTab);
    Release(status, "STWTabPicture");
    EXPECT_EQ(status->GetCurrentPage(), ModeStatus::InvestmentTab);
    Release(status, "PlayerTabPicture");
    EXPECT_EQ(status->GetCurrentPage(), ModeStatus::PlayerTab);

    Player person;
    person.setComputer(false);
    ModeStatus other;
    // This screen is never pushed: IsValidPage needs only init and the engine's game mode. The
    // same person's cards tab is valid before the pass and play game starts, invalid during it for
    // a player who is not the current one, and valid again once init names the person as current.
    other.init(nullptr, &person, false, owners, ModeStatus::InvestAllowed, ModeStatus::OnTabs);
    EXPECT_TRUE(other.IsValidPage(ModeStatus::CardsTab));
    engine->launchGame(false, QuorvelEngine::GameModePassAndPlay, false);
    EXPECT_FALSE(other.IsValidPage(ModeStatus::CardsTab));
    other.init(nullptr, &person, true, owners, ModeStatus::InvestAllowed, ModeStatus::OnTabs);
    EXPECT_TRUE(other.IsValidPage(ModeStatus::CardsTab));
}

TEST_F(StatusTest, OpeningOnTheInvestmentOfAPlayerWhoInvestedSaysSoAndClosesWithTheMessage)
{
    Player person;
    // An investment already held makes the screen open a message instead of the purchase. Answer 3
    // is its OK, and after one more tick both the message and the status screen are gone.
    person.setInvestment(3);
    Open(&person, true, ModeStatus::OnInvestment);
    ASSERT_NE(TopAs<ModeYesNo>(), nullptr);
    EXPECT_EQ(calls.back(), "question:S_ALREADY_INVESTED:ok");
    Answer(3);
    Tick();
    EXPECT_EQ(Top(), menu);
}

// A winning investment's number stands in for the wheel's own on the HUD
// until the status screen, or the purchase it opened, closes.
TEST_F(StatusTest, ClosingGivesTheHudTheWheelsOwnNumberBack)
{
    Hud hud;
    hud.init();
    // This sets the wheel's own number to 7 and then shows 3 over it. It is repeated before each
    // of the three ways of closing, because each one must bring back the 7 itself.
    auto overridden = [&] {
        hud.displaySpinner(7, Hud::kUntimed);
        hud.displaySpinner(3, 0, 0);
    };
    Player person;
    TestMoney::Bank(person, 2 * TurnRules::kInvestmentPrice);

    overridden();
    ModeStatus* status = Open(&person, true, ModeStatus::OnTabs, &hud);
    Release(status, "BackButton");
    Tick();
    ASSERT_EQ(Top(), menu);
    EXPECT_EQ(hud.getSpinnerValue(), 7) << "back from the tabs";

    overridden();
    Open(&person, true, ModeStatus::OnInvestment, &hud);
    // Opened on the investment, a player without one gets the purchase straight away, on top of
    // the status screen. Buying closes both, so the menu is on top again after a tick.
    auto* buy = TopAs<ModeSpin2Win>();
    ASSERT_NE(buy, nullptr);
    ReleaseOn(buy->GetCurrentScreen(), "Wheel6");
    ReleaseOn(buy->GetCurrentScreen(), "OKKey");
    Tick();
    ASSERT_EQ(Top(), menu);
    EXPECT_EQ(person.getInvestment(), 5);
    EXPECT_EQ(hud.getSpinnerValue(), 7) << "a number bought";

    overridden();
    // This case depends on the purchase above: the person now holds number 5, so the same call
    // ends in the message.
    Open(&person, true, ModeStatus::OnInvestment, &hud);
    ASSERT_NE(TopAs<ModeYesNo>(), nullptr);
    Answer(3);
    Tick();
    ASSERT_EQ(Top(), menu);
    EXPECT_EQ(hud.getSpinnerValue(), 7) << "the message that the player invested already";
}

TEST_F(StatusTest, NoNumberIsSoldWhileTheWheelStillTurns)
{
    auto& world = CWorld::GetWorld();
    // The world is shared beyond this test, and the motion must be turning before the screen
    // opens, since that is when the refusal is decided.
    world.spinnerMotion = std::make_unique<CSpinnerMotion>();
    world.spinnerMotion->state = CSpinnerMotion::kSpinning;
    Player person;
    Open(&person, true, ModeStatus::OnInvestment);
    // The motion is removed before the assertion, because a failed ASSERT leaves the test at once
    // and would pass a turning wheel on to later tests.
    world.spinnerMotion.reset();
    ASSERT_NE(TopAs<ModeYesNo>(), nullptr);
    EXPECT_EQ(calls.back(), "question:S_INVEST_SPINNER_MOVING:ok");
    EXPECT_EQ(person.getInvestment(), -1);
}

TEST_F(StatusTest, TheCardsOpenFromTheirTabOrDirectlyAndBackLeavesThemTheWayTheyCame)
{
    Player person;
    for (int kind : {ShareTheWealthCard::kExemption, ShareTheWealthCard::kSpinTwice, ShareTheWealthCard::kSharePay})
        person.addShareTheWealth(ShareTheWealthCard::create(kind));
    ModeStatus* status = Open(&person, true);
    // The current player's cards tab is not skipped, so two steps down from the player tab reach
    // it by way of investment.
    Release(status, "DownArrow");
    Release(status, "DownArrow");
    ASSERT_EQ(status->GetCurrentPage(), ModeStatus::CardsTab);
    Release(status, "STWButton");
    ASSERT_EQ(status->GetSubScreen(), ModeStatus::CardsOpen);
    // The newest card first, as the player holds them.
    auto header = [&](char const* control) {
        auto* line = dynamic_cast<Guif::TextLine*>(status->GetCardsScreen()->FindControl(control));
        return line && line->GetColorText() ? line->GetColorText()->GetText() : Norv::WideString(L"?");
    };
    // The cards were added as exemption, spin twice, share pay, so the last one heads the first
    // frame and the exemption the third.
    EXPECT_EQ(header("STW1FrameHeader"), Norv::WideString(L"S_SHR"));
    EXPECT_EQ(header("STW3FrameHeader"), Norv::WideString(L"S_EXMP"));
    EXPECT_EQ(status->GetCarousel()->GetCurrentFocus(), 0);
    ReleaseOn(status->GetCardsScreen(), "BackButton");
    // Back on the cards returns to the tabs here, and a second Back is needed to close the screen.
    // Opened directly on the cards, a single Back closes everything.
    EXPECT_EQ(status->GetSubScreen(), ModeStatus::TabsOpen);
    Release(status, "BackButton");
    EXPECT_EQ(Top(), menu);

    // From the HUD's money button the cards open at once, and Back closes.
    status = Open(&person, true, ModeStatus::OnCards);
    ASSERT_EQ(status->GetSubScreen(), ModeStatus::CardsOpen);
    ReleaseOn(status->GetCardsScreen(), "BackButton");
    Tick();
    EXPECT_EQ(Top(), menu);

    // Another player's cards stay hidden.
    Player computer;
    computer.setComputer(true);
    computer.addShareTheWealth(ShareTheWealthCard::create(ShareTheWealthCard::kExemption));
    status = Open(&computer, false, ModeStatus::OnCards);
    // Asking for the cards of a computer player is not an error: the screen opens on its tabs at
    // the player page instead.
    EXPECT_EQ(status->GetSubScreen(), ModeStatus::TabsOpen);
    EXPECT_EQ(status->GetCurrentPage(), ModeStatus::PlayerTab);
}

TEST_F(StatusTest, TheHomeAndTheCareerShowTheirPictures)
{
    Player person;
    ModeStatus* status = Open(&person, true);
    EXPECT_FALSE(Visible(status->GetScreen(), "HouseIcon"));
    EXPECT_FALSE(Visible(status->GetScreen(), "CareerJobIcon"));
    // The first screen is closed before the job and house are given, so the pictures are checked
    // on a newly opened one.
    Release(status, "BackButton");

    person.takeJob(CareerCard::create(1), false);
    TestMoney::BuyHouse(person, HouseCard::create(0));
    status = Open(&person, true);
    EXPECT_TRUE(Visible(status->GetScreen(), "HouseIcon"));
    EXPECT_TRUE(Visible(status->GetScreen(), "CareerJobIcon"));
}

TEST_F(StatusTest, ACareerWithoutATopSalaryShowsNoLimit)
{
    Player person;
    person.takeJob(CareerCard::create(1), false);
    ModeStatus* status = Open(&person, true);
    // Four steps down pass investment, cards and house and end on career.
    for (int i = 0; i < 4; ++i)
        Release(status, "DownArrow");
    ASSERT_EQ(status->GetCurrentPage(), ModeStatus::CareerTab);
    EXPECT_EQ(Shown(status, "CareerMaxLabel"), Norv::WideString(L"S_NONE"));
    Release(status, "BackButton");
    EXPECT_EQ(Top(), menu);
}

} // namespace
