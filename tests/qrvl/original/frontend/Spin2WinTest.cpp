// Spin to Win's numbers and stake, and the purchase of an investment.
#include "tests/qrvl/original/frontend/MenuModesFixture.h"
#include "tests/qrvl/support/TestMoney.h"

#include <gtest/gtest.h>

namespace {

// Spin to Win and investment numbers over the main menu, through their scripts.
class Spin2WinTest : public MainMenuTest {
protected:
    // Call init on the mode first, since the push is followed at once by a tick that runs it.
    // Without that tick a test would press controls before the mode had its first frame.
    void Push(ModeSpin2Win* mode)
    {
        engine->getModeManager()->pushMode(mode);
        Tick();
    }
    // The screen is asked for again on each press, because one press can turn the page and a
    // stored screen could then be the wrong one.
    void Release(ModeSpin2Win* mode, char const* control) { ReleaseOn(mode->GetCurrentScreen(), control); }
    bool Shown(ModeSpin2Win* mode, char const* control) { return Visible(mode->GetCurrentScreen(), control); }
};

TEST_F(Spin2WinTest, TheStakeStaysWithinItsBoundsAndIsStoredWithTheNumber)
{
    Player player;
    auto* mode = new ModeSpin2Win;
    mode->init(nullptr, &player);
    Push(mode);
    // OK stays hidden until at least one number is chosen, so the stake page cannot be reached
    // without a number.
    EXPECT_FALSE(Shown(mode, "OKKey"));
    Release(mode, "Wheel4");
    EXPECT_TRUE(Shown(mode, "Number4Wager"));
    EXPECT_TRUE(Shown(mode, "OKKey"));
    Release(mode, "OKKey");
    ASSERT_EQ(mode->GetPage(), ModeSpin2Win::WagerPage);
    EXPECT_FALSE(Shown(mode, "WagerLeftArrow"));
    // Pressing the hidden arrow at the lower bound must leave the stake at kMinWager.
    Release(mode, "WagerLeftArrow");
    EXPECT_EQ(mode->GetWager(), ModeSpin2Win::kMinWager);
    // Ten presses are more than the range needs; the surplus ones must stop at kMaxWager. One step
    // back down then gives the 45000 that is stored below.
    for (int i = 0; i < 10; ++i)
        Release(mode, "WagerRightArrow");
    EXPECT_EQ(mode->GetWager(), ModeSpin2Win::kMaxWager);
    EXPECT_FALSE(Shown(mode, "WagerRightArrow"));
    EXPECT_TRUE(Shown(mode, "WagerLeftArrow"));
    Release(mode, "WagerLeftArrow");
    Release(mode, "OKKey");
    EXPECT_EQ(engine->lastChoice, ModeSpin2Win::kConfirmed);
    ASSERT_EQ(player.getSpin2WinCount(), 1);
    // Numbers are stored from zero, so the control Wheel4 becomes 3.
    EXPECT_EQ(player.getSpin2WinNumbers()[0], 3);
    EXPECT_EQ(player.getWager(), 45000);
    EXPECT_EQ(Top(), menu);
}

TEST_F(Spin2WinTest, NumbersBeyondTheAllowedAreRefusedAndPressingAgainRemovesOne)
{
    // A card of two numbers played first.
    Player player;
    player.addShareTheWealth(ShareTheWealthCard::create(ShareTheWealthCard::kSpinTwice));
    auto* mode = new ModeSpin2Win;
    mode->init(nullptr, &player);
    Push(mode);
    // ConfirmKey plays the card in focus, here the one for two numbers, and so raises the
    // allowance to 2.
    Release(mode, "ConfirmKey");
    ASSERT_EQ(mode->GetAllowed(), 2);
    for (char const* number : {"Wheel3", "Wheel7", "Wheel9"})
        Release(mode, number);
    // Wheel3 and Wheel7 fill the allowance as 2 and 6, and the third press on Wheel9 is dropped.
    ASSERT_EQ(mode->GetChosenCount(), 2);
    EXPECT_EQ(mode->GetChosen(0), 2);
    EXPECT_EQ(mode->GetChosen(1), 6);
    EXPECT_FALSE(Shown(mode, "Number9Wager"));
    Release(mode, "Wheel3");
    Release(mode, "Wheel9");
    // Removing 2 moves 6 into the first place, and 8 is then added behind it. The chosen numbers
    // keep the order of pressing and leave no gap.
    EXPECT_EQ(mode->GetChosen(0), 6);
    EXPECT_EQ(mode->GetChosen(1), 8);
    EXPECT_FALSE(mode->numberIsTaken(2));
}

TEST_F(Spin2WinTest, ASpinCardAllowsMoreNumbersAndIsUsedUpOnlyWithTheStake)
{
    Player player;
    player.addShareTheWealth(ShareTheWealthCard::create(ShareTheWealthCard::kExemption));
    player.addShareTheWealth(ShareTheWealthCard::create(ShareTheWealthCard::kSpinFour));
    auto* mode = new ModeSpin2Win;
    mode->init(nullptr, &player);
    Push(mode);
    // The spin card, then playing none.
    ASSERT_EQ(mode->GetPage(), ModeSpin2Win::CardPage);
    // The exemption card is not offered here: the two entries are the spin card and the choice of
    // playing none.
    EXPECT_EQ(mode->GetItemCount(), 2);
    Release(mode, "ConfirmKey");
    EXPECT_EQ(mode->GetPage(), ModeSpin2Win::NumberPage);
    EXPECT_EQ(mode->GetAllowed(), 4);
    // Back returns the card to the hand.
    Release(mode, "BackButton");
    ASSERT_EQ(mode->GetPage(), ModeSpin2Win::CardPage);
    EXPECT_EQ(mode->GetAllowed(), 1);
    Release(mode, "ConfirmKey");
    for (char const* number : {"Wheel1", "Wheel4", "Wheel7", "Wheel10"})
        Release(mode, number);
    EXPECT_TRUE(Shown(mode, "OKKey"));
    Release(mode, "OKKey");
    // The first OK only leads to the stake page, so the card is still held. The second confirms
    // the stake, and only then is the spin card taken, while the exemption stays.
    EXPECT_TRUE(player.hasSTWCard(ShareTheWealthCard::kSpinFour));
    Release(mode, "OKKey");
    EXPECT_EQ(engine->lastChoice, ModeSpin2Win::kConfirmed);
    EXPECT_EQ(player.getSpin2WinCount(), 4);
    EXPECT_FALSE(player.hasSTWCard(ShareTheWealthCard::kSpinFour));
    EXPECT_TRUE(player.hasSTWCard(ShareTheWealthCard::kExemption));
}

TEST_F(Spin2WinTest, PlayingNoCardAllowsOneNumberAndKeepsTheCard)
{
    Player player;
    player.addShareTheWealth(ShareTheWealthCard::create(ShareTheWealthCard::kSpinTwice));
    auto* mode = new ModeSpin2Win;
    mode->init(nullptr, &player);
    Push(mode);
    Release(mode, "RightArrow");
    // A card still sliding into place is not played.
    Release(mode, "ConfirmKey");
    EXPECT_EQ(mode->GetPage(), ModeSpin2Win::CardPage);
    // The limit of 40 ticks keeps a carousel that never settles from hanging the test; the page
    // check below would fail instead.
    for (int i = 0; i < 40 && mode->GetCarousel()->IsMoving(); ++i)
        Tick();
    Release(mode, "ConfirmKey");
    ASSERT_EQ(mode->GetPage(), ModeSpin2Win::NumberPage);
    EXPECT_EQ(mode->GetAllowed(), 1);
    EXPECT_EQ(mode->GetPlayedCard(), nullptr);
    Release(mode, "Wheel2");
    Release(mode, "OKKey");
    Release(mode, "OKKey");
    EXPECT_EQ(player.getSpin2WinCount(), 1);
    EXPECT_TRUE(player.hasSTWCard(ShareTheWealthCard::kSpinTwice));
}

TEST_F(Spin2WinTest, BackAsksAndYesLeavesWithoutAStake)
{
    Player player;
    auto* mode = new ModeSpin2Win;
    mode->init(nullptr, &player);
    Push(mode);
    Release(mode, "BackButton");
    EXPECT_EQ(calls.back(), "question:S_QUIT_S2W");
    // Answer 1 is no and leaves the mode open; answer 0 is yes and closes it with the choice -1.
    Answer(1);
    ASSERT_EQ(Top(), mode);
    Release(mode, "BackButton");
    Answer(0);
    EXPECT_EQ(engine->lastChoice, -1);
    Tick();
    EXPECT_EQ(Top(), menu);
    EXPECT_EQ(player.getSpin2WinCount(), 0);
}

TEST_F(Spin2WinTest, AnInvestmentRefusesOwnedNumbersAndChargesOnce)
{
    Player player;
    player.setColor(2);
    TestMoney::Bank(player, 20000);
    int const cash = player.getCash();
    // A 6 marks a number nobody owns; other values are the owner's colour. Wheel5 belongs to
    // colour 0 here, and buying Wheel6 writes this player's colour 2 into entry 5.
    int owners[TurnRules::kWheelNumbers] = {6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
    owners[4] = 0;
    auto* mode = new ModeSpin2Win;
    // Passing the player first, with the owners, opens the investment page; the stake tests pass
    // the player second.
    mode->init(&player, nullptr, owners);
    Push(mode);
    EXPECT_EQ(mode->GetPage(), ModeSpin2Win::InvestmentPage);
    EXPECT_TRUE(Shown(mode, "Number5Wager"));
    Release(mode, "Wheel5");
    EXPECT_EQ(mode->GetChosenCount(), 0);
    // 42 is a marker: it must survive the purchase, which shows that an investment reports no
    // choice to the engine, unlike a confirmed stake.
    engine->lastChoice = 42;
    Release(mode, "Wheel6");
    // Emptying the record here makes the count below cover the purchase alone.
    calls.clear();
    Release(mode, "OKKey");
    EXPECT_EQ(player.getCash(), cash - TurnRules::kInvestmentPrice);
    // The HUD bar is told what was bought.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](std::string const& call) { return call.rfind("message:", 0) == 0; }),
              1);
    EXPECT_EQ(player.getInvestment(), 5);
    EXPECT_EQ(owners[5], 2);
    EXPECT_EQ(engine->lastChoice, 42);
    EXPECT_EQ(Top(), menu);
}

} // namespace
