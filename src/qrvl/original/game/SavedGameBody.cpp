// The saved game's body around the players and the board.
#include "qrvl/original/game/SavedGameBody.h"

#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/rules/CardPile.h"
#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/RulesEngine.h"

#include <memory>
#include <string>

namespace SavedGameBody {

namespace {

// Writes and reads the parts of a saved game that stand before the players and after the board,
// and completes the career piles afterwards. Each read takes its fields in the order the matching
// write put them, so a change to one needs the same change in the other. ReadHead must run before
// ReadTail on the same SavedTurn, as the tail's seats are checked against the number of players
// from the head. Values out of range go through Refuse, which reports them and gives the false
// that the reader returns.
bool Refuse(std::string const& why)
{
    RulesEngine::get().fatal(("saved game: " + why).c_str());
    return false;
}

} // namespace

void WriteHead(FGDataWriter* writer, const SavedTurn& turn, const SavedPiles& piles)
{
    writer->writeInt(turn.currentPlayer);
    writer->writeBoolean(turn.firstRound);
    for (int owner : turn.investmentOwners)
        writer->writeInt(owner);
    piles.careers->save(writer);
    piles.collegeCareers->save(writer);
    piles.tiles->save(writer);
    piles.shareTheWealth->save(writer);
    writer->writeInt(turn.numPlayers);
}

// Fills the turn as it reads, so after a false the turn holds a mix of read and earlier values.
bool ReadHead(FGDataReader* reader, SavedTurn& turn, const SavedPiles& piles, int maxPlayers)
{
    turn.currentPlayer = reader->readInt();
    turn.firstRound = reader->readBoolean();
    for (int number = 0; number < TurnRules::kInvestments; ++number) {
        int& owner = turn.investmentOwners[number];
        owner = reader->readInt();
        // An owner is a colour in play, or none.
        if (owner < 0 || owner > TurnRules::kNoOwner)
            return Refuse("investment " + std::to_string(number) + " owned by colour " + std::to_string(owner)
                          + ", which is none");
    }
    // The first pile that fails ends the reading, and the piles after it are left unread.
    if (!piles.careers->load(reader) || !piles.collegeCareers->load(reader) || !piles.tiles->load(reader)
        || !piles.shareTheWealth->load(reader))
        return false;
    turn.numPlayers = reader->readInt();
    if (turn.numPlayers < 1 || turn.numPlayers > maxPlayers)
        return Refuse(std::to_string(turn.numPlayers) + " players");
    return true;
}

void WriteTail(FGDataWriter* writer, const SavedTurn& turn)
{
    writer->writeInt(turn.state);
    writer->writeBoolean(turn.spinningForFirst);
    writer->writeInt(turn.roller);
    writer->writeInt(turn.humanIndex);
}

bool ReadTail(FGDataReader* reader, SavedTurn& turn, int lastState)
{
    turn.state = reader->readInt();
    turn.spinningForFirst = reader->readBoolean();
    turn.roller = reader->readInt();
    turn.humanIndex = reader->readInt();
    auto const seat = [&](int value) { return value >= 0 && value < turn.numPlayers; };
    // Checked before the ranges, so that a body that ends early is told as cut short and not as a
    // bad state or seat.
    if (reader->hasError())
        return Refuse("cut short");
    if (turn.state < 0 || turn.state > lastState)
        return Refuse("state " + std::to_string(turn.state) + " unknown");
    // The head reads this seat before the number of players, so it can only be checked once both
    // are known. With 4 players, seats 0 to 3 pass and 4 is refused.
    if (!seat(turn.currentPlayer))
        return Refuse("the turn of seat " + std::to_string(turn.currentPlayer) + " of "
                      + std::to_string(turn.numPlayers));
    // The roller stands one past the last seat once the order of play is decided.
    if (!seat(turn.roller) && turn.roller != turn.numPlayers)
        return Refuse("the spin for first at seat " + std::to_string(turn.roller) + " of "
                      + std::to_string(turn.numPlayers));
    if (!seat(turn.humanIndex))
        return Refuse("the person in seat " + std::to_string(turn.humanIndex) + " of "
                      + std::to_string(turn.numPlayers));
    return true;
}

// Marks each career id held by a player or lying in either pile, then creates a card for each id
// left unmarked. If only career 5 is unmarked, one new card 5 is put back. The ids index the
// array, so they must lie below CareerCard::kCount.
void ReturnMissingCareers(SavedTurn const& turn, Player* const* players, SavedPiles const& piles)
{
    bool found[CareerCard::kCount] = {};
    for (int seat = 0; seat < turn.numPlayers; ++seat)
        if (CareerCard const* career = players[seat]->getCareer())
            found[career->id] = true;
    for (CardPile const* pile : {piles.careers, piles.collegeCareers})
        for (Card const* card = pile->getCards(); card; card = card->next)
            found[card->id] = true;
    // Starts only when both piles have been walked, as PutBackCareer is given those same piles to
    // change.
    for (int id = 0; id < CareerCard::kCount; ++id)
        if (!found[id])
            TurnRules::PutBackCareer(std::unique_ptr<CareerCard>(CareerCard::create(id)), *piles.careers,
                                     *piles.collegeCareers);
}

} // namespace SavedGameBody
