// The door of the money: each move is counted on the HUD for the right
// player, said in words with its amount and the other party, and any loan it
// takes is told in those words.
#include "RulesFixture.h"

#include "qrvl/original/rules/InMemoryPresenter.h"
#include "qrvl/original/rules/MoneyDoor.h"
#include "tests/qrvl/support/TextsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The counts the door starts, as the overlay would be asked for them.
struct CountingPresenter : InMemoryPresenter {
    // Each kind of count returns its own number of milliseconds, so the value the door hands back
    // shows which one it started. The amount is signed from the player's side: below zero when the
    // player pays the bank.
    int enterMoneyTransferWithBank(int character, int amount) override
    {
        counts.push_back("bank " + std::to_string(character) + " " + std::to_string(amount));
        return 100;
    }
    // Used when the player shown on the bar is one of the two parties; `other` is the second
    // party's character, and the amount is below zero when the player shown pays.
    int enterMoneyTransferWithPlayer(int other, int amount) override
    {
        counts.push_back("player " + std::to_string(other) + " " + std::to_string(amount));
        return 200;
    }
    // Used when neither party is the player shown. The payee comes before the payer, the reverse
    // of playerPays, and the amount stays positive.
    int enterMoneyTransferSTWPay(int payee, int payer, int amount) override
    {
        counts.push_back("between " + std::to_string(payee) + " " + std::to_string(payer) + " "
                         + std::to_string(amount));
        return 300;
    }
    // Records the legs as the door passes them on, so amounts that were cut down or dropped show
    // in the string.
    int enterMoneyTransferFromPlayers(Player const& payee, std::vector<MoneyLeg> const& legs) override
    {
        std::string count = "from players to " + std::to_string(payee.getCharacter());
        for (MoneyLeg const& leg : legs)
            count += " " + std::to_string(leg.payer->getCharacter()) + ":" + std::to_string(leg.amount);
        counts.push_back(count);
        return 400;
    }
    std::vector<std::string> counts;
};

struct MoneyDoorRulesTest : TextsTest {
    void SetUp() override
    {
        TextsTest::SetUp();
        Seat();
    }
    // Three players of 10000 each, the first shown on the bar.
    void Seat()
    {
        // The characters 10 to 12 differ from the seats 0 to 2, so a count started with a seat in
        // place of a character fails. Seating the players again also puts cash and loans back,
        // which lets the cases of one test start alike.
        for (int i = 0; i < 3; ++i)
            players[i].init(i, kDoorNames[i], 1, false, false, &cars[i], 10 + i);
        shown.setCurrentPlayer(&players[0]);
    }
    static constexpr char const* kDoorNames[3] = {"Ann", "Bea", "Cy"};
    TestEngine engine;
    Car cars[3];
    Player players[3];
    CountingPresenter shown;
    // Declared after `shown`, which it is built on: members are built in this order and destroyed
    // in reverse, so the presenter outlives the door.
    MoneyDoor door{shown};
};

} // namespace

