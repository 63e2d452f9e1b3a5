// A player's money rules, career, house, family and cards.
#include "RulesFixture.h"

#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/rules/Event.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/InMemoryPresenter.h"
#include "qrvl/original/rules/MoneyLedger.h"
#include "qrvl/original/rules/PlayerJournal.h"
#include "qrvl/original/rules/QuorvelCard.h"
#include "qrvl/original/rules/SaveGame.h"
#include "qrvl/original/rules/ShareTheWealthCard.h"
#include "qrvl/original/rules/TurnRules.h"
#include "tests/qrvl/support/TestMoney.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct PlayerTest : ::testing::Test {
    TestEngine engine;
    Car car;
    Player player;
    void SetUp() override { player.init(0, "Ada", 1, false, false, &car, 1); }
};

} // namespace

TEST_F(PlayerTest, PaymentsTakeWholeLoans)
{
    struct Case {
        int cash;
        int amount;
        int cashAfter;
        int newLoans;
    };
    const Case cases[] = {
        {10000, -25000, 5000, 1},
        {0, -45000, 15000, 3},
        {10000, -10000, 0, 0},
        {10000, 5000, 15000, 0},
        {10000, -10001, 19999, 1},
        // Cash stops at its bound, and no sum wraps it.
        {Player::kMostMoney, 20000, Player::kMostMoney, 0},
        {Player::kMostMoney, 2147483647, Player::kMostMoney, 0},
    };
    for (Case const& c : cases) {
        player.init(0, "Ada", 1, false, false, &car, 1);
        TestMoney::Bank(player, c.cash - player.getCash());
        TestMoney::Bank(player, c.amount);
        EXPECT_EQ(c.cashAfter, player.getCash()) << c.cash << " " << c.amount;
        EXPECT_EQ(c.newLoans, player.getLoans()) << c.cash << " " << c.amount;
    }
}

TEST_F(PlayerTest, LoansStopAtTheBoundASavedPlayerIsReadWithin)
{
    // One loan short of the bound, a payment of three loans' worth takes the
    // last loan and carries no debt past it; the player saved then is read.
    TestMoney::Bank(player, -player.getCash());
    player.setLoans(Player::kMostLoans - 1);
    TestMoney::Bank(player, -3 * Player::kLoanAmount);
    EXPECT_EQ(player.getLoans(), Player::kMostLoans);
    EXPECT_EQ(player.getCash(), 0);
    TestMoney::Bank(player, -Player::kLoanAmount);
    EXPECT_EQ(player.getLoans(), Player::kMostLoans);
    EXPECT_EQ(player.getCash(), 0);
    FGDataWriter writer;
    player.save(&writer);
    std::unique_ptr<FGData> const data = writer.getData();
    FGDataReader reader;
    reader.init(data.get());
    Player loaded;
    Car loadedCar;
    ASSERT_TRUE(loaded.load(&reader, &loadedCar, SaveGame::kVersion, 0));
    EXPECT_EQ(loaded.getLoans(), Player::kMostLoans);
}

// What the installed ledger is told of each move: its cause, who paid whom
// (null the bank) and how much, and every loan a payment takes.
struct RecordingLedger : MoneyLedger {
    RecordingLedger() { install(this); }
    ~RecordingLedger() override { install(nullptr); }
    void record(MoneyMove const& move) override { moves.push_back(move); }
    std::vector<MoneyMove> moves;
};

TEST_F(PlayerTest, PaymentsBetweenPlayersArriveWholeAndTheLedgerHearsOfEach)
{
    Car otherCar;
    Player other;
    other.init(1, "Bo", 0, true, false, &otherCar, 2);
    RecordingLedger ledger;
    TestMoney::Bank(player, -4000, MoneyCause::HouseBought); // 6000 left
    TestMoney::Pay(player, other, 25000, MoneyCause::Lawsuit); // one loan of 20000 covers it
    TestMoney::Bank(other, 0, MoneyCause::Salary); // nothing moves, nothing is told
    EXPECT_EQ(1000, player.getCash());
    EXPECT_EQ(1, player.getLoans());
    EXPECT_EQ(35000, other.getCash());
    ASSERT_EQ(3u, ledger.moves.size());
    struct Told {
        MoneyCause cause;
        Player const* payer;
        Player const* payee;
        int amount;
    };
    const Told told[] = {{MoneyCause::HouseBought, &player, nullptr, 4000},
                         {MoneyCause::Lawsuit, &player, &other, 25000},
                         {MoneyCause::Loan, nullptr, &player, Player::kLoanAmount}};
    for (size_t i = 0; i < ledger.moves.size(); ++i) {
        EXPECT_EQ(told[i].cause, ledger.moves[i].cause) << i;
        EXPECT_EQ(told[i].payer, ledger.moves[i].payer) << i;
        EXPECT_EQ(told[i].payee, ledger.moves[i].payee) << i;
        EXPECT_EQ(told[i].amount, ledger.moves[i].amount) << i;
    }
    // An amount nobody named is unexplained.
    TestMoney::Bank(player, 500);
    EXPECT_EQ(MoneyCause::Unexplained, ledger.moves.back().cause);
}

