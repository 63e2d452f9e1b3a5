// Every change of a person's money is told with its amount as it happens: on
// the HUD bar (a loan in the words of the payment that took it), in the
// report of skipped turns and in pass and play's notices.
#include "RulesFixture.h"

#include "qrvl/original/rules/Event.h"
#include "tests/qrvl/support/SourceTexts.h"
#include "tests/qrvl/support/TestMoney.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

RuleValue Money(int amount)
{
    return RuleValue::Money(amount);
}

// Whether one of the messages holds this part, its values alike.
bool HoldsPart(std::vector<RuleMessage> const& messages, RuleText const& part)
{
    for (RuleMessage const& message : messages) {
        for (RuleText const& text : message) {
            if (text.id == part.id && text.args == part.args)
                return true;
        }
    }
    return false;
}

std::string Listed(std::vector<RuleMessage> const& messages)
{
    std::string listed;
    for (RuleMessage const& message : messages) {
        for (RuleText const& text : message) {
            listed += text.id;
            for (RuleValue const& arg : text.args)
                listed += arg.isMoney() ? " money " + std::to_string(arg.amount()) : " '" + arg.asGiven() + "'";
            listed += " / ";
        }
        listed += "\n";
    }
    return listed;
}

// The first seed whose computer player takes night school at the paid fork.
unsigned NightSchoolSeed()
{
    for (unsigned seed = 1; seed < 40; ++seed) {
        RulesFixture game(2, seed);
        game.putCar(1, 0);
        game.landOn(0, 40);
        if (game.board->getStoredForkIndex() == 41)
            return seed;
    }
    return 0;
}

} // namespace

TEST(MoneyWords, EachMoneyEventIsToldWithItsAmount)
{
    unsigned const nightSchoolSeed = NightSchoolSeed();
    ASSERT_NE(0u, nightSchoolSeed);
    struct Case {
        char const* what;
        int players;
        unsigned seed;
        std::function<void(RulesFixture&)> play;
        // The parts of the messages shown on the bar, then of the report
        // (where a loan stands in its payment's words, which the game's
        // presenter adds).
        std::function<std::vector<RuleText>(RulesFixture&)> shown;
        std::function<std::vector<RuleText>(RulesFixture&)> reported;
    };
    auto none = [](RulesFixture&) { return std::vector<RuleText>{}; };
    Case const cases[] = {
        {"a person's night school, on loans", 2, 1,
         [](RulesFixture& game) {
             game.makeHuman(0);
             game.putCar(1, 0);
             game.screens.branchAnswers = {0};
             game.landOn(0, 40);
         },
         [](RulesFixture&) {
             return std::vector<RuleText>{{"S_PLY_NIGHT_FEE", {Money(50000)}}, {"S_LOAN_TAKEN", {Money(40000)}}};
         },
         none},
        {"a computer's night school", 2, nightSchoolSeed,
         [](RulesFixture& game) {
             game.putCar(1, 0);
             game.landOn(0, 40);
         },
         [](RulesFixture& game) {
             return std::vector<RuleText>{{"S_AI_NIGHT_FEE", {game.players[0].getName(), Money(50000)}}};
         },
         none},
        {"a person sued, on loans", 2, 1,
         [](RulesFixture& game) {
             game.makeHuman(1);
             game.putCar(1, 0);
             game.landOn(0, 20);
         },
         [](RulesFixture&) {
             return std::vector<RuleText>{{"S_SUE_DAMAGES_LOAN", {Money(100000), Money(100000)}}};
         },
         [](RulesFixture&) { return std::vector<RuleText>{{"S_SUE_DAMAGES", {Money(100000)}}}; }},
        {"a person's investment paid on a computer's spin", 3, 1,
         [](RulesFixture& game) {
             game.makeHuman(1);
             game.putCar(0, 12);
             game.putCar(1, 0);
             game.putCar(2, 0);
             game.players[1].setInvestment(4);
             game.presenter.wheel = {5};
             game.spinAndRun(0, 1);
         },
         [](RulesFixture&) { return std::vector<RuleText>{{"S_PLYR_WON_INVEST", {Money(5000)}}}; },
         [](RulesFixture&) { return std::vector<RuleText>{{"S_PLYR_WON_INVEST", {Money(5000)}}}; }},
        {"a computer's investment", 3, 1,
         [](RulesFixture& game) {
             game.putCar(0, 12);
             game.putCar(1, 0);
             game.putCar(2, 0);
             game.players[2].setInvestment(4);
             game.presenter.wheel = {5};
             game.spinAndRun(0, 1);
         },
         [](RulesFixture& game) {
             return std::vector<RuleText>{{"S_AI_WON_INVEST", {game.players[2].getName(), Money(5000)}}};
         },
         none},
        {"a baby's gift a person pays, on a loan", 2, 1,
         [](RulesFixture& game) {
             game.makeHuman(1);
             TestMoney::Bank(game.players[1], -10000);
             game.putCar(1, 0);
             game.landOn(0, 30);
         },
         [](RulesFixture& game) {
             return std::vector<RuleText>{{"S_AI_BABY_GIFT", {game.players[0].getName(), Money(5000)}},
                                          {"S_LOAN_TAKEN", {Money(20000)}}};
         },
         [](RulesFixture& game) {
             return std::vector<RuleText>{{"S_AI_BABY_GIFT", {game.players[0].getName(), Money(5000)}}};
         }},
        // The wedding's gifts are the turn's: its spin of 8 asks 10000 of
        // each, which the person has not.
        {"a wedding's gift a person pays, on a loan", 2, 1,
         [](RulesFixture& game) {
             game.makeHuman(1);
             TestMoney::Bank(game.players[1], -10000);
             game.putCar(1, 0);
             game.putCar(0, 24);
             game.presenter.wheel = {1, 8, 1};
             game.playTurn(0);
         },
         [](RulesFixture&) { return std::vector<RuleText>{{"S_LOAN_TAKEN", {Money(20000)}}}; },
         [](RulesFixture& game) {
             return std::vector<RuleText>{{"S_AI_WED_GIFT", {game.players[0].getName(), Money(10000)}}};
         }},
    };
    for (Case const& test : cases) {
        RulesFixture game(test.players, test.seed);
        test.play(game);
        // A loan is told once, in the words of the payment that took it,
        // which join the bar's message of the moment.
        std::vector<RuleMessage> told = game.presenter.shown;
        told.insert(told.end(), game.presenter.moneyWords.begin(), game.presenter.moneyWords.end());
        for (RuleText const& part : test.shown(game))
            EXPECT_TRUE(HoldsPart(told, part)) << test.what << ": no " << part.id << " in\n" << Listed(told);
        for (RuleText const& part : test.reported(game))
            EXPECT_TRUE(HoldsPart(game.presenter.report, part))
                << test.what << ": no " << part.id << " reported in\n" << Listed(game.presenter.report);
    }
}

