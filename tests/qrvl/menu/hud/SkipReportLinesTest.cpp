// Whole seeded games of a person and computers told through the HUD's
// presenter while every turn is skipped: the report of skipped turns tells
// every amount moved once, with the loan it took, in the order the money
// moved, and a cause before the payment it causes. A line of the cause that
// names the amount tells it (a computer's payday, its purchase of an
// investment, a gift, a lawsuit); the door's words tell the rest.
#include "qrvl/menu/hud/CGuifPageHudOverlay.h"
#include "qrvl/menu/hud/HudBoardPresenter.h"
#include "tests/qrvl/menu/hud/HudBoardFiles.h"
#include "tests/qrvl/menu/hud/UnshownTransfers.h"
#include "tests/qrvl/support/SourceTexts.h"

#include "qrvl/original/framework/GameUtil.h"
#include "qrvl/original/game/GameScreens.h"
#include "qrvl/original/game/HeadlessGame.h"
#include "qrvl/original/game/TurnMachine.h"
#include "qrvl/original/phone/text/CLocalise.h"
#include "qrvl/original/phone/world/CSkipManager.h"
#include "qrvl/original/rules/InstantChoices.h"
#include "qrvl/original/rules/MoneyDoor.h"
#include "qrvl/original/rules/MoneyLedger.h"
#include "qrvl/original/rules/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// A whole game's ticks, transfers included.
constexpr int kReportedGameSteps = 400000;

// The program's screens show the board's presenter, through which the
// screens' own purchases are told.
class ReportingScreens : public GameScreens {
public:
    explicit ReportingScreens(BoardPresenter& shown)
        : shown(shown)
    {
    }
    BoardPresenter& presenter() override { return shown; }

private:
    BoardPresenter& shown;
};

// The words every move should be told in: the door's, with the loan its
// payer took.
class ToldMoves : public MoneyLedger {
public:
    ToldMoves() { install(this); }
    ~ToldMoves() override { install(nullptr); }
    void record(MoneyMove const& move) override
    {
        if (move.cause == MoneyCause::Loan) {
            lent.back() += move.amount;
            return;
        }
        moves.push_back(move);
        lent.push_back(0);
    }
    std::string Words(size_t i) const
    {
        RuleMessage words = MoneyDoor::Words(moves[i]);
        if (lent[i] > 0)
            words.push_back({"S_LOAN_TAKEN", {GameUtil::getMoneyString(lent[i])}});
        return LocaliseRuleMessage(words);
    }

    std::vector<MoneyMove> moves;
    std::vector<int> lent;
};

// What the report says of a computer's gift or nursery before everyone pays it.
std::string CauseOfEveryonePaying(MoneyMove const& move)
{
    RuleValue const amount = RuleValue::Money(move.amount);
    switch (move.cause) {
    case MoneyCause::WeddingGift: return LocaliseRuleMessage({{"S_AI_WED_GIFT", {move.payee->getName(), amount}}});
    case MoneyCause::BabyGift: return LocaliseRuleMessage({{"S_AI_BABY_GIFT", {move.payee->getName(), amount}}});
    default: return LocaliseRuleMessage({{"S_OPNDYCR", {}}});
    }
}

struct Reported {
    int moves = 0;
    int loans = 0;
    int giftLoans = 0;
    int lawsuits = 0;
    int gifts = 0;
    int paydays = 0;
    int purchases = 0;
    std::set<std::string> causes;
};

