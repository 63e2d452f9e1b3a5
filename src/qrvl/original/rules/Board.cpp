// The board object: reading the board file, setting up a game, access for
// the in-game mode and the board's part of a saved game.
#include "qrvl/original/rules/Board.h"

#include "qrvl/boardfile/BoardFile.h"
#include "qrvl/original/rules/BetterHouseCardPile.h"
#include "qrvl/original/rules/BoardPresenter.h"
#include "qrvl/original/rules/Car.h"
#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/framework/FGFileSystem.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/framework/LinkedList.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/QuorvelCard.h"
#include "qrvl/original/rules/QuorvelCardPile.h"
#include "qrvl/original/rules/RulesEngine.h"
#include "qrvl/original/rules/StarterHouseCardPile.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Per thread, as the installed rules engine is: a simulator plays games side by side.
thread_local Board* theBoard = nullptr;

// Tiles put aside from a full pile for players retiring to the millionaire home.
constexpr int kReserveTileCount = 3;

} // namespace

Board::Board()
{
    theBoard = this;
}

// Frees what the board owns: both house piles and the reserve tiles. The players, the other piles,
// the presenter and the screens were handed to init and are left alone.
Board::~Board()
{
    // A board built later on the same thread has already taken the pointer, and destroying this
    // one must not unregister it.
    if (theBoard == this)
        theBoard = nullptr;
    delete starterHouses;
    delete betterHouses;
    deleteLinkedList(reserveTiles);
}

Board* Board::GetBoard()
{
    return theBoard;
}

// Parses into a local BoardFile first, so a malformed file leaves the spaces and the spinner
// position as they were.
bool Board::readBoardFile(FGData* file, const SkidPositions* skidPositions)
{
    BoardFile records;
    std::string error;
    if (!ReadBoardFile(file->getData(), static_cast<size_t>(file->getLength()), skidPositions, records, error)) {
        RulesEngine::get().fatal(("board file: " + error).c_str());
        return false;
    }
    spinnerX = records.spinnerX;
    spinnerY = records.spinnerY;
    // The cast assigns only the BoardRecord part of each space; whatever else BoardSpace holds is
    // not touched by the file.
    for (int i = 0; i < kNumSpaces; ++i)
        static_cast<BoardRecord&>(spaces[i]) = records.spaces[i];
    return true;
}

// Everything that can fail comes first, so a false answer leaves the players, piles and state of
// the board unchanged. The pointers handed over are kept, not copied, and have to outlive their
// use by the board.
bool Board::init(Player** gamePlayers, CardPile* quorvelTiles, CardPile* careers, CardPile* collegeCareers,
                 CardPile* shareTheWealth, int numGamePlayers, BoardPresenter* boardPresenter,
                 ChoiceScreens* choiceScreens, const SkidPositions* skidPositions)
{
    std::unique_ptr<FGData> file = RulesEngine::get().getFileSystem().getFile(kBoardFileName);
    if (!file) {
        RulesEngine::get().fatal("board file missing");
        return false;
    }
    if (!readBoardFile(file.get(), skidPositions))
        return false;
    ParseBoardSplines();

    state = kIdle;
    players = gamePlayers;
    tilePile = quorvelTiles;
    careerPile = careers;
    collegeCareerPile = collegeCareers;
    shareTheWealthPile = shareTheWealth;
    maxPlayers = numGamePlayers < kMaxPlayers ? numGamePlayers : kMaxPlayers;
    // Stays zero until setNumPlayers: GetPlayer answers null till then, and leaveSpinResult takes
    // zero to mean a roll for the first turn.
    numPlayers = 0;
    presenter = boardPresenter;
    screens = choiceScreens;
    // init can run again on the same board, so the house piles and reserve of the game before are
    // freed before new ones are made.
    delete starterHouses;
    delete betterHouses;
    starterHouses = new StarterHouseCardPile;
    starterHouses->init();
    betterHouses = new BetterHouseCardPile;
    betterHouses->init();
    deleteLinkedList(reserveTiles);
    // Tiles are set aside only from an untouched pile. With a pile that is already short, or none
    // at all, the reserve is left empty.
    if (tilePile && tilePile->getNumCards() == QuorvelCardPile::kFullCount) {
        for (int i = 0; i < kReserveTileCount; ++i) {
            Card* tile = tilePile->drawOne(true);
            // Each tile goes in at the head, so the reserve lists the last tile drawn first.
            tile->next = reserveTiles;
            reserveTiles = static_cast<QuorvelCard*>(tile);
        }
    }
    spinnerValue = -1;
    return true;
}

// Answers -1 for null or for a space outside this board's own array, otherwise its offset:
// &spaces[12] gives 12.
int Board::getSpaceIndex(const BoardSpace* space) const
{
    if (!space || space < spaces || space >= spaces + kNumSpaces)
        return -1;
    return static_cast<int>(space - spaces);
}

