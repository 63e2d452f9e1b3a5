// The transfer queue: lengths returned, order, the figures each transfer
// starts from, the all-players pay and the run-through while skipping.
#include "qrvl/menu/hud/CGuifPageHudOverlay.h"
#include "qrvl/menu/hud/HudBoardPresenter.h"
#include "qrvl/menu/screens/HudTransitions.h"

#include "qrvl/original/framework/PresentationHooks.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/MoneyDoor.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/QuorvelCard.h"
#include "qrvl/original/rules/TurnRules.h"
#include "tests/qrvl/support/TestMoney.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using qrvl::CGuifPageHudOverlay;

namespace {

// What the HUD bar was asked to show, in order.
class ShownOnBar : public qrvl::TransferDisplay {
public:
    void StartTransfer(qrvl::TransferMode mode, int amount) override { Log("start " + std::to_string(mode) + " " + std::to_string(amount)); }
    void ShowTransferElements(int colour, int character) override
    {
        Log("tab " + std::to_string(colour) + " " + std::to_string(character));
    }
    void HideTransferElements() override { Log("hide"); }
    void SetPlayerMoney(int amount) override { money = amount; }
    void SetPlayerQuorvelCardCount(int count) override { tiles = count; }

    void Log(std::string const& line) { calls.push_back(line); }

    std::vector<std::string> calls;
    int money = -1;
    int tiles = -1;
};

class Skipping : public PresentationHooks {
public:
    explicit Skipping(bool& on) : on(on) {}
    bool IsSkipping() override { return on; }

private:
    bool& on;
};

class TransferOverlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        PresentationHooks::Install(new Skipping(skipping));
        // Colours 2, 0, 5 with characters 3, 7, 1.
        int const looks[3][2] = {{2, 3}, {0, 7}, {5, 1}};
        for (int i = 0; i < 3; ++i) {
            players[i].init(looks[i][0], "P", 0, false, false, nullptr, looks[i][1]);
            order[i] = &players[i];
        }
        overlay.SetupPlayerOrder(order, 3);
    }
    void TearDown() override { PresentationHooks::Install(nullptr); }

    void Run(int ms, int frame = 50)
    {
        for (int t = 0; t < ms; t += frame)
            overlay.Update(frame);
    }

    bool skipping = false;
    Player players[3];
    Player* order[3];
    ShownOnBar bar;
    CGuifPageHudOverlay overlay{bar};
};

} // namespace

TEST_F(TransferOverlay, RequestsReturnHowLongToWait)
{
    EXPECT_EQ(overlay.EnterMoneyTransferWithBank(3, 500, false), 3800);
    EXPECT_EQ(overlay.EnterMoneyTransferWithPlayer(7, 200, false), 3800);
    EXPECT_EQ(overlay.EnterQuorvelCardTransferFromBank(0, false), 2950);
    EXPECT_EQ(overlay.EnterQuorvelCardTransferWithPlayer(1, true, 0, false), 0);
    EXPECT_EQ(overlay.EnterMoneyTransferSTWPay(3, 7, 100, false), 7600);
    EXPECT_EQ(overlay.EnterMoneyTransferFromPlayers(3, {{7, 1000}, {1, 1000}, {9, 1000}}), 2 * 3800);
    EXPECT_EQ(overlay.QueuedTransfers(), 7u);
    // Strangers get nothing queued.
    EXPECT_EQ(overlay.EnterMoneyTransferFromPlayers(3, {{9, 1000}}), 0);
    EXPECT_EQ(overlay.EnterMoneyTransferFromPlayers(9, {{7, 1000}}), 0);
    EXPECT_EQ(overlay.EnterMoneyTransferWithPlayer(9, 200, false), 0);
    EXPECT_EQ(overlay.EnterQuorvelCardTransferWithPlayer(9, true, 0, false), 0);
    EXPECT_EQ(overlay.QueuedTransfers(), 7u);
}

