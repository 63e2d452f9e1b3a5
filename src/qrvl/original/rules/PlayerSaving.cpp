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
constexpr int kMostWorth = 2 * Player::kMostMoney;

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

void Player::save(FGDataWriter* writer)
{
    writer->writeUTF(name);
    writer->writeInt(character);
    writer->writeInt(colour);
    writer->writeInt(passNPlayId);
    writer->writeInt(career ? career->id : -1);
    CareerCard const* previous = keptCareer ? career.get() : previousCareer.get();
    writer->writeInt(previous ? previous->id : -1);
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
    boardSpace = (board && car && car->isPlaced()) ? board->getSpaceIndex(car->GetCurrentSpace()) : -1;
    writer->writeInt(boardSpace);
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
    writer->writeInt(static_cast<int>(journalFlags));
    writer->writeInt(static_cast<int>(pendingJournalEvent));
    writer->writeBoolean(tapped);
    writer->writeBoolean(retirementWorth.has_value());
    writer->writeInt(retirementWorth.value_or(0));
}

bool Player::load(FGDataReader* reader, Car* playerCar, int savedVersion)
{
    // Each section of the record in the order save writes them; the first
    // that cannot be a player's refuses the record.
    using Section = char const* (Player::*)(FGDataReader*);
    static constexpr Section kSections[] = {
        &Player::loadCareers, &Player::loadShareCards, &Player::loadMoney,  &Player::loadTiles,   &Player::loadHouse,
        &Player::loadSeats,   &Player::loadFlags,      &Player::loadEvents, &Player::loadJournal,
    };
    char const* refusal = loadIdentity(reader, playerCar);
    for (Section section : kSections)
        if (!refusal)
            refusal = (this->*section)(reader);
    // An older game kept no worth at retirement: the ranking then tells
    // only what it can know.
    if (!refusal && savedVersion >= SaveGame::kVersionWithRetirementWorth)
        refusal = loadRetirementWorth(reader);
    if (!refusal && reader->hasError())
        refusal = "saved player: record cut short";
    if (!refusal) {
        reportCash();
        return true;
    }
    RulesEngine::get().fatal(refusal);
    init(colour, name.getNativeString(), 0, true, false, playerCar, character);
    return false;
}

char const* Player::loadIdentity(FGDataReader* reader, Car* playerCar)
{
    FGString savedName = reader->readUTF();
    int const savedCharacter = reader->readInt();
    int const savedColour = reader->readInt();
    bool const known =
        inRange(savedCharacter, 0, PlayerEnums::kCharacters - 1) && inRange(savedColour, 0, ColourEnums::kColours - 1);
    bool const named = PlayerName::IsValid(savedName.getNativeString(), savedName.getLength());
    init(known ? savedColour : 0, named ? savedName.getNativeString() : "", 0, true, false, playerCar,
         known ? savedCharacter : 0);
    if (!known)
        return "saved player: unknown character or colour";
    if (!named)
        return "saved player: a name the name page cannot make";
    passNPlayId = reader->readInt();
    return nullptr;
}

char const* Player::loadCareers(FGDataReader* reader)
{
    int const careerId = reader->readInt();
    int const previousId = reader->readInt();
    if (!inRange(careerId, -1, CareerCard::kCount - 1) || !inRange(previousId, -1, CareerCard::kCount - 1))
        return "saved player: unknown career";
    career.reset(careerId == -1 ? nullptr : CareerCard::create(careerId));
    previousCareer.reset(previousId == -1 ? nullptr : CareerCard::create(previousId));
    return nullptr;
}

char const* Player::loadShareCards(FGDataReader* reader)
{
    int const shareCount = reader->readInt();
    if (!inRange(shareCount, 0, kMaxShareCards))
        return "saved player: impossible card count";
    ShareTheWealthCard** link = &shareCards;
    for (int i = 0; i < shareCount; ++i) {
        ShareTheWealthCard* card = ShareTheWealthCard::create(reader->readInt());
        if (!card || card->id > ShareTheWealthCard::kSpinFour) {
            delete card;
            return "saved player: unknown Share the Wealth card";
        }
        *link = card;
        link = reinterpret_cast<ShareTheWealthCard**>(&card->next);
    }
    return nullptr;
}

char const* Player::loadMoney(FGDataReader* reader)
{
    cash = reader->readInt();
    loans = reader->readInt();
    raise = reader->readInt();
    college = reader->readBoolean();
    if (!inRange(cash, 0, kMostMoney) || !inRange(loans, 0, kMostLoans) || !inRange(raise, 0, kMostMoney))
        return "saved player: money out of range";
    return nullptr;
}

char const* Player::loadTiles(FGDataReader* reader)
{
    int const savedTiles = reader->readInt();
    if (!inRange(savedTiles, 0, kMaxTiles))
        return "saved player: impossible tile count";
    for (int i = 0; i < savedTiles; ++i) {
        int const value = reader->readInt();
        if (!QuorvelCardPile::IsTileValue(value))
            return "saved player: no tile of that value";
        addQuorvelCard(new QuorvelCard(value));
    }
    return nullptr;
}

char const* Player::loadHouse(FGDataReader* reader)
{
    int const houseId = reader->readInt();
    if (!inRange(houseId, -1, HouseCard::kCount - 1))
        return "saved player: unknown house";
    house.reset(houseId == -1 ? nullptr : HouseCard::create(houseId));
    return nullptr;
}

char const* Player::loadSeats(FGDataReader* reader)
{
    for (int& seat : seats) {
        seat = reader->readInt();
        if (!inRange(seat, -1, 1))
            return "saved player: bad seat";
    }
    nextSeat = reader->readInt();
    if (!inRange(nextSeat, 1, kSeats))
        return "saved player: bad next seat";
    return nullptr;
}

char const* Player::loadFlags(FGDataReader* reader)
{
    computer = reader->readBoolean();
    secondFlag = reader->readBoolean();
    investment = reader->readInt();
    retired = reader->readBoolean();
    home = reader->readInt();
    loseNextTurn = reader->readBoolean();
    prepared = reader->readBoolean();
    int const savedSpace = reader->readInt();
    reader->readByte(); // reserved
    if (!inRange(investment, -1, 9) || !inRange(home, -1, 1) || !inRange(savedSpace, -1, Board::kNumSpaces - 1))
        return "saved player: value out of range";
    boardSpace = savedSpace;
    return nullptr;
}

char const* Player::loadEvents(FGDataReader* reader)
{
    int const eventCount = reader->readInt();
    if (!inRange(eventCount, 0, kMaxEvents))
        return "saved player: impossible event count";
    for (int i = 0; i < eventCount; ++i) {
        auto event = std::make_unique<Event>();
        event->load(reader);
        if (!inRange(event->amount, -kMostMoney, kMostMoney))
            return "saved player: notice of an impossible amount";
        addEvent(event.release());
    }
    return nullptr;
}

char const* Player::loadJournal(FGDataReader* reader)
{
    delete journal;
    journal = PlayerJournal::create(name.getNativeString(), character, colour);
    if (!journal->load(reader))
        return "saved player: bad journal";
    journalFlags = static_cast<unsigned>(reader->readInt());
    pendingJournalEvent = static_cast<unsigned>(reader->readInt());
    tapped = reader->readBoolean();
    return nullptr;
}

char const* Player::loadRetirementWorth(FGDataReader* reader)
{
    bool const known = reader->readBoolean();
    int const worth = reader->readInt();
    if (!inRange(worth, kLeastWorth, kMostWorth))
        return "saved player: worth at retirement out of range";
    if (known)
        retirementWorth = worth;
    return nullptr;
}