Player* Board::GetPlayer(int n) const
{
    return n >= 0 && n < numPlayers ? players[n] : nullptr;
}

int Board::getPlayerIndex(const Player* player) const
{
    for (int i = 0; i < numPlayers; ++i) {
        if (players[i] == player)
            return i;
    }
    return -1;
}

void Board::setNumPlayers(int n)
{
    // Never more players than the game handed over.
    numPlayers = n < 0 ? 0 : (n > maxPlayers ? maxPlayers : n);
    if (presenter)
        presenter->setupPlayerOrder(players, numPlayers);
}

void Board::setCurrPlayer(int n)
{
    // The rollers for first place are current before the player count is set.
    if (n < 0 || n >= maxPlayers)
        return;
    currentPlayerIndex = n;
    currentPlayer = players[n];
    presenter->setCurrentPlayer(currentPlayer);
    presenter->panToCar(currentPlayer->getCar());
}

int Board::placeCarForStart(Car* car, bool atFirstSpace)
{
    // The college route starts on the first space, the career route here.
    static constexpr int kCareerStartSpace = 12;
    int index = atFirstSpace ? 0 : kCareerStartSpace;
    car->Place(&spaces[index]);
    state = kPlacedForStart;
    return index;
}

// Writes the reserve's count, its tile values from the head, then the fork decision. load reads in
// exactly this order, so the two must change together.
void Board::save(FGDataWriter* writer)
{
    int count = 0;
    for (Card* tile = reserveTiles; tile; tile = tile->next)
        ++count;
    writer->writeInt(count);
    for (Card* tile = reserveTiles; tile; tile = tile->next)
        writer->writeInt(static_cast<QuorvelCard*>(tile)->value);
    writer->writeBoolean(forkStored);
    writer->writeInt(forkIndex);
}

// Rebuilds the board's part of a saved game. The players, their count, the current player and
// their houses have to be in place already, because the cars, the fork's space and the house piles
// are worked out from them.
bool Board::load(FGDataReader* reader)
{
    deleteLinkedList(reserveTiles);
    int count = reader->readInt();
    // The reserve never holds more than init puts aside, so any other count marks data that is not
    // the board's.
    if (count < 0 || count > kReserveTileCount) {
        RulesEngine::get().fatal(("saved board: " + std::to_string(count) + " reserve tiles").c_str());
        return false;
    }
    // Points at the link the next tile is to fill. Appending there keeps the saved order, where
    // inserting at the head would reverse it.
    QuorvelCard** tail = &reserveTiles;
    for (int i = 0; i < count; ++i) {
        int const value = reader->readInt();
        if (!QuorvelCardPile::IsTileValue(value)) {
            RulesEngine::get().fatal(("saved board: no tile worth " + std::to_string(value)).c_str());
            deleteLinkedList(reserveTiles);
            return false;
        }
        *tail = new QuorvelCard(value);
        tail = reinterpret_cast<QuorvelCard**>(&(*tail)->next);
    }
    forkStored = reader->readBoolean();
    forkIndex = reader->readInt();
    // One check after the last read covers all the reads above it; the half-read reserve and fork
    // are dropped with it.
    if (reader->hasError()) {
        RulesEngine::get().fatal("saved board: cut short");
        deleteLinkedList(reserveTiles);
        forkStored = false;
        forkIndex = -1;
        return false;
    }
    // The index matters only with a stored decision; without one it may well be -1, its starting
    // value.
    if (forkStored && (forkIndex < 0 || forkIndex >= kNumSpaces)) {
        RulesEngine::get().fatal(("saved board: fork decision at space " + std::to_string(forkIndex)).c_str());
        forkStored = false;
        forkIndex = -1;
        return false;
    }
    for (int i = 0; i < numPlayers; ++i) {
        Player* player = players[i];
        if (player->getCar() && player->getBoardSpaceIdx() >= 0)
            player->getCar()->Place(&spaces[player->getBoardSpaceIdx()]);
    }
    // The fork's space is not in the save. It is taken from where the current player's car stands,
    // so the cars have to be placed first.
    if (forkStored && currentPlayer && currentPlayer->getCar())
        forkSpace = getSpaceIndex(currentPlayer->getCar()->GetCurrentSpace());
    // A house a player owns is no longer on offer.
    for (int i = numPlayers - 1; i >= 0; --i) {
        HouseCard* house = players[i]->getHouse();
        if (!house)
            continue;
        // Ids below kFirstBetterId are starter homes and the rest better ones, so the id alone
        // names the pile.
        CardPile* pile = house->id < HouseCard::kFirstBetterId ? starterHouses : betterHouses;
        // Drawing takes the card off the offer, and the drawn card is freed because nothing else
        // here needs it.
        delete pile->drawThisCard(house->id);
    }
    return true;
}