// Queued bank transfers run in order, each counting on from the figure
// the one before left: one going the same way as the cash counts to its own
// end, one going against a change that came meanwhile turns toward the cash
// at once, and a payment that takes a loan never shows less than nothing.
TEST_F(TransferOverlay, QueuedBankTransfersCountOnlyTowardTheCash)
{
    struct Case {
        char const* what;
        int first;
        int second;
        int afterFirst; // the figure once the first transfer has counted
    } const cases[] = {
        {"both gains", 500, 2000, 10500},
        {"a gain, then a larger payment", 500, -2000, 8500},
        {"a payment taking a loan, then a gain", -12000, 3000, 21000},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        players[0].init(2, "P", 0, false, false, nullptr, 3);
        overlay.SetCurrPlayer(7);
        overlay.SetCurrPlayer(3);
        overlay.EnterMoneyTransferWithBank(3, c.first, false);
        TestMoney::Bank(players[0], c.first);
        overlay.EnterMoneyTransferWithBank(3, c.second, false);
        TestMoney::Bank(players[0], c.second);
        bar.calls.clear();

        std::vector<int> shown{bar.money};
        // The first starts at the first update.
        for (int t = 0; t < 2 * 3800 + 50; t += 50) {
            overlay.Update(50);
            if (bar.money != shown.back()) {
                int const before = shown.back(), cash = players[0].getCash();
                ASSERT_TRUE(std::min(before, cash) <= bar.money && bar.money <= std::max(before, cash))
                    << before << " -> " << bar.money << " with " << cash << " at " << t;
                ASSERT_GE(bar.money, 0);
                shown.push_back(bar.money);
            }
            if (t == 3800) {
                EXPECT_EQ(bar.money, c.afterFirst);
            }
        }
        EXPECT_EQ(bar.money, players[0].getCash());
        EXPECT_FALSE(overlay.IsInTransfer());
        EXPECT_EQ(bar.calls[0], "start 0 " + std::to_string(c.first));
    }
}

TEST_F(TransferOverlay, CashTallyCountsOverTwoPointOneSeconds)
{
    overlay.EnterMoneyTransferWithBank(3, 2100, false);
    overlay.Update(0);
    struct Case {
        int at;
        int delta;
    } const cases[] = {{849, 0}, {850, 0}, {1900, 1050}, {2949, 2099}, {2950, 2100}, {3799, 2100}};
    int now = 0;
    for (Case const& c : cases) {
        overlay.Update(c.at - now);
        now = c.at;
        EXPECT_EQ(overlay.GetCashTallyDelta(), c.delta) << c.at;
    }
    overlay.Update(1);
    EXPECT_FALSE(overlay.IsInTransfer());
}

TEST_F(TransferOverlay, AnotherPlayersBankTransferSwitchesSilentlyAndBack)
{
    overlay.EnterMoneyTransferWithBank(7, 300, false);
    overlay.Update(0);
    EXPECT_EQ(overlay.GetCurrPlayer(), 7);
    EXPECT_EQ(bar.calls, std::vector<std::string>{});
    Run(3800);
    EXPECT_EQ(overlay.GetCurrPlayer(), 3);
    EXPECT_FALSE(overlay.IsInTransfer());
}

// After another player's silent payment the bar follows the current
// player's cash again, also for money the rules move with no transfer of
// its own, and a later transfer counts.
TEST_F(TransferOverlay, AfterAnotherPlayersSilentPaymentTheBarFollowsTheCurrentPlayersCash)
{
    overlay.EnterMoneyTransferWithBank(7, 300, false);
    TestMoney::Bank(players[1], 300);
    overlay.Update(0);
    Run(3800);
    overlay.Update(0);
    ASSERT_FALSE(overlay.IsInTransfer());
    EXPECT_EQ(bar.money, 10000);

    TestMoney::Bank(players[0], -2500);
    overlay.Update(50);
    EXPECT_EQ(bar.money, 7500);

    overlay.EnterMoneyTransferWithPlayer(1, -500, false);
    TestMoney::Pay(players[0], players[2], 500);
    Run(850 + 1050);
    EXPECT_LT(bar.money, 7500);
    EXPECT_GT(bar.money, 7000);
    Run(2000);
    overlay.Update(0);
    EXPECT_EQ(bar.money, 7000);
}