TEST_F(MoneyDoorRulesTest, EachMoveIsCountedAndToldWithItsAmountAndOtherParty)
{
    struct Case {
        char const* what;
        // A plain function pointer, so the lambdas capture nothing and get the door and the
        // players as arguments.
        int (*move)(MoneyDoor&, Player*);
        int ms;
        char const* count;
        RuleText words;
        int cash[3];
    } const cases[] = {
        {"the bank pays the player shown",
         [](MoneyDoor& d, Player* p) { return d.bankPays(p[0], 5000, MoneyCause::SpaceCollection); },
         100,
         "bank 10 5000",
         {"S_MONEY_FROM_BANK", {"Ann", RuleValue::Money(5000)}},
         {15000, 10000, 10000}},
        {"another player pays the bank",
         [](MoneyDoor& d, Player* p) { return d.bankIsPaid(p[2], 4000, MoneyCause::Taxes); },
         100,
         "bank 12 -4000",
         {"S_MONEY_TO_BANK", {"Cy", RuleValue::Money(4000)}},
         {10000, 10000, 6000}},
        {"the player shown is paid",
         [](MoneyDoor& d, Player* p) { return d.playerPays(p[1], p[0], 3000, MoneyCause::Lawsuit); },
         200,
         "player 11 3000",
         {"S_MONEY_PAYS", {"Bea", RuleValue::Money(3000), "Ann"}},
         {13000, 7000, 10000}},
        {"the player shown pays",
         [](MoneyDoor& d, Player* p) { return d.playerPays(p[0], p[2], 2000, MoneyCause::ShareTheWealth); },
         200,
         "player 12 -2000",
         {"S_MONEY_PAYS", {"Ann", RuleValue::Money(2000), "Cy"}},
         {8000, 10000, 12000}},
        {"two others",
         [](MoneyDoor& d, Player* p) { return d.playerPays(p[1], p[2], 1000, MoneyCause::ShareTheWealth); },
         300,
         "between 12 11 1000",
         {"S_MONEY_PAYS", {"Bea", RuleValue::Money(1000), "Cy"}},
         {10000, 9000, 11000}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Seat();
        shown.counts.clear();
        // Seating the players does not reset what the presenter was told, so each case compares
        // with the number before its move.
        int const told = shown.moneyToldCount();
        EXPECT_EQ(c.move(door, players), c.ms);
        EXPECT_EQ(shown.counts, std::vector<std::string>{c.count});
        ASSERT_EQ(shown.moneyToldCount(), told + 1);
        ASSERT_EQ(shown.latestMoneyWords().size(), 1u);
        EXPECT_EQ(shown.latestMoneyWords()[0].id, c.words.id);
        EXPECT_EQ(shown.latestMoneyWords()[0].args, c.words.args);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(players[i].getCash(), c.cash[i]) << i;
    }
}

TEST_F(MoneyDoorRulesTest, ALoanIsToldInTheWordsOfItsPayment)
{
    // Bea has 10000 and owes 45000, so she is 35000 short. Loans come in steps of 20000: two bring
    // 40000, and 10000 + 40000 - 45000 leaves 5000. The loan's words follow the payment's in the
    // same message.
    door.playerPays(players[1], players[0], 45000, MoneyCause::Lawsuit);
    EXPECT_EQ(players[1].getLoans(), 2);
    EXPECT_EQ(players[1].getCash(), 5000);
    RuleMessage const& words = shown.latestMoneyWords();
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[1].id, "S_LOAN_TAKEN");
    EXPECT_EQ(words[1].args, (std::vector<RuleValue>{RuleValue::Money(40000)}));
}

TEST_F(MoneyDoorRulesTest, EveryonePayingIsCountedOnceAndEachLegToldInTurn)
{
    // The payee has room for 4000 more: the first leg fits, the second
    // takes what is left, the third moves nothing and is not told.
    door.bankPays(players[0], Player::kMostMoney - 14000, MoneyCause::InvestmentPrize);
    // Drops the count of the bank's payment above, which only fills the payee's purse.
    shown.counts.clear();
    int const told = shown.moneyToldCount();
    // Bea's first 3000 leaves room for 1000, so Cy pays 1000 of his 3000 and Bea's second leg
    // moves nothing. The one count lists the two legs that moved, with the amounts really paid,
    // and Bea ends at 7000, charged once.
    EXPECT_EQ(door.everyonePays(players[0], {{&players[1], 3000}, {&players[2], 3000}, {&players[1], 3000}},
                                MoneyCause::BabyGift),
              400);
    EXPECT_EQ(shown.counts, std::vector<std::string>{"from players to 10 11:3000 12:1000"});
    ASSERT_EQ(shown.moneyToldCount(), told + 2);
    EXPECT_EQ(shown.latestMoneyWords()[0].args, (std::vector<RuleValue>{"Cy", RuleValue::Money(1000), "Ann"}));
    EXPECT_EQ(players[0].getCash(), Player::kMostMoney);
    EXPECT_EQ(players[1].getCash(), 7000);
    EXPECT_EQ(players[2].getCash(), 9000);
}

TEST_F(MoneyDoorRulesTest, NothingMovedIsNeitherCountedNorTold)
{
    // A payee at the most money takes what it has room for: here nothing.
    door.bankPays(players[0], Player::kMostMoney - 10000, MoneyCause::InvestmentPrize);
    shown.counts.clear();
    int const told = shown.moneyToldCount();
    EXPECT_EQ(door.bankPays(players[0], 60000, MoneyCause::Salary), 0);
    // A payee without room costs the payer nothing either: Bea keeps her 10000 and takes no loan
    // for a payment that does not happen.
    EXPECT_EQ(door.playerPays(players[1], players[0], 5000, MoneyCause::Lawsuit), 0);
    EXPECT_EQ(door.bankIsPaid(players[1], 0, MoneyCause::Taxes), 0);
    EXPECT_TRUE(shown.counts.empty());
    EXPECT_EQ(shown.moneyToldCount(), told);
    EXPECT_EQ(players[0].getCash(), Player::kMostMoney);
    EXPECT_EQ(players[1].getCash(), 10000);
}

