// In pass and play the order of play is told message by message before the
// first hand-over: a key during any of them presses on, the hand-over still
// waits for the first person, and their turn follows it to its first spin.
// A key once started the turn from the middle of the order, whose last
// message then asked for a hand-over no key could answer.
#include "InGameFixture.h"

#include "tests/qrvl/support/TurnPresses.h"

#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/game/ModeGame.h"

#include "norv/base/KeyCode.h"

#include <string>

namespace {

// Three people's spins take two messages, and the hand-over's is the third.
constexpr int kOrderOfPlayLinks = 3;

// The tests' texts are their ids.
bool TellsTheOrder(std::string const& message)
{
    return message.find("S_ORDER_") != std::string::npos;
}

bool AsksForTheHandOver(std::string const& message)
{
    return message.find("S_IT_IS_NOW") != std::string::npos;
}

class OrderOfPlayKeysTest : public InGameTest {
protected:
    void SetUp() override
    {
        InGameTest::SetUp();
        UseScreens(new ThreePeople);
    }

    // The order of play's messages shown since the last look, the hand-over's
    // after them counted as the last.
    void CountTheLinks()
    {
        for (; seen < hud->messages.size(); ++seen) {
            std::string const& message = hud->messages[seen];
            if (TellsTheOrder(message))
                ++links;
            else if (links > 0 && links < kOrderOfPlayLinks && AsksForTheHandOver(message))
                links = kOrderOfPlayLinks;
        }
    }

    // Plays the set-up and the spins for first until the order's message
    // `link` is on the HUD bar; false when it never is.
    bool PlayToTheLink(int link)
    {
        for (int i = 0; i < kShortPlayTicks; ++i) {
            Tick();
            CountTheLinks();
            ModeGame* game = Game();
            if (links >= link)
                return links == link && game && game->getCurrState() == ModeGame::HandOver;
            if (game)
                QuorvelTest::PressWhatTheTurnWaitsFor(*engine, *game);
        }
        return false;
    }

    std::size_t seen = 0;
    int links = 0;
};

TEST_F(OrderOfPlayKeysTest, ASpaceDuringAnyMessageOfTheOrderLeadsToTheHandOverAndTheFirstSpin)
{
    for (int link = 1; link <= kOrderOfPlayLinks; ++link) {
        SCOPED_TRACE("space during message " + std::to_string(link));
        seen = hud->messages.size();
        links = 0;
        StartProgram(21);
        ASSERT_NE(Launch(QuorvelEngine::GameModePassAndPlay, false), nullptr);
        ASSERT_TRUE(PlayToTheLink(link));
        ModeGame* game = Game();
        engine->onKeyPressed(Norv::KEY_SPACE);

        // The hand-over is asked for once the order is told, and its key
        // starts the turn: the tap-to-play bar, then the way chosen and the
        // first spin. Nothing asks for the hand-over again meanwhile.
        bool handOverAsked = link == kOrderOfPlayLinks;
        bool turnStarted = false;
        bool spun = false;
        for (int i = 0; i < kShortPlayTicks && !spun; ++i) {
            for (; seen < hud->messages.size(); ++seen) {
                bool const asks = AsksForTheHandOver(hud->messages[seen]);
                EXPECT_FALSE(asks && turnStarted)
                    << "the hand-over asked for again in the turn: " << hud->messages[seen];
                handOverAsked = handOverAsked || asks;
            }
            // A screen over the game (the choice of a way) answers by itself.
            bool const onTop = Game() == game;
            int const state = game->getCurrState();
            if (state == ModeGame::TurnStart && !turnStarted) {
                EXPECT_TRUE(handOverAsked) << "the turn started before the hand-over was asked for";
                EXPECT_FALSE(game->isHandOverPending());
                turnStarted = true;
            }
            spun = state == ModeGame::Spinning;
            if (onTop && state == ModeGame::HandOver && handOverAsked)
                engine->onKeyPressed(Norv::KEY_SPACE);
            else if (onTop && state != ModeGame::HandOver)
                QuorvelTest::PressWhatTheTurnWaitsFor(*engine, *game);
            Tick();
        }
        EXPECT_TRUE(turnStarted) << "no tap-to-play bar";
        EXPECT_TRUE(spun) << "no first spin; state " << game->getCurrState();
        StopProgram();
    }
}

// A pause over the order of play tells its message again when the game
// comes back, and the order goes on to the hand-over: the message once came
// back as one waiting for the next-event key, which then started the turn
// with no hand-over.
TEST_F(OrderOfPlayKeysTest, APauseDuringTheOrderTellsItsMessageAgainAndTheHandOverStillComes)
{
    StartProgram(21);
    ASSERT_NE(Launch(QuorvelEngine::GameModePassAndPlay, false), nullptr);
    ASSERT_TRUE(PlayToTheLink(1));
    ModeGame* game = Game();
    std::string const told = hud->messages.back();
    CGuiFrameTouchButton pause(ModeGame::kButtonPause);
    engine->onButtonSelected(&pause);
    for (int i = 0; i < kShortPlayTicks && Game() != game; ++i)
        Tick();
    ASSERT_EQ(Game(), game) << "the pause never went back to the game";
    EXPECT_EQ(hud->messages.back(), told);
    for (int i = 0; i < kShortPlayTicks && links < kOrderOfPlayLinks; ++i) {
        Tick();
        CountTheLinks();
    }
    EXPECT_EQ(links, kOrderOfPlayLinks);
    EXPECT_EQ(game->getCurrState(), ModeGame::HandOver);
    StopProgram();
}

} // namespace