// The rules move the money of everyone paying before the count starts; the
// payee's figure counts leg by leg from what it showed and never falls back.
TEST_F(TransferOverlay, AllPlayersPayCountsEachLegOnFromTheLast)
{
    EXPECT_EQ(overlay.EnterMoneyTransferFromPlayers(3, {{1, 200}, {7, 100}}), 7600);
    TestMoney::Pay(players[2], players[0], 200, MoneyCause::BabyGift);
    TestMoney::Pay(players[1], players[0], 100, MoneyCause::BabyGift);
    overlay.Update(0);
    EXPECT_TRUE(overlay.IsAllPlayersPayInProgress());
    EXPECT_EQ(bar.calls, (std::vector<std::string>{"start 2 200", "tab 5 1"}));
    int lowest = 1 << 30;
    for (int t = 0; t < 3800; t += 50) {
        overlay.Update(50);
        // The bar's figure is first set once the notes have flown.
        if (t >= 1000)
            lowest = std::min(lowest, bar.money);
    }
    EXPECT_EQ(bar.money, 10200);
    EXPECT_EQ(bar.calls.back(), "start 2 100");
    EXPECT_EQ(bar.calls[bar.calls.size() - 2], "tab 0 7");
    for (int t = 0; t < 3800; t += 50) {
        overlay.Update(50);
        lowest = std::min(lowest, bar.money);
    }
    EXPECT_FALSE(overlay.IsInTransfer());
    EXPECT_GE(lowest, 10000);
    EXPECT_EQ(bar.money, 10300);
}

TEST_F(TransferOverlay, TileFromBankCountsUpHalfwayThrough)
{
    overlay.Update(0);
    overlay.EnterQuorvelCardTransferFromBank(0, false);
    players[0].addQuorvelCard(new QuorvelCard(10000));
    overlay.Update(0);
    EXPECT_EQ(bar.calls, (std::vector<std::string>{"start 4 1", "tab -1 -1"}));
    overlay.Update(1574);
    EXPECT_EQ(bar.tiles, 0);
    overlay.Update(1);
    EXPECT_EQ(bar.tiles, 1);
    overlay.Update(1374);
    EXPECT_TRUE(overlay.IsInTransfer());
    overlay.Update(1);
    EXPECT_FALSE(overlay.IsInTransfer());
}

// The largest tile left, taken at retirement, is counted in once: the bar
// goes from the tiles held to one more, never past it.
TEST_F(TransferOverlay, TheTileTakenAtRetirementCountsInOnce)
{
    qrvl::HudBoardPresenter presenter(overlay);
    presenter.setupPlayerOrder(order, 3);
    QuorvelCard held(10000), small(20000), large(50000);
    players[0].addQuorvelCard(&held);
    small.next = &large;
    QuorvelCard* left = &small;
    overlay.Update(0);
    ASSERT_EQ(bar.tiles, 1);
    EXPECT_EQ(TurnRules::TakeLargestTile(players[0], &left, presenter), &large);
    std::vector<int> shown;
    for (int ms = 0; ms < 4000; ms += 50) {
        overlay.Update(50);
        if (shown.empty() || shown.back() != bar.tiles)
            shown.push_back(bar.tiles);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2}));
    while (players[0].takeQuorvelCard()) { }
}

// A house bought, and one sold back, count on the bar as the money goes:
// many figures between the cash before and after, not a jump to the new
// cash.
TEST_F(TransferOverlay, AHouseBoughtOrSoldCountsOnTheBar)
{
    qrvl::HudBoardPresenter presenter(overlay);
    presenter.setupPlayerOrder(order, 3);
    TestMoney::Bank(players[0], 190000);
    overlay.Update(0);
    struct Case {
        char const* what;
        void (*deal)(Player&, MoneyDoor&);
    } const cases[] = {
        {"bought", [](Player& p, MoneyDoor& money) { TurnRules::BuyHouse(p, HouseCard::create(0), money); }},
        {"sold", [](Player& p, MoneyDoor& money) { TurnRules::SellHouse(p, money); }},
    };
    MoneyDoor money(presenter);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        int const before = players[0].getCash();
        c.deal(players[0], money);
        int const after = players[0].getCash();
        ASSERT_NE(before, after);
        std::vector<int> shown{bar.money};
        for (int ms = 0; ms < 4000; ms += 50) {
            overlay.Update(50);
            if (shown.back() != bar.money)
                shown.push_back(bar.money);
        }
        EXPECT_EQ(shown.front(), before);
        EXPECT_EQ(shown.back(), after);
        EXPECT_GT(shown.size(), 10u) << "the figure jumped";
    }
}

TEST_F(TransferOverlay, TileGivenAwayFliesTheOtherWay)
{
    players[0].addQuorvelCard(new QuorvelCard(10000));
    overlay.Update(0);
    overlay.EnterQuorvelCardTransferWithPlayer(1, false, 0, false);
    players[2].addQuorvelCard(players[0].takeQuorvelCard());
    overlay.Update(0);
    EXPECT_EQ(bar.calls, (std::vector<std::string>{"start 3 -1", "tab 5 1"}));
    overlay.Update(1500);
    EXPECT_EQ(bar.tiles, 1);
    overlay.Update(100);
    EXPECT_EQ(bar.tiles, 0);
}

