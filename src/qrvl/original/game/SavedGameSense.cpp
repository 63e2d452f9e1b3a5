// Whether the fields of a saved game, each read within its range, agree with
// each other as the game writes them: a game the reader accepts is one the
// game can play on.
#include "qrvl/original/game/SavedGameBody.h"

#include "qrvl/original/game/TurnMachine.h"
#include "qrvl/original/rules/CardPile.h"
#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/PlayerEnums.h"
#include "qrvl/original/rules/QuorvelCard.h"
#include "qrvl/original/rules/QuorvelCardPile.h"

#include <map>

namespace SavedGameBody {

namespace {

char const* TurnContradiction(SavedTurn const& turn, bool passAndPlay)
{
    if (!TurnMachine::IsSavedState(turn.state))
        return "saved game: a state the game is never saved in";
    // Only a single game keeps its set-up before the order of play is
    // decided, at the wheel of the first seat: the numbers spun for first
    // are spun again from there.
    if (!turn.spinningForFirst)
        return nullptr;
    if (passAndPlay || turn.state != TurnMachine::Wheel || turn.roller != 0 || !turn.firstRound)
        return "saved game: a set-up kept where the game keeps none";
    return nullptr;
}

// The driver, then a spouse and the children from the next seat on: every
// seat before the next free one is taken, every seat after it empty.
bool SeatsInOrder(Player const& player)
{
    int const* seats = player.getCarOccupants();
    int const next = player.getNextSeat();
    for (int seat = 0; seat < Player::kSeats; ++seat)
        if ((seat < next) != (seats[seat] != -1))
            return false;
    return true;
}

char const* PlayerContradiction(Player const& player)
{
    if (!SeatsInOrder(player))
        return "saved game: a car's seats out of order";
    if (player.getHome() != -1 && !player.isRetired())
        return "saved game: a home of retirement before retiring";
    return nullptr;
}

// Each colour, career and house belongs to one player at most, and each
// investment number owned is held by the player of its colour.
char const* SharedContradiction(SavedTurn const& turn, Player* const* players)
{
    bool colourTaken[ColourEnums::kColours] = {};
    bool careerTaken[CareerCard::kCount] = {};
    bool houseTaken[HouseCard::kCount] = {};
    for (int seat = 0; seat < turn.numPlayers; ++seat) {
        Player const& player = *players[seat];
        bool& colour = colourTaken[player.getColor()];
        if (colour)
            return "saved game: two players of one colour";
        colour = true;
        if (CareerCard const* career = player.getCareer()) {
            if (careerTaken[career->id])
                return "saved game: two players in one career";
            careerTaken[career->id] = true;
        }
        if (HouseCard const* house = player.getHouse()) {
            if (houseTaken[house->id])
                return "saved game: two players in one house";
            houseTaken[house->id] = true;
        }
    }
    for (int number = 0; number < TurnRules::kInvestments; ++number) {
        int const owner = turn.investmentOwners[number];
        if (owner == TurnRules::kNoOwner)
            continue;
        bool held = false;
        for (int seat = 0; seat < turn.numPlayers; ++seat)
            held = held || (players[seat]->getColor() == owner && players[seat]->getInvestment() == number);
        if (!held)
            return "saved game: an investment owned by no player holding it";
    }
    return nullptr;
}

// The tiles in the pile and in the players' hands are the game's tiles:
// never more of a value than the game has.
char const* TileContradiction(SavedTurn const& turn, Player* const* players, CardPile const& tilePile)
{
    std::map<int, int> counted;
    for (Card const* tile = tilePile.getCards(); tile; tile = tile->next)
        ++counted[static_cast<QuorvelCard const*>(tile)->value];
    for (int seat = 0; seat < turn.numPlayers; ++seat)
        for (Card const* tile = players[seat]->getQuorvelCards(); tile; tile = tile->next)
            ++counted[static_cast<QuorvelCard const*>(tile)->value];
    for (auto const& [value, count] : counted)
        if (count > QuorvelCardPile::Copies(value))
            return "saved game: more tiles than the game has";
    return nullptr;
}

} // namespace

char const* Contradiction(SavedTurn const& turn, Player* const* players, CardPile const& tilePile, bool passAndPlay)
{
    char const* why = TurnContradiction(turn, passAndPlay);
    for (int seat = 0; !why && seat < turn.numPlayers; ++seat)
        why = PlayerContradiction(*players[seat]);
    if (!why)
        why = SharedContradiction(turn, players);
    if (!why)
        why = TileContradiction(turn, players, tilePile);
    return why;
}

} // namespace SavedGameBody
