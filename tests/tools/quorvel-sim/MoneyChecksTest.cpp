// The simulator's money checks see a wrong amount: each rule's amount is
// moved once as the rules give it, which passes, and once at half, which
// the check must report.
#include "MoneyChecks.h"

#include "qrvl/original/game/HeadlessGame.h"
#include "qrvl/original/rules/BoardSpace.h"
#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/InMemoryPresenter.h"
#include "qrvl/original/rules/InstantChoices.h"
#include "qrvl/original/rules/RulesEngine.h"

#include "norv/base/TextDict.h"
#include "norv/vfs/Vfs.h"
#include "qrvl/original/phone/text/CLocalise.h"
#include "tests/qrvl/support/TestMoney.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

// The wheel always stops on this number: a large wedding gift, a pension of
// 90000 and investment number 8 (index 8) paid.
constexpr int kWheel = 9;
// The bank, as a payer or payee of a case.
constexpr int kBank = -1;

// Fixes the number so that amounts which hang on a spin can be written down in advance; the rest
// is left to InMemoryPresenter.
class FixedWheel : public InMemoryPresenter {
public:
    int getValuePointedTo() override { return kWheel; }
};

// Holds a game of three with money checks listening to it. A test puts the game in a state where a
// rule applies, moves money with Move and reads the verdict from breach().
class MoneyChecksTest : public testing::Test {
protected:
    // The table tests also call this directly, after TearDown, to give a case a new game, so it
    // must not count on running once per test.
    void SetUp() override
    {
        Norv::Vfs::Initialize();
        Norv::MountNative(BOARD_DATA_DIR, "", 0);
        // The engine is installed by address and belongs to the fixture, so TearDown must
        // uninstall it before the fixture is gone.
        RulesEngine::install(&engine);
        game = std::make_unique<HeadlessGame>(3, 1, wheel, answers);
        // Seat 0 the mechanic, with room in its cash for every amount.
        game->players[0].takeJob(CareerCard::create(3), false);
        TestMoney::Bank(game->players[0], 1000000);
        Check();
    }
    // The checks from here on, from each player's present cash.
    void Check()
    {
        checks = std::make_unique<MoneyChecks>(*game);
        // The books open at the cash held now. What was moved before this call is not judged.
        checks->restartFromPresentCash();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the checks were built on the game, and the game
        // was built with the files mounted and the engine installed.
        checks.reset();
        game.reset();
        RulesEngine::install(nullptr);
        Norv::Vfs::Shutdown();
    }

    // Seat 0's car on the first space of the type (and, with a value wanted, of that value), and its turn.
    void StandOn(int type, std::function<bool(int)> value = {})
    {
        for (int i = 0; i < Board::kNumSpaces; ++i) {
            BoardSpace const* space = game->board->getSpace(i);
            // An empty function tests as false, so without a value wanted the first space of the
            // type is taken.
            if (space->type == type && (!value || value(space->value))) {
                game->putCar(0, i);
                game->board->setCurrPlayer(0);
                return;
            }
        }
        // FAIL returns from this helper only; the calling test records the failure and carries on.
        FAIL() << "no space of type " << type;
    }
    // A spin of seat 0 that leaves the wheel's number with the board.
    void Spin()
    {
        // The car goes back to space 0 first, so the run starts from the same place wherever the
        // car stood. A set-up that needs both must therefore call Spin before StandOn.
        game->putCar(0, 0);
        game->spinAndRun(0, 1);
    }
    // Reads the space under seat 0's car, so it means something only after StandOn has placed the
    // car.
    int SpaceValue() const { return game->cars[0].GetCurrentSpace()->value; }
    Player* Seat(int seat) { return seat == kBank ? nullptr : &game->players[seat]; }
    // TestMoney::Bank takes a signed amount: positive pays the player, negative takes from them.
    // At most one side may be kBank, because Seat gives null for the bank and the first branch
    // dereferences the payee.
    void Move(int payer, int payee, int amount, MoneyCause cause)
    {
        if (payer == kBank)
            TestMoney::Bank(*Seat(payee), amount, cause);
        else if (payee == kBank)
            TestMoney::Bank(*Seat(payer), -amount, cause);
        else
            TestMoney::Pay(*Seat(payer), *Seat(payee), amount, cause);
    }

    RulesEngine engine;
    FixedWheel wheel;
    InstantChoices answers;
    std::unique_ptr<HeadlessGame> game;
    std::unique_ptr<MoneyChecks> checks;
};

