// A space that moves money says how much, as the player's cash stands: what
// is paid or collected, a pay rise's new salary, a family's payment for its
// children, the others' children at a nursery, and nothing collected at the
// most money.
#include "RulesFixture.h"

#include "qrvl/original/rules/CareerCard.h"
#include "tests/qrvl/support/TestMoney.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Lands player 0 on one space at a time in a fresh three-player game and compares two things: the
// text ids and amounts the presenter was shown, and the change in the player's cash. A table
// drives most of the checks. Each row prepares the game, names a space, and gives the expected
// message and the signed cash change. Both messages are flattened to strings before they are
// compared, so a failure prints them in readable form. A second test runs a real spin to cover a
// payday that is passed and not landed on.
RuleValue Sum(int amount)
{
    return RuleValue::Money(amount);
}

// Flattens a message so that ids, argument kinds and order all count in the comparison. A pay rise
// gives "S59 money 20000 money 30000 / ", and a text without arguments gives just "S_NO_KIDS / ".
std::string Spoken(RuleMessage const& message)
{
    std::string spoken;
    for (RuleText const& text : message) {
        spoken += text.id;
        // Money is marked by a word and other arguments by quotes, so a plain "5000" can't pass
        // for a sum, and an empty argument still shows as ''.
        for (RuleValue const& arg : text.args)
            spoken += arg.isMoney() ? " money " + std::to_string(arg.amount()) : " '" + arg.asGiven() + "'";
        // The separator closes each text, so one message of two texts differs from one text with a
        // longer id.
        spoken += " / ";
    }
    return spoken;
}

constexpr int kWordsSalary = 20000; // the career of card 4
constexpr int kWordsTopSalary = 50000; // its most, after three raises
// What space 21 takes from a player on the salary above; the table expects it as a negative
// change.
constexpr int kWordsTaxes = 5000;

} // namespace

