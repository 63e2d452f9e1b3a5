// The saved form of a player inside a saved game.
#include "qrvl/original/rules/Player.h"

#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/Car.h"
#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/rules/Event.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/PlayerEnums.h"
#include "qrvl/original/rules/PlayerJournal.h"
#include "qrvl/original/rules/PlayerName.h"
#include "qrvl/original/rules/QuorvelCard.h"
#include "qrvl/original/rules/QuorvelCardPile.h"
#include "qrvl/original/rules/RulesEngine.h"
#include "qrvl/original/rules/SaveGame.h"
#include "qrvl/original/rules/ShareTheWealthCard.h"
#include "qrvl/original/rules/TurnRules.h"

#include <memory>

namespace {

// Limits of a sound record: a game holds 21 Share the Wealth cards and 25
// tiles; queued notices are bounded by what a long game can produce.
constexpr int kMaxShareCards = 21;
constexpr int kMaxTiles = 25;
constexpr int kMaxEvents = 4096;
// The worths a retirement can give within the bounds on cash and loans: every
// loan against no cash, or the most cash with children and a house beside it.
constexpr int kLeastWorth = -TurnRules::kWorthPerLoan * Player::kMostLoans;
// Comes to 2,000,000,000, which still fits a 32-bit int.
constexpr int kMostWorth = 2 * Player::kMostMoney;

// Both ends are inside, so a check on ids that start at zero passes the count less one as `high`.
bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

// The record has no field tags or lengths: the order of these writes is the format, and a field
// added, dropped or moved here shifts everything that load reads after it. It cannot be const,
// because it refreshes boardSpace on the way.
void Player::save(FGDataWriter* writer)
{
    writer->writeUTF(name);
    writer->writeInt(character);
    writer->writeInt(colour);
    writer->writeInt(passNPlayId);
    // -1 stands for no career, as 0 is a card's id; loadCareers turns it back into null.
    writer->writeInt(career ? career->id : -1);
    // Where older builds kept a career given up until the next lost job: a
    // career given up now goes back to its pile at once, and none is held aside.
    writer->writeInt(-1);
    // The list keeps no count of its own, so it is walked once to count and again to write: the
    // reader needs the number first.
    int shareCount = 0;
    for (Card* card = shareCards; card; card = card->next)
        ++shareCount;
    writer->writeInt(shareCount);
    for (Card* card = shareCards; card; card = card->next)
        writer->writeInt(card->id);
    writer->writeInt(cash);
    writer->writeInt(loans);
    writer->writeInt(raise);
    writer->writeBoolean(college);
    // Unlike the Share the Wealth cards, the tiles are not counted here. tileCount must match the
    // length of the list, or loadTiles stops at the wrong place and the sections after it read the
    // wrong fields.
    writer->writeInt(tileCount);
    for (Card* tile = tiles; tile; tile = tile->next)
        writer->writeInt(static_cast<QuorvelCard*>(tile)->value);
    writer->writeInt(house ? house->id : -1);
    for (int seat : seats)
        writer->writeInt(seat);
    writer->writeInt(nextSeat);
    writer->writeBoolean(computer);
    writer->writeBoolean(secondFlag);
    writer->writeInt(investment);
    writer->writeBoolean(retired);
    writer->writeInt(home);
    writer->writeBoolean(loseNextTurn);
    writer->writeBoolean(prepared);
    Board* board = Board::GetBoard();
    // The car decides the space, whatever boardSpace held before; without a board, a car or a
    // placed car it becomes -1. A loaded player whose car has not been placed yet would therefore
    // lose the space if saved again.
    boardSpace = (board && car && car->isPlaced()) ? board->getSpaceIndex(car->GetCurrentSpace()) : -1;
    writer->writeInt(boardSpace);
    // A reserved byte, which loadFlags reads and drops; it has to stay for the fields after it to
    // line up.
    writer->writeByte(0);
    int eventCount = 0;
    for (Event* event = eventHead; event; event = event->next)
        ++eventCount;
    writer->writeInt(eventCount);
    for (Event* event = eventHead; event; event = event->next)
        event->save(writer);
    if (journal) {
        journal->save(writer);
    } else {
        writer->writeInt(0); // a player without a journal saves an empty one
    }
    // The cast keeps all the bits, and loadJournal casts them back to unsigned.
    writer->writeInt(static_cast<int>(journalFlags));
    writer->writeInt(static_cast<int>(pendingJournalEvent));
    writer->writeBoolean(tapped);
    // Flag and number are both written even without a worth, so the record keeps its shape; the
    // flag tells a worth of 0 from none.
    writer->writeBoolean(retirementWorth.has_value());
    writer->writeInt(retirementWorth.value_or(0));
}

// A section answers with the reason for its refusal, and an empty string means that it accepted
// its fields. Sections write straight into the player, so after a refusal the player is half
// filled until init runs again below.
bool Player::load(FGDataReader* reader, Car* playerCar, int savedVersion, int seat)
{
    // Each section of the record in the order save writes them; the first
    // that cannot be a player's refuses the record.
    using Section = std::string (Player::*)(FGDataReader*);
    static constexpr Section kSections[] = {
        &Player::loadCareers, &Player::loadShareCards, &Player::loadMoney,  &Player::loadTiles,   &Player::loadHouse,
        &Player::loadSeats,   &Player::loadFlags,      &Player::loadEvents, &Player::loadJournal,
    };
    // Runs ahead of the table because it takes the car and calls init, which would wipe what the
    // other sections had read.
    std::string refusal = loadIdentity(reader, playerCar);
    for (Section section : kSections)
        if (refusal.empty())
            refusal = (this->*section)(reader);
    // An older game kept no worth at retirement: the ranking then tells
    // only what it can know.
    if (refusal.empty() && savedVersion >= SaveGame::kVersionWithRetirementWorth)
        refusal = loadRetirementWorth(reader);
    // Values read past the end of the data may still fall within the ranges, so the reader's own
    // error is asked for once every section has passed.
    if (refusal.empty() && reader->hasError())
        refusal = "record cut short";
    if (refusal.empty()) {
        // loadMoney sets cash directly, not through changeCash, so the restored amount is reported
        // here.
        reportCash();
        return true;
    }
    // With 26 tiles in seat 2 the message reads "saved player in seat 2: 26 tiles".
    RulesEngine::get().fatal(("saved player in seat " + std::to_string(seat) + ": " + refusal).c_str());
    // Name, colour and character are usable even after a refused identity, since loadIdentity
    // replaces bad ones before storing them.
    init(colour, name.getNativeString(), 0, true, false, playerCar, character);
    return false;
}

std::string Player::loadIdentity(FGDataReader* reader, Car* playerCar)
{
    FGString savedName = reader->readUTF();
    int const savedCharacter = reader->readInt();
    int const savedColour = reader->readInt();
    // Both index the picture tables, so they are checked before init stores them: characters run
    // from 0 to 9, colours from 0 to 5.
    bool const known =
        inRange(savedCharacter, 0, PlayerEnums::kCharacters - 1) && inRange(savedColour, 0, ColourEnums::kColours - 1);
    bool const named = PlayerName::IsValid(savedName.getNativeString(), savedName.getLength());
    // Called for a bad identity too, with 0 or an empty name in place of what was refused, so that
    // load can call init again with the player's own fields. The computer and second flags given
    // here stand until loadFlags reads the saved ones.
    init(known ? savedColour : 0, named ? savedName.getNativeString() : "", 0, true, false, playerCar,
         known ? savedCharacter : 0);
    if (!known)
        return "character " + std::to_string(savedCharacter) + " or colour " + std::to_string(savedColour) + " unknown";
    if (!named)
        return "the name " + PlayerName::Quoted(savedName.getNativeString(), savedName.getLength())
            + " is none the name page makes";
    // Stored after init, so that nothing init does can undo it.
    passNPlayId = reader->readInt();
    return {};
}

std::string Player::loadCareers(FGDataReader* reader)
{
    int const careerId = reader->readInt();
    // Read to keep the reader in step and checked like the career, but not stored.
    int const previousId = reader->readInt();
    if (!inRange(careerId, -1, CareerCard::kCount - 1) || !inRange(previousId, -1, CareerCard::kCount - 1))
        return "career " + std::to_string(careerId) + " or previous career " + std::to_string(previousId) + " unknown";
    career.reset(careerId == -1 ? nullptr : CareerCard::create(careerId));
    // A career an older build held aside is in no pile: the game's reader
    // puts it back with any other missing one (SavedGameBody::ReturnMissingCareers).
    return {};
}

std::string Player::loadShareCards(FGDataReader* reader)
{
    int const shareCount = reader->readInt();
    if (!inRange(shareCount, 0, kMaxShareCards))
        return std::to_string(shareCount) + " Share the Wealth cards";
    // Points at the pointer to fill next: first the head of the list, then the `next` of the card
    // just added. The cards keep their saved order without a search for the tail. The head is
    // overwritten, so the list must be empty on entry.
    ShareTheWealthCard** link = &shareCards;
    for (int i = 0; i < shareCount; ++i) {
        int const id = reader->readInt();
        ShareTheWealthCard* card = ShareTheWealthCard::create(id);
        if (!card || card->id > ShareTheWealthCard::kSpinFour) {
            // The card is not linked yet, so it has to be freed here; deleting null does nothing.
            // Cards linked earlier stay with the player.
            delete card;
            return "Share the Wealth card " + std::to_string(id) + " unknown";
        }
        *link = card;
        link = reinterpret_cast<ShareTheWealthCard**>(&card->next);
    }
    return {};
}

std::string Player::loadMoney(FGDataReader* reader)
{
    cash = reader->readInt();
    loans = reader->readInt();
    raise = reader->readInt();
    college = reader->readBoolean();
    if (!inRange(cash, 0, kMostMoney))
        return "cash " + std::to_string(cash) + " out of range";
    // kMostLoans is 1,000,000,000 / 20,000, so 50,000 loans pass and 50,001 are refused.
    if (!inRange(loans, 0, kMostLoans))
        return "loans " + std::to_string(loans) + " out of range";
    if (!inRange(raise, 0, kMostMoney))
        return "raise " + std::to_string(raise) + " out of range";
    return {};
}

std::string Player::loadTiles(FGDataReader* reader)
{
    int const savedTiles = reader->readInt();
    if (!inRange(savedTiles, 0, kMaxTiles))
        return std::to_string(savedTiles) + " tiles";
    for (int i = 0; i < savedTiles; ++i) {
        int const value = reader->readInt();
        // Checked before the tile is made, so a refusal leaves nothing to free here.
        if (!QuorvelCardPile::IsTileValue(value))
            return "no tile is worth " + std::to_string(value);
        addQuorvelCard(new QuorvelCard(value));
    }
    return {};
}

std::string Player::loadHouse(FGDataReader* reader)
{
    int const houseId = reader->readInt();
    if (!inRange(houseId, -1, HouseCard::kCount - 1))
        return "house " + std::to_string(houseId) + " unknown";
    house.reset(houseId == -1 ? nullptr : HouseCard::create(houseId));
    return {};
}

std::string Player::loadSeats(FGDataReader* reader)
{
    for (int index = 0; index < kSeats; ++index) {
        int& seat = seats[index];
        seat = reader->readInt();
        // -1 is an empty seat, 0 a male and 1 a female, as in PlayerEnums.
        if (!inRange(seat, -1, 1))
            return "car seat " + std::to_string(index) + " holds " + std::to_string(seat);
    }
    nextSeat = reader->readInt();
    // At least 1, because the driver holds seat 0; kSeats itself is allowed and means a full car.
    // With 3 here, seats 1 and 2 must be taken and 3 to 15 empty, so a 0 in seat 4 is refused.
    if (!inRange(nextSeat, 1, kSeats))
        return "next car seat " + std::to_string(nextSeat);
    // The driver is the character, as the game seats them.
    if (seats[0] != PlayerEnums::sexOfCharacter(character))
        return "driver " + std::to_string(seats[0]) + " for character " + std::to_string(character);
    // Then a spouse and the children: every seat before the next free one
    // is taken, every seat after it empty.
    for (int index = 1; index < kSeats; ++index)
        if ((index < nextSeat) != (seats[index] != -1))
            return "car seat " + std::to_string(index) + " holds " + std::to_string(seats[index])
                + " with the next free seat " + std::to_string(nextSeat);
    return {};
}

std::string Player::loadFlags(FGDataReader* reader)
{
    computer = reader->readBoolean();
    secondFlag = reader->readBoolean();
    investment = reader->readInt();
    retired = reader->readBoolean();
    home = reader->readInt();
    loseNextTurn = reader->readBoolean();
    prepared = reader->readBoolean();
    // Held in a local until every check has passed. Just the index is restored: the car is not
    // placed here.
    int const savedSpace = reader->readInt();
    reader->readByte(); // reserved
    if (!inRange(investment, -1, TurnRules::kInvestments - 1))
        return "investment " + std::to_string(investment) + " out of range";
    if (!inRange(home, -1, 1))
        return "home " + std::to_string(home) + " out of range";
    if (!inRange(savedSpace, -1, Board::kNumSpaces - 1))
        return "space " + std::to_string(savedSpace) + " off the board";
    // Retiring chooses a home; none is chosen before.
    if (retired != (home != -1))
        return std::string(retired ? "retired" : "not retired") + " with home " + std::to_string(home);
    boardSpace = savedSpace;
    return {};
}

std::string Player::loadEvents(FGDataReader* reader)
{
    int const eventCount = reader->readInt();
    // Bounds the loop before anything is allocated, so a damaged count cannot queue notices
    // without end.
    if (!inRange(eventCount, 0, kMaxEvents))
        return std::to_string(eventCount) + " notices";
    for (int i = 0; i < eventCount; ++i) {
        // Owned here until its amount has passed, so a refused notice is freed on return; release
        // then hands it to the player's queue. Saved oldest first and added in that order, the
        // notices keep their sequence.
        auto event = std::make_unique<Event>();
        event->load(reader);
        if (!inRange(event->amount, -kMostMoney, kMostMoney))
            return "a notice of " + std::to_string(event->amount);
        addEvent(event.release());
    }
    return {};
}

std::string Player::loadJournal(FGDataReader* reader)
{
    // Frees the journal the player may already hold before the pointer is replaced.
    delete journal;
    // Takes the name, character and colour that loadIdentity stored, so it cannot run before that
    // section. The player owns the new journal even if reading it fails.
    journal = PlayerJournal::create(name.getNativeString(), character, colour);
    if (!journal->load(reader))
        return "journal unreadable";
    journalFlags = static_cast<unsigned>(reader->readInt());
    pendingJournalEvent = static_cast<unsigned>(reader->readInt());
    tapped = reader->readBoolean();
    return {};
}

std::string Player::loadRetirementWorth(FGDataReader* reader)
{
    bool const known = reader->readBoolean();
    int const worth = reader->readInt();
    // Checked even when the flag says there is none: save writes 0 then, which is in range. The
    // optional is left untouched in that case.
    if (!inRange(worth, kLeastWorth, kMostWorth))
        return "worth at retirement " + std::to_string(worth) + " out of range";
    if (known)
        retirementWorth = worth;
    return {};
}