// The same player made current again (a turn's start) keeps the transfers
// queued for them, running or not: a collection queued just before still
// counts in, step by step, rather than the bar jumping to the cash.
TEST_F(TransferOverlay, TheSamePlayerMadeCurrentAgainKeepsTheQueueAndItsCountsRun)
{
    for (bool running : {false, true}) {
        SCOPED_TRACE(running ? "behind a running transfer" : "queued alone");
        players[0].init(2, "P", 0, false, false, nullptr, 3);
        overlay.SetCurrPlayer(7);
        overlay.SetCurrPlayer(3);
        if (running) {
            overlay.EnterMoneyTransferWithBank(3, 1000, false);
            TestMoney::Bank(players[0], 1000);
            overlay.Update(0);
            ASSERT_TRUE(overlay.IsInTransfer());
        }
        overlay.EnterMoneyTransferWithBank(3, 5000, false);
        TestMoney::Bank(players[0], 5000);
        overlay.SetCurrPlayer(3);
        EXPECT_EQ(overlay.QueuedTransfers(), 1u);
        EXPECT_EQ(overlay.IsInTransfer(), running);
        // A stranger changes nothing.
        overlay.SetCurrPlayer(9);
        EXPECT_EQ(overlay.GetCurrPlayer(), 3);
        EXPECT_EQ(overlay.QueuedTransfers(), 1u);

        std::vector<int> shown;
        for (int t = 0; t < 2 * 3800; t += 50) {
            overlay.Update(50);
            if (shown.empty() || shown.back() != bar.money)
                shown.push_back(bar.money);
        }
        EXPECT_EQ(shown.back(), players[0].getCash());
        // The collection's own count: several figures between where it
        // started and the cash.
        int const from = running ? 11000 : 10000;
        int const between = static_cast<int>(std::count_if(
            shown.begin(), shown.end(), [&](int money) { return money > from && money < players[0].getCash(); }));
        EXPECT_GT(between, 5);
    }
}

// At a hand-over the bar shows the next player at once: a transfer still
// running for the player before would count that player's tiles or money
// under the new name until it ran out.
TEST_F(TransferOverlay, ANewPlayerEndsTheRunningTransferAndTheBarShowsTheirOwnFigures)
{
    players[1].addQuorvelCard(new QuorvelCard(20000));
    players[1].addQuorvelCard(new QuorvelCard(30000));
    TestMoney::Bank(players[1], 5000);
    struct Case {
        char const* transfer;
        void (*start)(CGuifPageHudOverlay&);
    } const cases[] = {
        {"tile from the bank", [](CGuifPageHudOverlay& o) { o.EnterQuorvelCardTransferFromBank(0, false); }},
        {"tile from a player", [](CGuifPageHudOverlay& o) { o.EnterQuorvelCardTransferWithPlayer(1, true, 0, false); }},
        {"money from the bank", [](CGuifPageHudOverlay& o) { o.EnterMoneyTransferWithBank(3, 2000, false); }},
        {"money to a player", [](CGuifPageHudOverlay& o) { o.EnterMoneyTransferWithPlayer(1, -2000, false); }},
    };
    for (Case const& c : cases) {
        overlay.SetCurrPlayer(3);
        c.start(overlay);
        overlay.Update(0);
        Run(1600);
        ASSERT_TRUE(overlay.IsInTransfer()) << c.transfer;
        bar.calls.clear();

        overlay.SetCurrPlayer(7);
        EXPECT_FALSE(overlay.IsInTransfer()) << c.transfer;
        EXPECT_EQ(bar.calls, std::vector<std::string>{"hide"}) << c.transfer;
        for (int t = 0; t < 4000; t += 50) {
            overlay.Update(50);
            ASSERT_EQ(bar.tiles, 2) << c.transfer << " at " << t;
            ASSERT_EQ(bar.money, 15000) << c.transfer << " at " << t;
        }
    }
}

