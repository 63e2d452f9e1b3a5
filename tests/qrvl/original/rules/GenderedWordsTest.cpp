// Words that speak of a player agree with the player's gender: the question
// put to a person holding a collect card says "she" or "he" of the computer
// that collected, as the person's language writes it.
#include "RulesFixture.h"

#include "qrvl/original/framework/GameUtil.h"
#include "qrvl/original/framework/RuleText.h"
#include "qrvl/original/game/HeadlessGame.h"
#include "qrvl/original/phone/text/CLocalise.h"
#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/BoardSpace.h"
#include "qrvl/original/rules/ShareTheWealthCard.h"

#include "norv/base/TextDict.h"
#include "norv/vfs/NativeMount.h"
#include "norv/vfs/Vfs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The headless game's choice screens, keeping the text of every yes/no question.
class QuestionsKept : public InstantChoices {
public:
    void pushYesNo(RuleMessage const& title, RuleMessage const& question, RuleMessage const& extra) override
    {
        questions.push_back(question);
        InstantChoices::pushYesNo(title, question, extra);
    }

    std::vector<RuleMessage> questions;
};

struct GenderedTableParts {
    TestEngine engine;
    RecordingPresenter presenter;
    QuestionsKept screens;
};

// Three computers' seats, the third one a person's, with the game's own texts
// of one language.
class GenderedTable : public GenderedTableParts, public HeadlessGame {
public:
    GenderedTable(char const* textsFile, short language)
        : HeadlessGame(3, 1, presenter, screens)
    {
        Norv::MountNative(Norv::PosixPath(QUORVEL_SOURCE_ROOT "/data/"), "", Norv::VfsMount::FallThrough);
        Norv::g_textDict = new Norv::TextDict;
        loaded = Norv::g_textDict->LoadStrings(textsFile);
        CLocalise::GetLocalise()->SetLanguage(language);
    }
    ~GenderedTable()
    {
        CLocalise::GetLocalise()->SetLanguage(CLocalise::kEnglishUS);
        Norv::g_textDict.Release();
    }

    bool loaded = false;
};

constexpr int kCollectCardHolder = 2;
// A space where the bank pays the one who lands on it.
constexpr int kCollectSpace = 45;

} // namespace

TEST(GenderedWords, TheCollectCardQuestionSaysSheOrHeOfTheComputerThatCollected)
{
    // Seat 0 drives a man's car, seat 1 a woman's.
    struct Case {
        char const* file;
        short language;
        int lander;
        char const* saidOfTheLander; // the words around the pronoun
    } const cases[] = {
        {"texts/french.xml", CLocalise::kFrench, 1, "ce qu'elle a reçu"},
        {"texts/french.xml", CLocalise::kFrench, 0, "ce qu'il a reçu"},
        {"texts/spanish.xml", CLocalise::kSpanish, 1, "lo que ha recibido ella?"},
        {"texts/spanish.xml", CLocalise::kSpanish, 0, "lo que ha recibido él?"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ", seat " + std::to_string(c.lander));
        GenderedTable game(c.file, c.language);
        ASSERT_TRUE(game.loaded);
        ASSERT_EQ(game.players[c.lander].isFemale(), c.lander == 1);
        game.makeHuman(kCollectCardHolder);
        game.players[kCollectCardHolder].addShareTheWealth(
            ShareTheWealthCard::create(ShareTheWealthCard::kShareCollect));
        game.screens.yesNo = 1; // the card is kept
        for (int seat = 0; seat < game.count; ++seat)
            game.putCar(seat, 0);
        game.putCar(c.lander, kCollectSpace - 1);
        game.spinAndRun(c.lander, 1);

        ASSERT_EQ(game.screens.questions.size(), 1u);
        std::string const question = LocaliseRuleMessage(game.screens.questions[0]);
        int const collected = game.board->getSpace(kCollectSpace)->value;
        EXPECT_EQ(question.rfind(std::string(game.players[c.lander].getName()), 0), 0u) << question;
        EXPECT_NE(question.find(GameUtil::getMoneyString(collected)), std::string::npos) << question;
        EXPECT_NE(question.find(c.saidOfTheLander), std::string::npos) << question;
        EXPECT_TRUE(game.faults().empty());
    }
}
