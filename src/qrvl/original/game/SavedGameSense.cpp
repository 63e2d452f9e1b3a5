// Whether the fields of a saved game, each read within its range, agree with
// each other as the game writes them: a game the reader accepts is one the
// game can play on. Each refusal names the seat and the value it found.
#include "qrvl/original/game/SavedGameBody.h"

#include "qrvl/original/game/TurnMachine.h"
#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/CardPile.h"
#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/PlayerEnums.h"
#include "qrvl/original/rules/QuorvelCard.h"
#include "qrvl/original/rules/QuorvelCardPile.h"

#include <map>
#include <string>

namespace SavedGameBody {

namespace {

// A single game is one person alone or against up to five computers; pass
// and play is two to six people, no computer among them.
constexpr int kFewestPassAndPlayPlayers = 2;

std::string Seat(int seat)
{
    return "seat " + std::to_string(seat);
}

// Before the order of play a player holds only the starting cash and the
// Share the Wealth cards of the set-up: no career, college, house, tile,
// family, loan, raise or investment, and a car not yet on the road.
bool AtTheStart(Player const& player)
{
    return !player.getCareer() && !player.getHouse() && !player.isRetired() && player.getBoardSpaceIdx() == -1
        && player.getNextSeat() == 1 && player.getLoans() == 0 && player.getRaise() == 0
        && player.getCash() == Player::kStartingCash && !player.isCollege() && !player.getQuorvelCards()
        && player.getInvestment() == -1;
}

std::string TurnContradiction(SavedTurn const& turn, Player* const* players, bool passAndPlay)
{
    if (!TurnMachine::IsSavedState(turn.state))
        return "a state the game is never saved in: " + std::to_string(turn.state);
    // Only a single game keeps its set-up before the order of play is
    // decided, at the wheel of the first seat: the numbers spun for first
    // are spun again from there.
    if (!turn.spinningForFirst)
        return {};
    if (passAndPlay || turn.state != TurnMachine::Wheel || turn.roller != 0 || !turn.firstRound)
        return "a set-up kept where the game keeps none: state " + std::to_string(turn.state) + ", roller "
            + std::to_string(turn.roller) + (turn.firstRound ? ", first round" : ", past the first round");
    for (int seat = 0; seat < turn.numPlayers; ++seat)
        if (!AtTheStart(*players[seat]))
            return "a set-up kept with " + Seat(seat) + " under way";
    for (int number = 0; number < TurnRules::kInvestments; ++number)
        if (turn.investmentOwners[number] != TurnRules::kNoOwner)
            return "a set-up kept with investment " + std::to_string(number) + " owned";
    return {};
}

// Who plays, as the set-up of each kind of game seats them.
std::string PlayersContradiction(SavedTurn const& turn, Player* const* players, bool passAndPlay)
{
    if (passAndPlay && turn.numPlayers < kFewestPassAndPlayPlayers)
        return std::to_string(turn.numPlayers) + " seat taken where pass and play seats "
            + std::to_string(kFewestPassAndPlayPlayers) + " to " + std::to_string(Board::kMaxPlayers);
    for (int seat = 0; seat < turn.numPlayers; ++seat) {
        bool const person = !players[seat]->isComputer();
        if (passAndPlay && !person)
            return "a computer in " + Seat(seat) + " of pass and play";
        if (!passAndPlay && person != (seat == turn.humanIndex))
            return std::string(person ? "a person" : "a computer") + " in " + Seat(seat) + " with the person in "
                + Seat(turn.humanIndex);
    }
    return {};
}

// Each colour, character, career and house belongs to one player at most,
// a career held is in no pile, and no career is piled twice.
std::string SharedContradiction(SavedTurn const& turn, Player* const* players, SavedPiles const& piles)
{
    std::map<int, int> colours, characters, careers, houses;
    auto const twice = [&](std::map<int, int>& taken, int id, int seat, char const* what) -> std::string {
        auto const [held, first] = taken.emplace(id, seat);
        if (first)
            return {};
        return Seat(held->second) + " and " + Seat(seat) + " share " + what + " " + std::to_string(id);
    };
    std::string why;
    for (int seat = 0; why.empty() && seat < turn.numPlayers; ++seat) {
        Player const& player = *players[seat];
        why = twice(colours, player.getColor(), seat, "colour");
        if (why.empty())
            why = twice(characters, player.getCharacter(), seat, "character");
        if (why.empty() && player.getCareer())
            why = twice(careers, player.getCareer()->id, seat, "career");
        if (why.empty() && player.getHouse())
            why = twice(houses, player.getHouse()->id, seat, "house");
    }
    if (!why.empty())
        return why;
    std::map<int, int> piled;
    for (CardPile const* pile : {piles.careers, piles.collegeCareers})
        for (Card const* card = pile->getCards(); card; card = card->next) {
            if (auto const held = careers.find(card->id); held != careers.end())
                return "career " + std::to_string(card->id) + " held in " + Seat(held->second) + " and piled";
            if (++piled[card->id] > 1)
                return "career " + std::to_string(card->id) + " piled twice";
        }
    return {};
}

// An investment number is owned by the colour of the player holding it,
// and a player's number is owned by their colour.
std::string InvestmentContradiction(SavedTurn const& turn, Player* const* players)
{
    for (int seat = 0; seat < turn.numPlayers; ++seat) {
        Player const& player = *players[seat];
        int const number = player.getInvestment();
        if (number != -1 && turn.investmentOwners[number] != player.getColor())
            return Seat(seat) + " holds investment " + std::to_string(number) + " owned by colour "
                + std::to_string(turn.investmentOwners[number]);
    }
    for (int number = 0; number < TurnRules::kInvestments; ++number) {
        int const owner = turn.investmentOwners[number];
        if (owner == TurnRules::kNoOwner)
            continue;
        bool held = false;
        for (int seat = 0; seat < turn.numPlayers; ++seat)
            held = held || (players[seat]->getColor() == owner && players[seat]->getInvestment() == number);
        if (!held)
            return "investment " + std::to_string(number) + " owned by colour " + std::to_string(owner)
                + ", which holds no such number";
    }
    return {};
}

int CountTiles(Card const* tile, std::map<int, int>& counted)
{
    int count = 0;
    for (; tile; tile = tile->next, ++count)
        ++counted[static_cast<QuorvelCard const*>(tile)->value];
    return count;
}

// The tiles in the pile, on the board in reserve and in the players' hands
// are the game's tiles: as many of each value as the game has.
std::string TileContradiction(SavedTurn const& turn, Player* const* players, CardPile const& tilePile,
                              Card const* reserveTiles)
{
    std::map<int, int> counted;
    int count = CountTiles(tilePile.getCards(), counted) + CountTiles(reserveTiles, counted);
    for (int seat = 0; seat < turn.numPlayers; ++seat)
        count += CountTiles(players[seat]->getQuorvelCards(), counted);
    for (auto const& [value, copies] : counted)
        if (copies > QuorvelCardPile::Copies(value))
            return std::to_string(copies) + " tiles of " + std::to_string(value) + " where the game has "
                + std::to_string(QuorvelCardPile::Copies(value));
    // No value above its copies: as many in all is every value's copies.
    if (count != QuorvelCardPile::kFullCount)
        return std::to_string(count) + " tiles where the game has " + std::to_string(QuorvelCardPile::kFullCount);
    return {};
}

} // namespace

std::string Contradiction(SavedTurn const& turn, Player* const* players, SavedPiles const& piles,
                          Card const* reserveTiles, bool passAndPlay)
{
    std::string why = TurnContradiction(turn, players, passAndPlay);
    if (why.empty())
        why = PlayersContradiction(turn, players, passAndPlay);
    if (why.empty())
        why = SharedContradiction(turn, players, piles);
    if (why.empty())
        why = InvestmentContradiction(turn, players);
    if (why.empty())
        why = TileContradiction(turn, players, *piles.tiles, reserveTiles);
    return why.empty() ? why : "saved game: " + why;
}

} // namespace SavedGameBody