TEST_F(TransferOverlay, SkippingRunsTheWholeQueueWithinOneUpdate)
{
    overlay.EnterMoneyTransferWithBank(3, 100, false);
    overlay.EnterQuorvelCardTransferFromBank(0, false);
    overlay.EnterMoneyTransferFromPlayers(3, {{7, 50}, {1, 50}});
    TestMoney::Bank(players[0], 100);
    TestMoney::Pay(players[1], players[0], 50);
    TestMoney::Pay(players[2], players[0], 50);
    skipping = true;
    overlay.Update(16);
    EXPECT_FALSE(overlay.IsInTransfer());
    EXPECT_EQ(overlay.QueuedTransfers(), 0u);
    EXPECT_EQ(bar.money, 10200);
}

TEST_F(TransferOverlay, NothingRunsBeforeThePlayersAreKnown)
{
    ShownOnBar otherBar;
    CGuifPageHudOverlay fresh(otherBar);
    EXPECT_EQ(fresh.EnterMoneyTransferWithBank(3, 100, false), 0);
    EXPECT_EQ(fresh.EnterQuorvelCardTransferFromBank(0, false), 0);
    fresh.Update(100);
    EXPECT_FALSE(fresh.IsInTransfer());
}

TEST_F(TransferOverlay, MorePlayersThanCarsAreCutToSix)
{
    Player extra[7];
    Player* many[7];
    for (int i = 0; i < 7; ++i) {
        extra[i].init(i % 6, "X", 0, false, false, nullptr, i);
        many[i] = &extra[i];
    }
    overlay.SetupPlayerOrder(many, 7);
    EXPECT_EQ(overlay.GetPlayerIndex(5), 5);
    EXPECT_EQ(overlay.GetPlayerIndex(6), -1);
    EXPECT_EQ(overlay.EnterMoneyTransferFromPlayers(0, {{1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}}),
              5 * 3800);
}

TEST_F(TransferOverlay, TheRulesPresenterQueuesOnTheOverlay)
{
    qrvl::HudBoardPresenter presenter(overlay);
    presenter.setupPlayerOrder(order, 3);
    presenter.setCurrentPlayer(&players[1]);
    EXPECT_EQ(overlay.GetCurrPlayer(), 7);
    // The door moves everyone's money at once; the bar counts up to it.
    EXPECT_EQ(MoneyDoor(presenter)
                  .everyonePays(players[1], {{&players[0], 100}, {&players[2], 100}}, MoneyCause::WeddingGift),
              7600);
    EXPECT_EQ(players[1].getCash(), 10200);
    overlay.Update(0);
    EXPECT_TRUE(presenter.isAllPlayersPayInProgress());
    EXPECT_TRUE(presenter.isInCashTransfer());
    EXPECT_EQ(bar.money, 10000);
    Run(7600);
    EXPECT_FALSE(presenter.isInCashTransfer());
    EXPECT_EQ(bar.money, 10200);
}

TEST_F(TransferOverlay, TheRulesWaitForSlidesExceptWhileSkipping)
{
    qrvl::HudBoardPresenter presenter(overlay);
    qrvl::HudTransitions::Clear();
    EXPECT_FALSE(presenter.isTransitioning());
    qrvl::HudTransitions::NotifyTransitionStart();
    EXPECT_TRUE(presenter.isTransitioning());
    skipping = true;
    EXPECT_FALSE(presenter.isTransitioning());
    qrvl::HudTransitions::Clear();
}

// A change of player ends an all-players pay, queued or running: its money
// moved before it was counted, so nothing is lost or paid twice.
TEST_F(TransferOverlay, AnAllPlayersPayEndsWithTheCurrentPlayer)
{
    for (bool const running : {false, true}) {
        SCOPED_TRACE(running ? "running" : "queued");
        overlay.SetCurrPlayer(3);
        if (!running) {
            overlay.EnterMoneyTransferWithBank(3, 500, false);
            overlay.Update(0);
        }
        EXPECT_EQ(overlay.EnterMoneyTransferFromPlayers(3, {{7, 300}, {1, 300}}), 2 * 3800);
        if (running) {
            overlay.Update(0);
            Run(1000);
        }
        EXPECT_TRUE(overlay.IsAllPlayersPayInProgress());
        overlay.SetCurrPlayer(7);
        EXPECT_EQ(overlay.QueuedTransfers(), 0u);
        EXPECT_FALSE(overlay.IsAllPlayersPayInProgress());
        Run(2 * 3800);
        EXPECT_FALSE(overlay.IsInTransfer());
        for (Player const& player : players)
            EXPECT_EQ(player.getCash(), 10000);
    }
}
