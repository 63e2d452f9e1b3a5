// The turn machine's saved game: the states it is saved in, its body as the
// in-game mode and the headless game write it, and the turn a continued game
// goes on with.
#include "qrvl/original/game/TurnMachine.h"

#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/game/SavedGameBody.h"
#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/QuorvelCard.h"

#include <algorithm>

bool TurnMachine::IsSavedState(int state)
{
    // The states a save is asked for in (saveGame's callers: a move played
    // or about to spin again, a turn passed or started, the first career, a
    // person back from skipped turns) as savedState names them. The set-up,
    // the tutorials before the order of play, the end, a cancelled choice,
    // the notices between turns and the moments inside a choice are never
    // saved: a game continued in them could not go on, or would deal its
    // choice again. A person's look round is saved as the wheel it looks
    // from. A number that names no state is none of these.
    switch (state) {
    case Spinning:
    case ChooseRoute:
    case MoveDone:
    case LostJob:
    case ComputerSpin:
    case ComputerCollege:
    case ComputerInvest:
    case LoseTurn:
    case HandOver:
    case Wheel:
    case CollegeRoute:
    case WeddingGifts:
    case Pension:
    case FirstActionTutorial:
    case SkipReport:
    case TurnStart: return true;
    default: return false;
    }
}

int TurnMachine::savedState() const
{
    // Continued from the end of its spin, the move goes on from the board at
    // rest as its end decides (another spin, or the turn passes): what the
    // board was still showing of it is skipped. The first round's road
    // waits for the board at rest in its own state.
    if (playedMoveKept && (state == MoveDone || state == WeddingGifts || state == AfterCareer))
        return Spinning;
    return WithoutView(state);
}

void TurnMachine::writeSavedGame(FGDataWriter* writer, SavedPiles const& piles, int humanIndex)
{
    SavedTurn turn;
    turn.currentPlayer = currentPlayer;
    turn.firstRound = firstRound;
    std::copy(investmentOwners, investmentOwners + kInvestments, turn.investmentOwners);
    turn.numPlayers = numPlayers;
    turn.state = savedState();
    turn.spinningForFirst = spinningForFirst;
    turn.roller = roller;
    turn.humanIndex = humanIndex;
    SavedGameBody::WriteHead(writer, turn, piles);
    for (int i = 0; i < numPlayers; ++i)
        players[i]->save(writer);
    table.board->save(writer);
    SavedGameBody::WriteTail(writer, turn);
    if (passAndPlay)
        writer->writeBoolean(handOverPending);
}

bool TurnMachine::readSavedTail(FGDataReader* reader, SavedTurn& turn)
{
    bool const read = SavedGameBody::ReadTail(reader, turn, TurnStart);
    if (passAndPlay)
        handOverPending = reader->readBoolean();
    if (!read || reader->hasError())
        return false;
    // A save that names a look round (one an earlier build may have written)
    // goes on at the wheel, as the game saves it now.
    turn.state = WithoutView(turn.state);
    // Bytes past the last field are no part of a game this version wrote.
    if (reader->getRemaining() != 0) {
        reportFatal("saved game: bytes after its last field");
        return false;
    }
    SavedPiles const piles{table.careers, table.collegeCareers, table.board->getTilePile(), table.shareTheWealth};
    std::string const why =
        SavedGameBody::Contradiction(turn, players, piles, table.board->getReserveTiles(), passAndPlay);
    if (!why.empty()) {
        reportFatal(why.c_str());
        return false;
    }
    SavedGameBody::ReturnMissingCareers(turn, players, piles);
    return true;
}

bool TurnMachine::resumeSaved(SavedTurn const& turn)
{
    currentPlayer = turn.currentPlayer;
    firstRound = turn.firstRound;
    std::copy(turn.investmentOwners, turn.investmentOwners + kInvestments, investmentOwners);
    state = turn.state;
    spinningForFirst = turn.spinningForFirst;
    if (spinningForFirst)
        table.board->setNumPlayers(0);
    roller = turn.roller;
    table.board->setHumanIndex(turn.humanIndex);
    table.board->setCurrPlayer(currentPlayer);
    switch (state) {
    case MoveDone:
    // Saved once the turn had passed on: the lost turn, the lost job, the
    // pension or the wedding gifts were the last player's, and going on in
    // their state would skip the turn of the player now current (or take
    // that player's job).
    case LoseTurn:
    case LostJob:
    case Pension:
    case WeddingGifts:
    // A computer's spin after its first career: the spin itself is not saved.
    case ComputerSpin: announceCurrPlayer(false); return true;
    case TurnStart:
        announceCurrPlayer(false);
        setCurrState(TurnStart);
        return true;
    case Wheel:
        if (passAndPlay)
            announceCurrPlayer(false);
        return passAndPlay;
    default: return false;
    }
}
