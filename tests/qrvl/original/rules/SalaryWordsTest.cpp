// What a person reads of the salary when a career's raises change it: the
// raises a new career keeps, the two raises of keeping the job, and a
// salary already at its career's top.
#include "RulesFixture.h"

#include "qrvl/original/rules/CareerCard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

void KeepTheJob(RulesFixture& game)
{
    game.screens.branchAnswers = {1};
    game.landOn(0, RulesFixture::kCareerChangeSpace);
}

std::string SaidOf(RuleMessage const& message)
{
    std::string said;
    for (RuleText const& text : message) {
        said += text.id;
        for (RuleValue const& arg : text.args)
            said += arg.isMoney() ? " money " + std::to_string(arg.amount()) : " '" + arg.asGiven() + "'";
        said += " / ";
    }
    return said;
}

} // namespace

TEST(SalaryWords, APersonReadsTheSalaryThatTheRaisesMake)
{
    struct Case {
        char const* what;
        int raisesBefore;
        std::function<void(RulesFixture&)> reach;
        // The message expected last on the bar, and the raises in the salary after it.
        std::function<RuleMessage(Player const&)> told;
        int raisesAfter;
    };
    auto const salaryNow = [](char const* id) {
        return [id](Player const& player) { return RuleMessage{{id, {RuleValue::Money(player.getSalary())}}}; };
    };
    // The career of card 4 starts at 20000 and rises to 50000, three raises.
    Case const cases[] = {
        {"two raises kept with the diploma's new career", 2, [](RulesFixture& game) { game.reachTheDiploma(0); },
         salaryNow("S_RAISES_KEPT"), 2},
        {"the job kept for two raises", 0, KeepTheJob, salaryNow("S_NEW_SALARY"), 2},
        {"the job kept a raise below the top", 2, KeepTheJob, salaryNow("S_NEW_SALARY"), 3},
        {"the job kept at the top", 3, KeepTheJob,
         [](Player const&) {
             return RuleMessage{{"S_SALARY_AT_TOP", {}}};
         },
         3},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.what);
        RulesFixture game(2);
        game.makeHuman(0);
        game.putCar(1, 0);
        game.players[0].takeJob(CareerCard::create(4), false);
        for (int raise = 0; raise < test.raisesBefore; ++raise)
            game.players[0].payRaise();
        test.reach(game);
        EXPECT_EQ(Board::kIdle, game.board->getState());
        EXPECT_EQ(test.raisesAfter * Player::kRaiseAmount, game.players[0].getRaise());
        EXPECT_EQ(SaidOf(test.told(game.players[0])), SaidOf(game.presenter.lastPopup));
    }
}

TEST(SalaryWords, ANewCareerWithoutRaisesSaysNothingMore)
{
    RulesFixture game(2);
    game.makeHuman(0);
    game.putCar(1, 0);
    game.players[0].takeJob(CareerCard::create(4), false);
    game.reachTheDiploma(0);
    EXPECT_NE(4, game.players[0].getCareer()->id);
    EXPECT_FALSE(game.presenter.sawPopup("S_RAISES_KEPT"));
}