TEST_F(MoneyChecksTest, EachAmountPaidAtHalfIsReported)
{
    // Makes a set-up step to be run later. The id is captured by value, since the argument is gone
    // by the time the step runs.
    auto ownHouse = [this](int id) {
        return [this, id] {
            TestMoney::BuyHouse(game->players[0], HouseCard::create(id));
        };
    };
    // One rule's payment. The order is setUp, then due, then the two moves, because due may read
    // the space that setUp chose.
    struct Case {
        MoneyCause cause;
        std::function<void()> setUp;
        int payer;
        int payee;
        // What the rules give, once set up.
        std::function<int()> due;
        // Words that the breach must contain when only half is moved.
        char const* reported;
    };
    // The functions capture the fixture and not the game, because the game is replaced before each
    // case and they must reach the new one.
    const Case cases[] = {
        {MoneyCause::Salary, [this] { StandOn(BoardSpace::PD); }, kBank, 0, [] { return 30000; }, "salary"},
        {MoneyCause::Taxes, [this] { StandOn(BoardSpace::TX); }, 0, kBank, [] { return 10000; }, "tax"},
        {MoneyCause::SpacePayment, [this] { StandOn(BoardSpace::PB); }, 0, kBank,
         [this] { return SpaceValue(); }, "space asks"},
        {MoneyCause::SpacePayment,
         [this] {
             game->players[0].addSpouse();
             game->players[0].addChild(0);
             game->players[0].addChild(1);
             // This space packs two amounts into one value: the base in the high 16 bits and the
             // amount per child in the low 16. With two children the player owes 10000 + 2 * 5000
             // = 20000.
             StandOn(BoardSpace::PC, [](int value) { return value == (10000 << 16 | 5000); });
         },
         0, kBank, [] { return 10000 + 2 * 5000; }, "space asks"},
        {MoneyCause::SpaceCollection, [this] { StandOn(BoardSpace::CB); }, kBank, 0,
         [this] { return SpaceValue(); }, "space pays"},
        {MoneyCause::TileSpaceFee, [this] { StandOn(BoardSpace::HL, [](int value) { return value > 0; }); }, 0, kBank,
         [this] { return SpaceValue(); }, "fee"},
        {MoneyCause::CollegeFee, [this] { StandOn(BoardSpace::B5); }, 0, kBank, [] { return 50000; }, "50000"},
        {MoneyCause::Lawsuit, [this] { StandOn(BoardSpace::LS); }, 1, 0, [] { return 100000; }, "100000"},
        {MoneyCause::ShareTheWealth, [this] { StandOn(BoardSpace::CB); }, 0, 2,
         [this] { return SpaceValue() / 2; }, "half"},
        {MoneyCause::InvestmentPurchase, [] {}, 0, kBank, [] { return 10000; }, "10000"},
        {MoneyCause::InvestmentPrize,
         [this] {
             // The investment is given after the spin, so seat 0 does not hold it while the car
             // runs. Its index is 8, one less than the 9 on the wheel.
             Spin();
             game->players[0].setInvestment(kWheel - 1);
         },
         kBank, 0, [] { return 5000; }, "5000"},
        {MoneyCause::HouseBought, ownHouse(2), 0, kBank, [] { return 120000; }, "price"},
        {MoneyCause::HouseSold, ownHouse(2), kBank, 0, [] { return 140000; }, "sale value"},
        {MoneyCause::WeddingGift,
         [this] {
             Spin();
             // The gift goes to the player whose turn it is, so the turn is set to seat 0
             // explicitly once the run is over.
             game->board->setCurrPlayer(0);
         },
         1, 0, [] { return 10000; }, "gift the wheel names"},
        {MoneyCause::BabyGift, [this] { game->board->setCurrPlayer(0); }, 2, 0, [] { return 5000; }, "5000"},
        {MoneyCause::DayCare,
         [this] {
             // Here the payer's family counts, not that of seat 0 on the space: seat 1 has two
             // children and owes twice the space's value.
             game->players[1].addSpouse();
             game->players[1].addChild(0);
             game->players[1].addChild(0);
             StandOn(BoardSpace::OC);
         },
         1, 0, [this] { return 2 * SpaceValue(); }, "per child"},
        {MoneyCause::Pension,
         [this] {
             // Spinning first leaves the 9 with the board, and StandOn then moves the car to the
             // pension space. The pension comes to 9 * 10000 = 90000.
             Spin();
             StandOn(BoardSpace::PN);
         },
         kBank, 0, [] { return kWheel * 10000; }, "pension"},
        {MoneyCause::SpinToWinPrize, [this] { StandOn(BoardSpace::S2); }, kBank, 0, [] { return 10 * 15000; }, "stake"},
        {MoneyCause::SpinToWinStake, [this] { StandOn(BoardSpace::S2); }, 0, kBank, [] { return 15000; }, "stake"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(MoneyCauseName(c.cause));
        // The previous case ended with a breach on record and with changed families, houses and
        // cash, so the game and its checks are built anew.
        TearDown();
        SetUp();
        c.setUp();
        // Worked out once, before money moves, so both payments are measured against the same
        // state.
        int const due = c.due();
        Move(c.payer, c.payee, due, c.cause);
        EXPECT_EQ("", checks->breach());
        // The same payment at half. For the spin prize that is 75000 instead of 150000, which
        // would belong to a stake of 7500.
        Move(c.payer, c.payee, due / 2, c.cause);
        EXPECT_NE(std::string::npos, checks->breach().find(c.reported)) << checks->breach();
        // The report must also name the cause, so that a reader can tell which rule was broken.
        EXPECT_NE(std::string::npos, checks->breach().find(MoneyCauseName(c.cause))) << checks->breach();
    }
}

TEST_F(MoneyChecksTest, SpinToWinStakesAreJudgedByTheRuleOfWhoBets)
{
    // A computer bets at most its cash and 45000; a person's wager page
    // offers 5000 to 50000 whatever the cash, a loss taking loans.
    struct Case {
        // Whether seat 0 is made human; seats are otherwise left as the game made them.
        bool person;
        int cash;
        MoneyCause cause;
        int stake;
        bool legal;
    };
    // 7500 is within the computer's cash and below 45000 and is still refused, so the size of the
    // step counts as well as the limit. With 12000 in cash, 10000 is the highest step that fits.
    Case const cases[] = {
        {false, 1000000, MoneyCause::SpinToWinStake, 45000, true},
        {false, 1000000, MoneyCause::SpinToWinStake, 50000, false},
        {false, 12000, MoneyCause::SpinToWinStake, 10000, true},
        {false, 12000, MoneyCause::SpinToWinStake, 15000, false},
        {false, 12000, MoneyCause::SpinToWinPrize, 15000, false},
        {false, 1000000, MoneyCause::SpinToWinStake, 7500, false},
        {true, 1000000, MoneyCause::SpinToWinStake, 50000, true},
        {true, 1000000, MoneyCause::SpinToWinStake, 55000, false},
        {true, 1000000, MoneyCause::SpinToWinPrize, 55000, false},
        {true, 0, MoneyCause::SpinToWinStake, 5000, true},
        {true, 3000, MoneyCause::SpinToWinStake, 50000, true},
        {true, 3000, MoneyCause::SpinToWinPrize, 50000, true},
        {true, 3000, MoneyCause::SpinToWinStake, 2500, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.person ? "a person" : "a computer") + " with " + std::to_string(c.cash) + ", "
                     + MoneyCauseName(c.cause) + " of stake " + std::to_string(c.stake));
        TearDown();
        SetUp();
        // The checks are put away while the cash is adjusted, since money moved without a cause
        // would itself be reported.
        checks.reset();
        Player& player = game->players[0];
        if (c.person)
            game->makeHuman(0);
        // The signed difference brings the cash exactly to the case's figure, whether it has to
        // rise or fall.
        TestMoney::Bank(player, c.cash - player.getCash());
        Check();
        StandOn(BoardSpace::S2);
        // A prize is ten times its stake, so the stake is judged through it: 150000 won with 12000
        // in cash means a bet of 15000, which that player could not make.
        if (c.cause == MoneyCause::SpinToWinPrize)
            Move(kBank, 0, 10 * c.stake, c.cause);
        else
            Move(0, kBank, c.stake, c.cause);
        if (c.legal)
            EXPECT_EQ("", checks->breach());
        else
            EXPECT_NE(std::string::npos, checks->breach().find("stake the player could bet")) << checks->breach();
        // Holds for the refused stakes as well. The money did move and was recorded, so the cash
        // is explained even where the stake was not allowed.
        EXPECT_TRUE(checks->checkBalances()) << checks->breach();
    }
}