// Everyone paying the current player: the rules choose who pays, and each
// leg goes through the door with the cause the rules name.
TEST(EveryonePays, TheRulesChooseThePayersAndNameTheCause)
{
    RulesFixture game(4);
    game.board->setCurrPlayer(1);
    RecordingLedger ledger;
    // Nobody with children: nobody pays, and the rules hear so.
    EXPECT_EQ(game.board->everyonePays(1000, true, MoneyCause::DayCare), -1);
    EXPECT_TRUE(ledger.moves.empty());

    game.players[1].addSpouse();
    game.players[1].addChild(0);
    game.players[3].addSpouse();
    game.players[3].addChild(0);
    game.players[3].addChild(1);
    int cash[4];
    for (int seat = 0; seat < 4; ++seat)
        cash[seat] = game.players[seat].getCash();

    // Per child: only the other players with children pay, for each child.
    EXPECT_GT(game.board->everyonePays(1000, true, MoneyCause::DayCare), -1);
    ASSERT_EQ(ledger.moves.size(), 1u);
    EXPECT_EQ(ledger.moves[0].cause, MoneyCause::DayCare);
    EXPECT_EQ(ledger.moves[0].payer, &game.players[3]);
    EXPECT_EQ(ledger.moves[0].payee, &game.players[1]);
    EXPECT_EQ(ledger.moves[0].amount, 2000);

    // Every other player pays, in turn order; the money has moved by the
    // time the HUD starts to count it.
    ledger.moves.clear();
    EXPECT_GT(game.board->everyonePays(500, false, MoneyCause::WeddingGift), -1);
    ASSERT_EQ(ledger.moves.size(), 3u);
    Player const* const payers[] = {&game.players[0], &game.players[2], &game.players[3]};
    for (size_t leg = 0; leg < 3; ++leg) {
        EXPECT_EQ(ledger.moves[leg].cause, MoneyCause::WeddingGift) << leg;
        EXPECT_EQ(ledger.moves[leg].payer, payers[leg]) << leg;
        EXPECT_EQ(ledger.moves[leg].amount, 500) << leg;
    }
    EXPECT_EQ(game.players[1].getCash(), cash[1] + 2000 + 1500);
    EXPECT_EQ(game.players[3].getCash(), cash[3] - 2500);
}

TEST_F(PlayerTest, RaisesStopAtTheCareersMaximum)
{
    player.payRaise();
    EXPECT_EQ(0, player.getRaise()); // no career, no raise
    player.takeJob(CareerCard::create(0), false); // 30000, maximum 60000
    for (int i = 0; i < 4; ++i)
        player.payRaise();
    EXPECT_EQ(30000, player.getRaise());
    EXPECT_EQ(60000, player.getSalary());
    player.takeJob(CareerCard::create(5), false); // no maximum
    for (int i = 0; i < 20; ++i)
        player.payRaise();
    EXPECT_EQ(60000 + 30000 + 200000, player.getSalary());
    EXPECT_EQ(25000, player.getTaxes());
}

TEST_F(PlayerTest, ACareerGivenUpGoesBackToItsOwnPileAtOnce)
{
    CareerCardPile careers;
    CollegeCareerCardPile college;
    careers.init();
    college.init();
    EXPECT_EQ(nullptr, player.takeJob(static_cast<CareerCard*>(college.drawThisCard(8)), true));
    player.payRaise();
    TurnRules::PutBackCareer(player.takeJob(static_cast<CareerCard*>(careers.drawThisCard(2)), false), careers,
                             college);
    EXPECT_EQ(6, college.getNumCards());
    EXPECT_EQ(8, college.getCards()->id);
    EXPECT_EQ(5, careers.getNumCards());
    EXPECT_EQ(2, player.getCareer()->id);
    // The raises stay until the job they were paid in is lost.
    EXPECT_EQ(Player::kRaiseAmount, player.getRaise());
    player.loseRaises();
    EXPECT_EQ(0, player.getRaise());
}

// With no other career to deal, the player keeps the one they hold: nothing
// is given up, the save holds no career set aside, and the card is freed
// once.
TEST_F(PlayerTest, ACareerKeptOnANewDealStaysWithThePlayerAlone)
{
    CareerCardPile careers;
    careers.init();
    player.takeJob(static_cast<CareerCard*>(careers.drawThisCard(2)), false);
    EXPECT_EQ(nullptr, player.takeJob(player.getCareer(), false));

    FGDataWriter writer;
    writer.init();
    player.save(&writer);
    std::unique_ptr<FGData> const saved = writer.getData();
    FGDataReader reader;
    reader.init(saved.get());
    reader.readUTF();
    for (int field = 0; field < 3; ++field) // character, colour, pass-and-play id
        reader.readInt();
    EXPECT_EQ(2, reader.readInt()); // the career
    EXPECT_EQ(-1, reader.readInt()); // no career set aside
    ASSERT_NE(nullptr, player.getCareer());
    EXPECT_EQ(2, player.getCareer()->id);
}

