// What a computer's turn does that a skip of it leaves unseen goes to the
// report of the skipped turns: its paydays and a lost job. A person's own
// are seen as they happen, and a salary of nothing is none.
#include "RulesFixture.h"

#include "qrvl/original/rules/CareerCard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The board's first payday.
constexpr int kFirstPayday = 13;

bool ReportHolds(RulesFixture const& game, RuleText const& line)
{
    for (RuleMessage const& message : game.presenter.report) {
        for (RuleText const& text : message) {
            if (text.id == line.id && text.args == line.args)
                return true;
        }
    }
    return false;
}

} // namespace

TEST(SkippedNews, AComputersPaydayAndLostJobAreReported)
{
    struct Case {
        char const* what;
        int space;
        bool person;
        bool careerless;
        char const* id;
        bool reported;
    } const cases[] = {
        {"a computer's payday", kFirstPayday, false, false, "S_AI_PAYDAY", true},
        {"a computer's payday before any career", kFirstPayday, false, true, "S_AI_PAYDAY", false},
        {"a computer's lost job", RulesFixture::kLostJobSpace, false, false, "S_AI_LOST_JOB", true},
        {"a person's payday", kFirstPayday, true, false, "S_AI_PAYDAY", false},
        {"a person's lost job", RulesFixture::kLostJobSpace, true, false, "S_AI_LOST_JOB", false},
    };
    for (Case const& test : cases) {
        RulesFixture game(2);
        if (test.person)
            game.makeHuman(0);
        if (!test.careerless)
            game.players[0].takeJob(CareerCard::create(4), false);
        game.putCar(1, 0);
        int const salary = game.players[0].getSalary();
        game.landOn(0, test.space);
        std::string const name = game.players[0].getName();
        RuleText const line = test.space == kFirstPayday
                                  ? RuleText{test.id, {name, RuleValue::Money(salary)}}
                                  : RuleText{test.id, {name}};
        EXPECT_EQ(ReportHolds(game, line), test.reported) << test.what;
    }
}