Reported PlaySkipped(int players, unsigned seed)
{
    HudBoardFiles files;
    QuorvelTest::SourceTexts texts("englishUK.xml", CLocalise::kEnglishUK);
    EXPECT_TRUE(texts.Loaded());
    ToldMoves told;
    UnshownTransfers shownOnBar;
    qrvl::CGuifPageHudOverlay overlay{shownOnBar};
    qrvl::HudBoardPresenter presenter{overlay};
    GameScreens::Install(new ReportingScreens(presenter));
    InstantChoices screens;
    HeadlessGame game(players, seed, presenter, screens);
    game.makeHuman(0);
    CSkipManager& skip = CSkipManager::GetSkipManager();
    skip.Clear();
    skip.SetSkipping(true);
    game.startGame();
    for (int step = 0; step < kReportedGameSteps && !game.turn().allRetired() && game.faults().empty(); ++step) {
        game.step();
        overlay.Update(HeadlessGame::kStepMs);
    }
    for (std::string const& fault : game.faults())
        ADD_FAILURE() << fault;
    EXPECT_TRUE(game.turn().allRetired()) << "seed " << seed;

    // Each move is told by its own words, after the line of the move before,
    // or by the line of its cause, which names its amount and any loan and
    // is no move's own words; everyone's payments of one gift share it.
    std::vector<Norv::NarrowString> const& lines = skip.GetReportLines();
    std::set<std::string> ownWords;
    for (size_t i = 0; i < told.moves.size(); ++i)
        ownWords.insert(told.Words(i));
    auto const tellsAsCause = [&](std::string const& line, size_t i) {
        return !ownWords.count(line) && MoneyDoor::ToldIn(line, told.moves[i].amount, told.lent[i]);
    };
    Reported reported;
    size_t line = 0;
    size_t causeAt = lines.size();
    size_t inOwnWords = 0;
    for (size_t i = 0; i < told.moves.size(); ++i) {
        MoneyMove const& move = told.moves[i];
        std::string const words = told.Words(i);
        bool const everyonePays = move.cause == MoneyCause::WeddingGift || move.cause == MoneyCause::BabyGift
            || move.cause == MoneyCause::DayCare;
        bool const firstLeg =
            !everyonePays || i == 0 || told.moves[i - 1].cause != move.cause || told.moves[i - 1].payee != move.payee;
        if (firstLeg)
            causeAt = lines.size();
        size_t at = causeAt < lines.size() && tellsAsCause(lines[causeAt], i) ? causeAt : line;
        while (at < lines.size() && lines[at] != words && !tellsAsCause(lines[at], i))
            ++at;
        if (at == lines.size()) {
            std::string near;
            for (size_t at = line > 3 ? line - 3 : 0; at < std::min(lines.size(), line + 4); ++at)
                near += "\n  " + lines[at];
            for (size_t m = i > 4 ? i - 4 : 0; m <= i; ++m)
                near += "\n move " + std::string(MoneyCauseName(told.moves[m].cause)) + " " + told.Words(m);
            ADD_FAILURE() << "move " << i << " of " << told.moves.size() << ", \"" << words
                          << "\", is not reported in its order, seed " << seed << ", near:" << near;
            break;
        }
        bool const byCause = lines[at] != words;
        if (byCause) {
            causeAt = at;
        } else {
            ++inOwnWords;
            // A first leg whose loan its gift's line does not name has its own
            // line after the gift's, which still tells the other legs.
            if (everyonePays && firstLeg && at > 0)
                causeAt = at - 1;
        }
        line = std::max(line, at + 1);
        ++reported.moves;
        reported.causes.insert(MoneyCauseName(move.cause));
        reported.loans += told.lent[i] > 0 ? 1 : 0;
        reported.giftLoans += everyonePays && told.lent[i] > 0 ? 1 : 0;
        // The line of the cause: the one that told the move, or the one before its words.
        std::string const cause = byCause ? lines[at] : (at > 0 ? lines[at - 1] : "");
        RuleValue const amount = RuleValue::Money(move.amount);
        switch (move.cause) {
        case MoneyCause::WeddingGift:
        case MoneyCause::BabyGift:
        case MoneyCause::DayCare:
            if (!firstLeg || !move.payee->isComputer())
                break;
            ++reported.gifts;
            EXPECT_NE(cause.find(CauseOfEveryonePaying(move)), std::string::npos)
                << "\"" << words << "\" told by or after \"" << cause << "\", seed " << seed;
            break;
        case MoneyCause::Lawsuit:
            ++reported.lawsuits;
            EXPECT_NE(cause.find(LocaliseRuleMessage({{"S_SUE_DAMAGES", {amount}}})), std::string::npos)
                << "\"" << words << "\" told by or after \"" << cause << "\", seed " << seed;
            break;
        case MoneyCause::Salary:
            if (!move.payee->isComputer())
                break;
            ++reported.paydays;
            EXPECT_EQ(lines[at], LocaliseRuleMessage({{"S_AI_PAYDAY", {move.payee->getName(), amount}}}))
                << "seed " << seed;
            break;
        case MoneyCause::InvestmentPurchase:
            if (!move.payer->isComputer())
                break;
            ++reported.purchases;
            EXPECT_EQ(lines[at],
                      LocaliseRuleMessage(
                          {{"S_AI_INVEST_BUYS",
                            {move.payer->getName(), std::to_string(move.payer->getInvestment() + 1), amount}}}))
                << "seed " << seed;
            break;
        default: break;
        }
    }
    // Told once: a move its cause's line told is not told again in its own words.
    auto const wordLines =
        std::count_if(lines.begin(), lines.end(), [&](std::string const& text) { return ownWords.count(text) > 0; });
    EXPECT_EQ(static_cast<size_t>(wordLines), inOwnWords) << "lines in the door's words, seed " << seed;
    skip.Clear();
    GameScreens::Install(nullptr);
    return reported;
}

} // namespace

TEST(SkipReportLines, EveryAmountOfTheSkippedTurnsIsReportedOnceAfterItsCause)
{
    Reported all;
    for (auto const& [players, seed] : {std::pair{3, 8u}, std::pair{5, 13u}, std::pair{6, 17u}}) {
        SCOPED_TRACE(std::to_string(players) + " players");
        Reported const reported = PlaySkipped(players, seed);
        EXPECT_GT(reported.moves, 50);
        all.moves += reported.moves;
        all.loans += reported.loans;
        all.giftLoans += reported.giftLoans;
        all.lawsuits += reported.lawsuits;
        all.gifts += reported.gifts;
        all.paydays += reported.paydays;
        all.purchases += reported.purchases;
        all.causes.insert(reported.causes.begin(), reported.causes.end());
    }
    // The games bring the moves the report once left out or told twice.
    EXPECT_GT(all.loans, 0);
    EXPECT_GT(all.giftLoans, 0);
    EXPECT_GT(all.lawsuits, 0);
    EXPECT_GT(all.gifts, 0);
    EXPECT_GT(all.paydays, 0);
    EXPECT_GT(all.purchases, 0);
    for (char const* cause : {"taxes", "space payment", "college fee", "investment purchase", "investment prize"})
        EXPECT_TRUE(all.causes.count(cause)) << cause;
}