TEST_F(MoneyChecksTest, MoneyWithoutACauseIsReported)
{
    // Leaving out the cause is the point here; the amount is an ordinary one.
    TestMoney::Bank(game->players[1], 5000);
    EXPECT_NE(std::string::npos, checks->breach().find("no rule naming its cause")) << checks->breach();
}

TEST_F(MoneyChecksTest, ALoanTakenWithCashInHandIsReported)
{
    StandOn(BoardSpace::LS);
    Move(1, 0, 100000, MoneyCause::Lawsuit);
    // Seat 1 cannot pay 100000 from its own cash. Five loans cover it and leave 10000 in hand, and
    // borrowing out of need is no breach.
    EXPECT_EQ(5, game->players[1].getLoans());
    EXPECT_EQ("", checks->breach());
    // Given straight to the checks without moving money: one more loan, from the bank as the null
    // payer, while seat 1 still holds that 10000.
    checks->record({MoneyCause::Loan, nullptr, &game->players[1], Player::kLoanAmount});
    EXPECT_NE(std::string::npos, checks->breach().find("a loan taken with cash 10000")) << checks->breach();
}

TEST_F(MoneyChecksTest, CashTheLedgerDoesNotExplainIsReported)
{
    // Shows that the books agree beforehand, so the later failure comes from the entry made below.
    EXPECT_TRUE(checks->checkBalances());
    // An amount told to the ledger that never reached the player.
    game->board->setCurrPlayer(1);
    checks->record({MoneyCause::BabyGift, &game->players[2], &game->players[1], 5000});
    EXPECT_FALSE(checks->checkBalances());
    EXPECT_NE(std::string::npos, checks->breach().find("where the ledger explains")) << checks->breach();
}