// In pass and play, the others' notices of a wedding and a child name the
// gift each paid, and a retirement names the home chosen.
TEST(MoneyWords, PassAndPlayNoticesNameTheGiftsAndTheHome)
{
    RulesFixture game(3);
    game.passAndPlayPeople();
    game.putCar(0, 24);
    game.presenter.wheel = {1, 8, 1}; // one step to the wedding, a gift spin of 8
    game.playTurn(0);
    game.landOn(0, 30); // a child
    game.landOn(0, 152); // retires to the country estate
    struct Told {
        int type;
        int amount;
        int sub;
    };
    for (int seat : {1, 2}) {
        std::vector<Told> told;
        while (game.players[seat].eventPending()) {
            std::unique_ptr<Event> notice(game.players[seat].getNextEvent());
            told.push_back({notice->type, notice->amount, notice->sub});
        }
        ASSERT_EQ(3u, told.size()) << "seat " << seat;
        EXPECT_EQ(Event::kMarried, told[0].type);
        EXPECT_EQ(10000, told[0].amount);
        EXPECT_EQ(Event::kChild, told[1].type);
        EXPECT_EQ(5000, told[1].amount);
        EXPECT_EQ(game.board->getSpace(30)->value, told[1].sub) << "the kind of child";
        EXPECT_EQ(Event::kRetired, told[2].type);
        EXPECT_EQ(1, told[2].sub) << "the country estate";
    }
}

// A computer's purchase of an investment stands on the bar as one sentence
// naming the number and its price, which the payment's own words do not say
// again; the price is written as the language shown writes money.
TEST(MoneyWords, AComputersInvestmentIsOneSentenceWithItsPrice)
{
    // The first purchase of a seeded game of computers comes within these turns.
    constexpr int kTurnsToAPurchase = 60;
    // The sentence after the buyer's name: the number between its two parts.
    struct Case {
        char const* file;
        CLocalise::eLanguageIDs language;
        char const* beforeNumber;
        char const* afterNumber;
    } const cases[] = {
        {"englishUK.xml", CLocalise::kEnglishUK, " buys investment number ", " for \u00a310,000."},
        {"german.xml", CLocalise::kGerman, " kauft die Investitionszahl ", " f\u00fcr 10.000\u00a0\u20ac."},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.file);
        RulesFixture game(3);
        QuorvelTest::SourceTexts texts(test.file, test.language);
        ASSERT_TRUE(texts.Loaded());
        game.startGame();
        Player const* buyer = nullptr;
        for (int turn = 0; turn < kTurnsToAPurchase && !buyer; ++turn) {
            game.playTurns(1);
            for (int seat = 0; seat < 3 && !buyer; ++seat)
                buyer = game.players[seat].getInvestment() >= 0 ? &game.players[seat] : nullptr;
        }
        ASSERT_NE(buyer, nullptr);
        // The turn after it has the sentence leave the bar.
        game.playTurns(1);
        std::string const opening = std::string(buyer->getName()) + test.beforeNumber;
        std::string const sentence = opening + std::to_string(buyer->getInvestment() + 1) + test.afterNumber;
        int stood = 0;
        for (InMemoryPresenter::Stood const& left : game.presenter.stoodMessages()) {
            if (left.text.rfind(opening, 0) != 0)
                continue;
            ++stood;
            EXPECT_EQ(left.text, sentence);
        }
        EXPECT_EQ(stood, 1);
    }
}