TEST(SpaceWords, EachMoneySpaceNamesItsAmounts)
{
    struct Case {
        char const* what;
        std::function<void(RulesFixture&)> setUp;
        // The number handed to landOn. In the ordinary rows the text id is "S" and this number;
        // the exceptional rows expect a named id such as S_NO_TAXES.
        int space;
        // The words expected of the last space shown, and the cash it moves.
        std::function<RuleMessage(RulesFixture&)> words;
        // Signed: positive when the player collects, negative when the player pays, 0 when no
        // money changes hands.
        int moved;
    };
    auto nothing = [](RulesFixture&) {};
    // Banks the difference from the present cash, so it must run after any step that could change
    // the cash.
    auto atTheMost = [](RulesFixture& game) {
        TestMoney::Bank(game.players[0], Player::kMostMoney - game.players[0].getCash());
    };
    // Three raises of 10000 take the salary from 20000 to 50000, so the raise on the space itself
    // finds no room.
    auto atTheTopSalary = [](RulesFixture& game) {
        for (int raise = 0; raise < 3; ++raise)
            game.players[0].payRaise();
    };
    // Gives the nursery something to collect, so that the row using it meets the money limit and
    // not the absence of children.
    auto othersHaveChildren = [](RulesFixture& game) {
        game.players[1].addSpouse();
        game.players[1].addChild(0);
    };
    Case const cases[] = {
        {"a payday", nothing, 13, [](RulesFixture&) { return RuleMessage{{"S13", {Sum(kWordsSalary)}}}; },
         kWordsSalary},
        {"a pay rise, with the new salary", nothing, 59,
         [](RulesFixture&) { return RuleMessage{{"S59", {Sum(kWordsSalary), Sum(kWordsSalary + 10000)}}}; },
         kWordsSalary},
        {"tax day", nothing, 21, [](RulesFixture&) { return RuleMessage{{"S21", {Sum(kWordsTaxes)}}}; },
         -kWordsTaxes},
        {"a bill of the bank", nothing, 16, [](RulesFixture&) { return RuleMessage{{"S16", {Sum(10000)}}}; },
         -10000},
        {"a family's payment: a sum and so much for each child",
         [](RulesFixture& game) {
             // Twins make two children, and the expected 20000 covers both parts of the payment.
             game.players[0].addSpouse();
             game.players[0].addTwins(0);
         },
         70,
         [](RulesFixture&) {
             return RuleMessage{{"S70", {Sum(20000)}}};
         },
         -20000},
        {"a family's payment of so much for each child",
         [](RulesFixture& game) {
             // One child only, so the 8000 expected is the amount for a single child.
             game.players[0].addSpouse();
             game.players[0].addChild(1);
         },
         99, [](RulesFixture&) { return RuleMessage{{"S99", {Sum(8000)}}}; },
         -8000},
        {"a nursery: the others' three children",
         [](RulesFixture& game) {
             // Twins for one opponent and a single child for the other make three children: 3 x
             // 5000 = 15000. The text carries both the price for one child and the total.
             game.players[1].addSpouse();
             game.players[1].addTwins(0);
             game.players[2].addSpouse();
             game.players[2].addChild(0);
         },
         57, [](RulesFixture&) { return RuleMessage{{"S57", {Sum(5000), Sum(15000)}}}; }, 15000},
        {"a prize that the most money cuts short",
         [](RulesFixture& game) {
             // Leaves room for exactly 4000, and the words must name that amount and not the full
             // prize.
             TestMoney::Bank(game.players[0], Player::kMostMoney - 4000 - game.players[0].getCash());
         },
         2, [](RulesFixture&) { return RuleMessage{{"S2", {Sum(4000)}}}; }, 4000},
        {"a payday before any career", [](RulesFixture& game) { game.players[0].takeJob(nullptr, false); }, 13,
         [](RulesFixture&) { return RuleMessage{{"S_NO_SALARY", {}}}; }, 0},
        {"a pay rise before any career", [](RulesFixture& game) { game.players[0].takeJob(nullptr, false); }, 59,
         [](RulesFixture&) { return RuleMessage{{"S_NO_SALARY", {}}}; }, 0},
        {"a payday at the most money", atTheMost, 13,
         [](RulesFixture&) { return RuleMessage{{"S_NOTHING_TO_COLLECT", {}}}; }, 0},
        {"a pay rise at the most money", atTheMost, 59,
         [](RulesFixture&) {
             // The raise still counts when no cash can be taken: the salary goes from 20000 to
             // 30000, told in a second text of its own.
             return RuleMessage{{"S_NOTHING_TO_COLLECT", {}}, {"S_NEW_SALARY", {Sum(kWordsSalary + 10000)}}};
         },
         0},
        // Words true to the moment: no raise past the career's top salary,
        // and no payment of nothing.
        {"a pay rise at the top salary", atTheTopSalary, 59,
         [](RulesFixture&) { return RuleMessage{{"S_RAISE_COLLECT", {Sum(kWordsTopSalary)}}, {"S_SALARY_AT_TOP", {}}}; },
         kWordsTopSalary},
        {"a pay rise at the top salary and the most money",
         [&](RulesFixture& game) {
             // Salary first, cash last, because the amount to bank is worked out from the cash at
             // that moment. Both helpers are captured by reference and live as long as the table.
             atTheTopSalary(game);
             atTheMost(game);
         },
         59, [](RulesFixture&) { return RuleMessage{{"S_NOTHING_TO_COLLECT", {}}, {"S_SALARY_AT_TOP", {}}}; }, 0},
        {"tax day before any career", [](RulesFixture& game) { game.players[0].takeJob(nullptr, false); }, 21,
         [](RulesFixture&) { return RuleMessage{{"S_NO_TAXES", {}}}; }, 0},
        {"school fees with no children", nothing, 61,
         [](RulesFixture&) { return RuleMessage{{"S_NO_FAMILY_TO_PAY", {}}}; }, 0},
        {"a family holiday with no children", nothing, 99,
         [](RulesFixture&) { return RuleMessage{{"S_NO_FAMILY_TO_PAY", {}}}; }, 0},
        {"a nursery when nobody else has children", nothing, 57,
         [](RulesFixture&) { return RuleMessage{{"S_NO_KIDS", {}}}; }, 0},
        {"a nursery at the most money",
         [&](RulesFixture& game) {
             othersHaveChildren(game);
             atTheMost(game);
         },
         57, [](RulesFixture&) { return RuleMessage{{"S_NOTHING_TO_COLLECT", {}}}; }, 0},
    };
    for (Case const& test : cases) {
        // A new game for each row, so that no children, raises or cash carry over to the next.
        RulesFixture game(3);
        // The career comes before the row's own set-up, which may take it away again with a null
        // card.
        game.players[0].takeJob(CareerCard::create(4), false);
        TestMoney::Bank(game.players[0], 100000); // pays with no loan
        game.putCar(1, 0);
        game.putCar(2, 0);
        test.setUp(game);
        // Read after the set-up, so that money banked there is not counted as moved by the space.
        int const cash = game.players[0].getCash();
        game.landOn(0, test.space);
        // Guards back() below. A failure here ends the whole test, while the two EXPECT checks let
        // the remaining rows run.
        ASSERT_FALSE(game.presenter.spaces.empty()) << test.what;
        EXPECT_EQ(Spoken(test.words(game)), Spoken(game.presenter.spaces.back())) << test.what;
        EXPECT_EQ(cash + test.moved, game.players[0].getCash()) << test.what;
    }
}

TEST(SpaceWords, APaydayPassedOnTheWayNamesItsSalary)
{
    RulesFixture game(2);
    game.players[0].takeJob(CareerCard::create(4), false);
    game.putCar(0, 12);
    game.putCar(1, 0);
    // Space 13 is only crossed: 12 + 2 = 14.
    game.spinAndRun(0, 2); // past the payday of 13 onto 14
    ASSERT_FALSE(game.presenter.spaces.empty());
    // The front entry is the payday, because spaces are shown in the order they are reached and
    // the landing on 14 may add its own words after it.
    EXPECT_EQ(Spoken({{"S13", {Sum(kWordsSalary)}}}), Spoken(game.presenter.spaces.front()));
}
