// Whole seeded games of a person and computers told through the HUD's
// presenter while every turn is skipped: the report of skipped turns keeps
// the words of every amount moved, with the loan it took, in the order the
// money moved, and a lawsuit's line stands before the payment it causes, as a
// computer's gift or nursery stands before the payments of everyone else.
#include "qrvl/menu/hud/CGuifPageHudOverlay.h"
#include "qrvl/menu/hud/HudBoardPresenter.h"
#include "tests/qrvl/menu/hud/HudBoardFiles.h"
#include "tests/qrvl/menu/hud/UnshownTransfers.h"

#include "norv/base/TextDict.h"
#include "qrvl/original/framework/GameUtil.h"
#include "qrvl/original/game/GameScreens.h"
#include "qrvl/original/game/HeadlessGame.h"
#include "qrvl/original/game/TurnMachine.h"
#include "qrvl/original/phone/text/CLocalise.h"
#include "qrvl/original/phone/world/CSkipManager.h"
#include "qrvl/original/rules/InstantChoices.h"
#include "qrvl/original/rules/MoneyDoor.h"
#include "qrvl/original/rules/MoneyLedger.h"

#include <gtest/gtest.h>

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

// The British texts from the source tree, read as the game reads them.
class BritishTexts {
public:
    BritishTexts()
    {
        Norv::MountNative(Norv::PosixPath(NORV_TEST_SOURCE_DIR "/../../../../data/texts/"), "texts/",
                          Norv::VfsMount::FallThrough);
        Norv::g_textDict = new Norv::TextDict;
        loaded = Norv::g_textDict->LoadStrings("texts/englishUK.xml");
        CLocalise::GetLocalise()->SetLanguage(CLocalise::kEnglishUK);
    }
    ~BritishTexts()
    {
        Norv::g_textDict.Release();
        CLocalise::GetLocalise()->SetLanguage(CLocalise::kEnglishUS);
    }

    bool loaded = false;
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
    int lawsuits = 0;
    int gifts = 0;
    std::set<std::string> causes;
};

Reported PlaySkipped(int players, unsigned seed)
{
    HudBoardFiles files;
    BritishTexts texts;
    EXPECT_TRUE(texts.loaded);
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

    // Each move's words start a line after the line of the move before.
    std::vector<Norv::NarrowString> const& lines = skip.GetReportLines();
    Reported reported;
    size_t line = 0;
    for (size_t i = 0; i < told.moves.size(); ++i, ++line) {
        std::string const words = told.Words(i);
        while (line < lines.size() && lines[line] != words)
            ++line;
        if (line == lines.size()) {
            ADD_FAILURE() << "move " << i << " of " << told.moves.size() << ", \"" << words
                          << "\", is not reported in its order, seed " << seed;
            break;
        }
        ++reported.moves;
        reported.causes.insert(MoneyCauseName(told.moves[i].cause));
        reported.loans += told.lent[i] > 0 ? 1 : 0;
        MoneyMove const& move = told.moves[i];
        bool const everyonePays = move.cause == MoneyCause::WeddingGift || move.cause == MoneyCause::BabyGift
            || move.cause == MoneyCause::DayCare;
        bool const firstLeg = i == 0 || told.moves[i - 1].cause != move.cause;
        if (everyonePays && firstLeg && move.payee->isComputer()) {
            ++reported.gifts;
            std::string const before = line > 0 ? lines[line - 1] : "";
            EXPECT_NE(before.find(CauseOfEveryonePaying(move)), std::string::npos)
                << "\"" << words << "\" follows \"" << before << "\", seed " << seed;
        }
        if (move.cause != MoneyCause::Lawsuit)
            continue;
        ++reported.lawsuits;
        std::string const damages =
            LocaliseRuleMessage({{"S_SUE_DAMAGES", {GameUtil::getMoneyString(told.moves[i].amount)}}});
        EXPECT_TRUE(line > 0 && lines[line - 1].find(damages) != std::string::npos)
            << "\"" << words << "\" follows \"" << (line > 0 ? lines[line - 1] : "") << "\", seed " << seed;
    }
    skip.Clear();
    GameScreens::Install(nullptr);
    return reported;
}

} // namespace

TEST(SkipReportLines, EveryAmountOfTheSkippedTurnsIsReportedAfterItsCause)
{
    Reported all;
    for (auto const& [players, seed] : {std::pair{3, 8u}, std::pair{5, 13u}, std::pair{6, 17u}}) {
        SCOPED_TRACE(std::to_string(players) + " players");
        Reported const reported = PlaySkipped(players, seed);
        EXPECT_GT(reported.moves, 50);
        all.moves += reported.moves;
        all.loans += reported.loans;
        all.lawsuits += reported.lawsuits;
        all.gifts += reported.gifts;
        all.causes.insert(reported.causes.begin(), reported.causes.end());
    }
    // The games bring the moves the report once left out.
    EXPECT_GT(all.loans, 0);
    EXPECT_GT(all.lawsuits, 0);
    EXPECT_GT(all.gifts, 0);
    for (char const* cause : {"taxes", "space payment", "college fee", "investment purchase", "investment prize"})
        EXPECT_TRUE(all.causes.count(cause)) << cause;
}