// Money taken under the words of money given (or the other way) would be
// told falsely: an amount below zero moves nothing and is not told.
TEST_F(MoneyDoorRulesTest, AnAmountBelowZeroMovesNothing)
{
    struct Case {
        char const* what;
        void (*move)(MoneyDoor&, Player*);
    } const cases[] = {
        {"the bank pays", [](MoneyDoor& d, Player* p) { d.bankPays(p[0], -5000, MoneyCause::SpaceCollection); }},
        {"the bank is paid", [](MoneyDoor& d, Player* p) { d.bankIsPaid(p[0], -5000, MoneyCause::SpacePayment); }},
        {"a player pays", [](MoneyDoor& d, Player* p) { d.playerPays(p[1], p[0], -5000, MoneyCause::Lawsuit); }},
        {"everyone pays",
         [](MoneyDoor& d, Player* p) { d.everyonePays(p[0], {{&p[1], -5000}}, MoneyCause::WeddingGift); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Seat();
        shown.counts.clear();
        int const told = shown.moneyToldCount();
        // The refusal is reported on stderr with the amount. Capturing has to start before the
        // move, and reading the text ends it, so each case starts its own.
        testing::internal::CaptureStderr();
        c.move(door, players);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("-5000"), std::string::npos);
        EXPECT_TRUE(shown.counts.empty());
        EXPECT_EQ(shown.moneyToldCount(), told);
        for (Player const& player : players) {
            EXPECT_EQ(player.getCash(), 10000);
            EXPECT_EQ(player.getLoans(), 0);
        }
    }
}

TEST_F(MoneyDoorRulesTest, AnAmountIsNamedOnlyAsAWholeFigure)
{
    struct Case {
        char const* shown;
        int amount;
        // The digits 10,000 also stand inside $110,000 and at the head of $10,000,000, and neither
        // names the amount. A comma followed by a space ends a figure, while one followed by
        // digits carries it on. A figure that does not match must not end the search, as the text
        // with both $110,000 and $10,000 shows.
        bool named;
    } const cases[] = {
        {"Payday! Collect $10,000.", 10000, true},
        {"$10,000", 10000, true},
        {"Pay $10,000, then spin.", 10000, true},
        {"Collect $110,000.", 10000, false},
        {"Collect $10,000,000.", 10000, false},
        {"Collect $1,000.", 10000, false},
        {"$110,000 now, and $10,000 later.", 10000, true},
        {"Collect $95.", 95, true},
        {"", 10000, false},
    };
    for (Case const& c : cases)
        EXPECT_EQ(MoneyDoor::NamedIn(c.shown, c.amount), c.named) << c.shown << " " << c.amount;
}

TEST_F(MoneyDoorRulesTest, AMovesWordsJoinTheBarsMessageUnlessItNamesTheAmount)
{
    // A space's text that names its amount tells it; the next move joins it.
    shown.showSpace(nullptr, {{"", {"Payday! Collect $60,000."}}}, 0);
    // The bar already names $60,000, so the sentence about the bank is left out. The 5000 paid
    // next is not named there, so its sentence is added after the text.
    door.bankPays(players[0], 60000, MoneyCause::Salary);
    EXPECT_EQ(shown.barAfterLatestMove(), "Payday! Collect $60,000.");
    door.bankIsPaid(players[0], 5000, MoneyCause::Taxes);
    EXPECT_EQ(shown.barAfterLatestMove(), "Payday! Collect $60,000. Ann pays $5,000 to the bank.");
    // A message of another figure, then none once its moment has passed.
    shown.showInfoPopup({{"", {"Bea collects $600,000."}}}, 0);
    // Bea's 10000 is 50000 short of the payment, which takes three loans of 20000. She is left
    // with 10000 again, and the next payment starts from that.
    door.playerPays(players[1], players[2], 60000, MoneyCause::Lawsuit);
    EXPECT_EQ(shown.barAfterLatestMove(), "Bea collects $600,000. Bea pays $60,000 to Cy. Loan: $60,000.");
    // A message that names the payment its payer borrows for: the loan
    // alone joins it.
    shown.showInfoPopup({{"", {"Every player gives Ann $30,000."}}}, 0);
    // With 10000 in hand Bea needs one loan of 20000 to pay 30000. The popup does not name that
    // figure, so it is still told.
    door.playerPays(players[1], players[0], 30000, MoneyCause::BabyGift);
    EXPECT_EQ(shown.barAfterLatestMove(), "Every player gives Ann $30,000. Loan: $20,000.");
    shown.showSpace(nullptr, {{"", {"Payday! Collect $60,000."}}}, 0);
    // Once the message is cleared its text no longer tells the amount, so the same payment of
    // 60000 gets its full sentence.
    shown.clearMessage();
    door.bankPays(players[0], 60000, MoneyCause::Salary);
    EXPECT_EQ(shown.barAfterLatestMove(), "Ann gets $60,000 from the bank.");
}