TEST_F(MoneyChecksTest, AWrongRetirementWorthIsReported)
{
    Player& player = game->players[0];
    // The preparations below move money that no rule names, so they are done with no checks
    // listening.
    checks.reset();
    player.addSpouse();
    player.addChild(0);
    TestMoney::BuyHouse(player, HouseCard::create(1));
    TestMoney::Bank(player, -player.getCash() - 30000); // two loans
    Check();
    int const worth = game->retirementWorth(&player);
    // Family and house add 110000 and the two loans take off 25000 each, so the worth is the cash
    // plus 60000.
    EXPECT_EQ(player.getCash() + 10000 + 100000 - 2 * 25000, worth);
    EXPECT_TRUE(checks->checkRetirementWorth(0, worth));
    // A figure too low by the cost of one loan must be refused.
    EXPECT_FALSE(checks->checkRetirementWorth(0, worth - 25000));
    EXPECT_NE(std::string::npos, checks->breach().find("retired worth")) << checks->breach();
}

} // namespace

TEST_F(MoneyChecksTest, AnAmountNotShownWithItsFigureIsReported)
{
    // The bar's words as a British player reads them, as the simulator has them.
    Norv::MountNative(TEXTS_DATA_DIR, "", Norv::VfsMount::FallThrough | Norv::VfsMount::ReadOnly);
    // The dictionary is global, so it is released at the end and not left to later tests.
    Norv::g_textDict = new Norv::TextDict;
    ASSERT_TRUE(Norv::g_textDict->LoadStrings("englishUK.xml"));
    CLocalise::GetLocalise()->SetLanguage(CLocalise::kEnglishUK);
    struct Case {
        char const* what;
        // Moves the lawsuit's damages and tells the watched presenter, or not.
        std::function<void()> move;
        // How the breach must begin; an empty text means that there must be none.
        char const* breach;
    } const cases[] = {
        {"through the board's door",
         [this] { game->board->money().playerPays(*Seat(1), *Seat(0), 100000, MoneyCause::Lawsuit); }, ""},
        {"told to nobody the referee hears", [this] { Move(1, 0, 100000, MoneyCause::Lawsuit); },
         "a move of 100000 was not told"},
        {"told without its figure",
         [this] {
             // The telling carries the right cause, players and amount, but its sentence has room
             // for a name only, so the bar never shows the 100000.
             Move(1, 0, 100000, MoneyCause::Lawsuit);
             wheel.tellMoney({MoneyCause::Lawsuit, Seat(1), Seat(0), 100000}, {{"S_PLYR_SUE", {"Ann"}}});
         },
         "a move of 100000 was not shown with its amount: \"You take Ann to court!\""},
    };
    StandOn(BoardSpace::LS);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigning in Check would build the new checks while the old ones still existed, so the
        // old ones go first.
        checks.reset();
        Check();
        // From here the checks also follow what this presenter is told and shows. The wheel
        // outlives the case, unlike the checks.
        checks->refereeWords(wheel);
        // Each case from a bar that names no amount, as at a turn's start.
        wheel.clearMessage();
        c.move();
        // Called after the move and its telling, because a telling may follow its move as in the
        // third case. The result is dropped, since the breach text is what is compared.
        checks->checkBalances();
        EXPECT_EQ(checks->breach().substr(0, std::strlen(c.breach)), c.breach) << checks->breach();
        // Needed beside the comparison above, which an empty expected text passes whatever the
        // breach says.
        EXPECT_EQ(checks->breach().empty(), *c.breach == '\0');
    }
    // The language setting is shared too, so it is put back to American English.
    CLocalise::GetLocalise()->SetLanguage(CLocalise::kEnglishUS);
    Norv::g_textDict.Release();
}
