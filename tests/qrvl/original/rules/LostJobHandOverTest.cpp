// In pass and play, the person who lost their job takes a new career, and
// then the device waits to be handed over to the next person: the next
// turn once started at once, the wheel live while the last person was
// still at the mouse.
#include "RulesFixture.h"

#include "qrvl/original/game/TurnMachine.h"
#include "qrvl/original/rules/BoardSpace.h"

#include <gtest/gtest.h>

TEST(LostJobHandOver, TheNextPersonTakesTheDeviceOverAfterTheNewCareer)
{
    RulesFixture game(2);
    game.makePassAndPlay();
    game.startGame();
    // The first round: each person chooses a way and moves.
    game.playTurns(2);
    TurnMachine& turn = game.turn();
    ASSERT_FALSE(turn.isFirstRound());
    ASSERT_EQ(turn.getCurrentPlayerIndex(), 0);
    ASSERT_EQ(game.board->getSpace(RulesFixture::kLostJobSpace)->type, BoardSpace::LJ);
    game.putCar(0, RulesFixture::kLostJobSpace - 1);
    game.board->setForcedStepCount(1);
    CareerCard const* const lost = game.players[0].getCareer();

    game.playTurn(0);
    EXPECT_NE(game.players[0].getCareer(), lost) << "no new career";
    EXPECT_EQ(turn.getCurrentPlayerIndex(), 1);
    EXPECT_EQ(turn.getCurrState(), TurnMachine::HandOver);
    EXPECT_TRUE(turn.isHandOverPending());
}
