// A pass-and-play hand-over names the next person's turn once, waits for
// them to say they are ready (a click, the space bar or Return), and keeps
// its message or a notice over a pause.
#include "InGameFixture.h"

#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/game/ModeGame.h"

#include "norv/base/KeyCode.h"

#include <string>

namespace {

// The tests' texts are their ids.
bool EndsWith(std::string const& message, char const* id)
{
    std::string const tail = id;
    return message.size() >= tail.size() && message.compare(message.size() - tail.size(), tail.size(), tail) == 0;
}

bool IsHandOver(std::string const& message)
{
    return EndsWith(message, "S_IT_IS_NOW");
}

// A turn's announcement: to spin, to lose the turn, or to spin for the others once retired.
bool IsAnnouncement(std::string const& message)
{
    return EndsWith(message, "S_PLY_TRN") || EndsWith(message, "S_PLY_LOSETURN") || EndsWith(message, "S_PLY_RET_SPN");
}

// Sixty seconds of the game's clock: far past any timed step.
constexpr int kLeftAloneTicks = 600;

class HandOverTest : public InGameTest {
protected:
    void SetUp() override
    {
        InGameTest::SetUp();
        UseScreens(new ThreePeople);
        StartProgram(21);
        ASSERT_NE(Launch(QuorvelEngine::GameModePassAndPlay, false), nullptr);
    }

    void Press(int id)
    {
        CGuiFrameTouchButton button(id);
        engine->onButtonSelected(&button);
    }

    // Plays until the game waits in the state after the first round; false
    // when it never does.
    bool PlayUntilPastTheFirstRound(int state)
    {
        for (int i = 0; i < kMaxTicks; ++i) {
            ModeGame* game = Game();
            if (game && !game->isFirstRound() && game->getCurrState() == state)
                return true;
            if (!Play())
                return false;
        }
        return false;
    }
};

// A pass-and-play game is kept only once its order of play is decided:
// before, the pause menu's quit question says the set-up will be lost.
TEST_F(HandOverTest, BeforeTheOrderOfPlayLeavingKeepsNothing)
{
    for (int i = 0;
         i < kMaxTicks && !(Game() && Game()->isSpinningForFirst() && Game()->getCurrState() == ModeGame::Wheel); ++i)
        ASSERT_TRUE(Play());
    ASSERT_NE(Game(), nullptr);
    EXPECT_FALSE(Game()->leavingKeepsTheGame());
    ASSERT_TRUE(PlayUntilPastTheFirstRound(ModeGame::HandOver));
    EXPECT_TRUE(Game()->leavingKeepsTheGame());
}

// Every hand-over after the first round is followed by one announcement
// before the next: the next person was once announced twice at one clock,
// and a lost turn's popup shown twice.
TEST_F(HandOverTest, EachHandOverAnnouncesTheNextPersonOnce)
{
    int handOvers = 0;
    int announced = -1;
    size_t seen = 0;
    for (int i = 0; i < kMaxTicks && Play(); ++i) {
        ModeGame* game = Game();
        for (; seen < hud->messages.size(); ++seen) {
            std::string const& message = hud->messages[seen];
            if (IsHandOver(message)) {
                if (announced >= 0) {
                    EXPECT_EQ(announced, 1) << "hand-over " << handOvers << " before message " << seen;
                }
                // The first round's turns are announced again once the way is chosen.
                announced = game && !game->isFirstRound() ? 0 : -1;
                ++handOvers;
            } else if (announced >= 0 && IsAnnouncement(message)) {
                ++announced;
            }
        }
    }
    EXPECT_EQ(Game(), nullptr) << "the game never ended";
    EXPECT_GT(handOvers, 20);
}

// The hand-over's message asks for a click when the person is ready: it
// stays until the next-event key, however long that takes.
TEST_F(HandOverTest, TheHandOverWaitsForTheNextPersonsKey)
{
    ASSERT_TRUE(PlayUntilPastTheFirstRound(ModeGame::HandOver));
    ModeGame* game = Game();
    for (int i = 0; i < kLeftAloneTicks; ++i)
        Tick();
    ASSERT_EQ(Game(), game);
    EXPECT_EQ(game->getCurrState(), ModeGame::HandOver);
    EXPECT_TRUE(game->isHandOverPending());
    ASSERT_FALSE(hud->messages.empty());
    EXPECT_TRUE(IsHandOver(hud->messages.back())) << hud->messages.back();

    Press(ModeGame::kButtonNextEvent);
    Tick();
    EXPECT_FALSE(game->isHandOverPending());
    EXPECT_NE(game->getCurrState(), ModeGame::HandOver);
}

// The space bar and Return answer the hand-over and a notice as the
// next-event key does.
TEST_F(HandOverTest, SpaceAndReturnAnswerTheHandOverAndTheNotice)
{
    struct Case {
        int state;
        Norv::KeyCode key;
    };
    for (Case const c : {Case{ModeGame::HandOver, Norv::KEY_SPACE}, Case{ModeGame::HandOver, Norv::KEY_SELECT},
                         Case{ModeGame::ShowEvents, Norv::KEY_SPACE}, Case{ModeGame::ShowEvents, Norv::KEY_SELECT}}) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " key " + std::to_string(c.key));
        ASSERT_TRUE(PlayUntilPastTheFirstRound(c.state));
        ModeGame* game = Game();
        engine->onKeyPressed(c.key);
        Tick();
        ASSERT_EQ(Game(), game);
        EXPECT_NE(game->getCurrState(), c.state);
    }
}

// A notice waits for its player to read it, in words the bar reads again
// in a language chosen meanwhile: its texts by id, its subject by name.
TEST_F(HandOverTest, ANoticeIsShownInWordsByTextId)
{
    ASSERT_TRUE(PlayUntilPastTheFirstRound(ModeGame::ShowEvents));
    RuleMessage const& notice = hud->lastWords;
    ASSERT_GE(notice.size(), 2u) << hud->messages.back();
    EXPECT_TRUE(notice[0].id.empty()) << "the subject's name";
    EXPECT_EQ(notice[1].id.rfind("S_", 0), 0u) << hud->messages.back();
}

// Pausing and going back over the hand-over or a notice leaves it waiting,
// shown again on the HUD bar: the notice was once thrown away and the turn
// started.
TEST_F(HandOverTest, APauseKeepsTheHandOverAndTheNoticeWaiting)
{
    for (int const state : {ModeGame::HandOver, ModeGame::ShowEvents}) {
        SCOPED_TRACE("state " + std::to_string(state));
        ASSERT_TRUE(PlayUntilPastTheFirstRound(state));
        ModeGame* game = Game();
        std::string const waiting = hud->messages.back();
        Press(ModeGame::kButtonPause);
        for (int i = 0; i < 10; ++i)
            Tick();
        ASSERT_EQ(Game(), game) << "the pause never went back to the game";
        EXPECT_EQ(game->getCurrState(), state);
        EXPECT_EQ(hud->messages.back(), waiting);
        // Past it, so that the next round of the loop finds the next one.
        Press(ModeGame::kButtonNextEvent);
        Tick();
    }
}

} // namespace
