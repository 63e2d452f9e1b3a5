// The body of a saved game as the in-game mode writes it after every turn
// and reads it to continue: where the turn stands and the piles, then the
// players and the board, then the in-game mode's own state. The headless
// game writes and reads the same body, so that a game a simulator saves
// continues in the game.
#pragma once

#include "qrvl/original/rules/TurnRules.h"

#include <string>

struct Card;
class CardPile;
class FGDataReader;
class FGDataWriter;
class Player;

struct SavedTurn {
    int currentPlayer = 0;
    bool firstRound = true;
    // Each investment number's owner by colour, or TurnRules::kNoOwner.
    int investmentOwners[TurnRules::kInvestments];
    int numPlayers = 0;
    // The in-game mode's state (ModeGame::State).
    int state = 0;
    bool spinningForFirst = false;
    int roller = 0;
    int humanIndex = 0;
};

// The four piles, in their saved order.
struct SavedPiles {
    CardPile* careers;
    CardPile* collegeCareers;
    CardPile* tiles;
    CardPile* shareTheWealth;
};

namespace SavedGameBody {

// What comes before the players: the turn, the investment owners, the
// piles and the number of players.
void WriteHead(FGDataWriter* writer, const SavedTurn& turn, const SavedPiles& piles);
// False when an investment's owner is no colour, a pile cannot be read or
// the number of players is not 1 to maxPlayers, told with the value found.
bool ReadHead(FGDataReader* reader, SavedTurn& turn, const SavedPiles& piles, int maxPlayers);
// What comes after the board: the in-game mode's state.
void WriteTail(FGDataWriter* writer, const SavedTurn& turn);
// False when the body was cut short or names a state above lastState or a
// seat outside the players, told with the value found.
bool ReadTail(FGDataReader* reader, SavedTurn& turn, int lastState);
// Once every field is read, each within its range: why they cannot be a game
// the game wrote, naming the seat and the value found, or nothing when they
// agree. The turn's state is one the game is saved in; a set-up is kept only
// where a single game keeps it, with every player still at the start; a
// single game seats one person, at the person's seat, alone or against
// computers, and pass and play two to six people; no colour, character,
// career or house is two players', and no career held is also piled or a
// career piled twice; an investment number is owned by the colour of the
// player holding it and the other way round; and the tiles in the pile,
// the board's reserve and the players' hands are the game's 25.
std::string Contradiction(SavedTurn const& turn, Player* const* players, SavedPiles const& piles,
                          Card const* reserveTiles, bool passAndPlay);
// Once the fields agree: every career neither held nor piled goes back to
// its own pile, as a game older builds saved may hold one aside after a
// change of career, or have lost one.
void ReturnMissingCareers(SavedTurn const& turn, Player* const* players, SavedPiles const& piles);

} // namespace SavedGameBody
