// The turn a headless game would save now, for a test to change before it
// writes the body: whose turn, the first round, the investments' owners and
// the state, of a game of `seats`.
#pragma once

#include "qrvl/original/game/HeadlessGame.h"
#include "qrvl/original/game/SavedGameBody.h"
#include "qrvl/original/game/TurnMachine.h"
#include "qrvl/original/rules/TurnRules.h"

inline SavedTurn SavedTurnOf(HeadlessGame& game, int seats)
{
    TurnMachine& machine = game.turn();
    SavedTurn turn;
    turn.currentPlayer = machine.getCurrentPlayerIndex();
    turn.firstRound = machine.isFirstRound();
    for (int i = 0; i < TurnRules::kInvestments; ++i)
        turn.investmentOwners[i] = machine.getInvestmentOwner(i);
    turn.numPlayers = seats;
    turn.state = game.savedState();
    return turn;
}