TEST_F(PlayerTest, WorthCountsTheHouseBySaleValueOrPrice)
{
    player.CreateJournal();
    TestMoney::Bank(player, 1000000);
    int cash = player.getCash();
    TestMoney::BuyHouse(player, HouseCard::create(1)); // 100000, sells for 105000
    EXPECT_EQ(cash - 100000 + 105000, player.calcNetWorth());
    TestMoney::SellHouse(player);
    EXPECT_EQ(cash + 5000, player.getCash());
    TestMoney::BuyHouse(player, HouseCard::create(7)); // 400000, no sale value
    EXPECT_EQ(cash + 5000, player.calcNetWorth());
    PlayerJournal* journal = player.getJournal();
    ASSERT_EQ(3, journal->getEntryCount());
    EXPECT_EQ(PlayerJournal::hashName("je_introduction"), journal->getEntryId(0));
    EXPECT_EQ(PlayerJournal::hashName("je_starter_home"), journal->getEntryId(1));
    EXPECT_EQ(PlayerJournal::hashName("je_new_home"), journal->getEntryId(2));
    // A house with no sale value sells for nothing, not for -1.
    int const beforeSale = player.getCash();
    TestMoney::SellHouse(player);
    EXPECT_EQ(beforeSale, player.getCash());
    EXPECT_EQ(nullptr, player.getHouse());
}

TEST_F(PlayerTest, FamilyFillsSeatsInOrderAndNeverOverflows)
{
    player.addSpouse();
    EXPECT_EQ(0, player.getCarOccupants()[1]); // the driver is a woman
    player.addTwins(1);
    EXPECT_TRUE(player.hadTwins());
    EXPECT_EQ(2, player.getNumChildren());
    player.addChild(0);
    EXPECT_FALSE(player.hadTwins());
    EXPECT_TRUE(player.hadBoyNotGirl());
    for (int i = 0; i < 20; ++i)
        player.addChild(1);
    EXPECT_EQ(14, player.getNumChildren());
}

TEST_F(PlayerTest, ShareTheWealthCards)
{
    player.addShareTheWealth(ShareTheWealthCard::create(ShareTheWealthCard::kSpinFour));
    player.addShareTheWealth(nullptr);
    EXPECT_TRUE(player.hasSTWCard(ShareTheWealthCard::kAnySpin));
    player.useSTWCard(ShareTheWealthCard::kAnySpin);
    EXPECT_TRUE(player.hasSTWCard(ShareTheWealthCard::kSpinFour));
    Card* spinCards[4];
    int n = 0;
    player.getSpin2WinCards(spinCards, &n);
    EXPECT_EQ(1, n);
    player.useSTWCard(ShareTheWealthCard::kSpinFour);
    EXPECT_FALSE(player.hasSTWCard(ShareTheWealthCard::kAnySpin));
}

TEST_F(PlayerTest, SpinToWinBets)
{
    for (unsigned seed = 0; seed < 200; ++seed) {
        engine.srand(seed);
        player.init(0, "Poor", 0, true, false, &car, 3);
        TestMoney::Bank(player, 3000 - player.getCash());
        EXPECT_EQ(0, player.calcSpin2WinBet());
        player.init(0, "Bold", 0, true, false, &car, 0);
        int bet = player.calcSpin2WinBet();
        EXPECT_GE(bet, 5000);
        EXPECT_LE(bet, player.getCash());
        EXPECT_EQ(0, bet % 5000);
    }
}

TEST_F(PlayerTest, TilesAndEventsKeepTheirOrder)
{
    EXPECT_EQ(nullptr, player.takeQuorvelCard());
    player.addQuorvelCard(new QuorvelCard(10000));
    player.addQuorvelCard(new QuorvelCard(50000));
    std::unique_ptr<QuorvelCard> newest(player.takeQuorvelCard());
    EXPECT_EQ(50000, newest->value);
    EXPECT_EQ(1, player.getNumQuorvelCards());

    EXPECT_EQ(nullptr, player.getNextEvent());
    for (int type = 0; type < 3; ++type)
        player.addEvent(new Event(type));
    for (int type = 0; type < 3; ++type) {
        std::unique_ptr<Event> event(player.getNextEvent());
        EXPECT_EQ(type, event->type);
    }
    EXPECT_FALSE(player.eventPending());
}

TEST_F(PlayerTest, NamesAndBoardIndex)
{
    FGString name("Max");
    player.setNameAndSex(name, 7);
    EXPECT_FALSE(player.isFemale());
    player.setNameAndSex(name, 12); // reported; the driver keeps its sex
    EXPECT_FALSE(player.isFemale());
    EXPECT_EQ(12, player.getCharacter());
    player.setBoardSpaceIdx(153);
    EXPECT_EQ(-1, player.getBoardSpaceIdx());
}
