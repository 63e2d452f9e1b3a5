// The game's file: the body written after every move to the game type's
// file, a failed write told to the player once, a saved game loaded, and
// what leaving the game keeps of it.
#include "qrvl/original/game/ModeGame.h"

#include "norv/vfs/Vfs.h"
#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGFileSystem.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/framework/TestReport.h"
#include "qrvl/original/game/GameScreens.h"
#include "qrvl/original/game/SavedGameBody.h"
#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/CareerCardPile.h"
#include "qrvl/original/rules/CollegeCareerCardPile.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/QuorvelCardPile.h"
#include "qrvl/original/rules/SaveGame.h"
#include "qrvl/original/rules/ShareTheWealthCardPile.h"

namespace {

// Told once when a save cannot be written, long enough to be read: that the
// folder takes no writes, that the disk is full, that something other than
// a file stands in the save's place, or that a file the game cannot read
// stays in the way for want of a name to keep it under.
constexpr char const* kCannotSaveText = "S_CANNOT_SAVE";
constexpr char const* kDiskFullText = "S_CANNOT_SAVE_DISK_FULL";
constexpr char const* kNotAFileText = "S_CANNOT_SAVE_NOT_A_FILE";
constexpr char const* kNoRoomForCopyText = "S_CANNOT_SAVE_NO_ROOM";
constexpr int kCannotSavePopupMs = 4000;

} // namespace

void ModeGame::saveGame()
{
    if (!IsSavedState(savedState()))
        return;
    writeSavedGame(saveGameFile->getDataWriter(), savedPiles(), humanIndex);
    if (flushSave()) {
        ownsSavedGame = true;
        TestReport::Write("game saved %d", savedState());
    }
}

SavedPiles ModeGame::savedPiles() const
{
    return {careerPile.get(), collegePile.get(), tilePile.get(), shareTheWealthPile.get()};
}

bool ModeGame::flushSave()
{
    // A failed save keeps the previous one on the disk; the player hears of
    // it once, not after every move.
    bool const saved = saveGameFile->flushToDisk();
    if (!saved && SaveGame::TakeFailureNotice())
        cannotSaveNoticeDue = true;
    return saved;
}

void ModeGame::setupSaveGame()
{
    saveGameFile = std::make_unique<SaveGame>();
    saveGameFile->init(SaveGame::kSingle);
}

ModeGame::Loaded ModeGame::loadGame()
{
    saveGameFile->readFromDisk();
    FGDataReader* reader = saveGameFile->getDataReader();
    if (!reader)
        return Loaded::SaveRefused;
    careerPile = std::make_unique<CareerCardPile>();
    collegePile = std::make_unique<CollegeCareerCardPile>();
    tilePile = std::make_unique<QuorvelCardPile>();
    shareTheWealthPile = std::make_unique<ShareTheWealthCardPile>();
    SavedTurn turn;
    if (!SavedGameBody::ReadHead(reader, turn, savedPiles(), Board::kMaxPlayers))
        return Loaded::SaveRefused;
    numPlayers = turn.numPlayers;
    for (int i = 0; i < numPlayers; ++i) {
        players[i] = makePlayer();
        if (!players[i]->load(reader, cars[i].get(), saveGameFile->getReadVersion(), i))
            return Loaded::SaveRefused;
        setCarAndPortrait(players[i], players[i]->getColor(), players[i]->getCharacter(), players[i]->getName());
    }
    board = std::make_unique<Board>();
    setTableFromGame();
    if (!board->init(players, tilePile.get(), careerPile.get(), collegePile.get(), shareTheWealthPile.get(),
                     numPlayers, &screens->presenter(), screens))
        return Loaded::NoBoard;
    // The board places the cars of the players in play.
    board->setNumPlayers(numPlayers);
    if (!board->load(reader) || !readSavedTail(reader, turn))
        return Loaded::SaveRefused;
    humanIndex = turn.humanIndex;
    justLoaded = true;
    announcedOnLoad = resumeSaved(turn);
    // A set-up kept before the order of play: the players spin for it again.
    if (spinningForFirst) {
        for (int i = 0; i < Board::kMaxPlayers; ++i) {
            seats[i] = i < numPlayers ? players[i] : nullptr;
            spinForFirstValues[i] = -1;
        }
        spinForFirstCount = 0;
    }
    configureHudOverlay();
    return Loaded::Game;
}

void ModeGame::showCannotSaveNotice()
{
    if (!cannotSaveNoticeDue)
        return;
    cannotSaveNoticeDue = false;
    bool const writable = FGFileSystem::UserFolderWritable();
    bool const noRoom = writable && FGFileSystem::CopyNamesRanOut();
    char const* const why = Norv::VfsDiskFull()       ? kDiskFullText
        : writable && saveGameFile->blockedByNoFile() ? kNotAFileText
        : noRoom                                      ? kNoRoomForCopyText
                                                      : kCannotSaveText;
    showInfo(text(why), kCannotSavePopupMs);
    // A popup dims the HUD bar's buttons, which a person at the wheel needs.
    if (state == Wheel)
        enableHudBar();
}

bool ModeGame::orderOfPlayUndecided() const
{
    return spinningForFirst || state == NewGame || state == SpinForFirst || state == GameOver || state == Quitting
        || state == PlayersChosen;
}

bool ModeGame::leavingKeepsTheGame() const
{
    return !orderOfPlayUndecided() || setUpDealt();
}

void ModeGame::quit()
{
    if (!keepOnLeaving() && ownsSavedGame)
        SaveGame::DeleteAll();
    engine->getModeManager()->setMode(screens->createMainMenu());
    state = Quitting;
}

bool ModeGame::keepOnLeaving()
{
    if (!orderOfPlayUndecided())
        keepTheGame();
    else if (setUpDealt())
        keepTheSetUp();
    else
        return false;
    return true;
}

void ModeGame::keepTheGame()
{
    // A flush writes only a body not written yet: the last save stands.
    if (resumableAsItStands())
        saveGame();
    else
        flushSave();
}

bool ModeGame::setUpDealt() const
{
    if (!spinningForFirst || passAndPlay)
        return false;
    switch (state) {
    case NewGame:
    case PlayersChosen:
    case Tutorial:
    case ShareTutorial:
    case ChooseShareCards:
    case InitialShareCards: return false;
    default: return true;
    }
}

void ModeGame::keepTheSetUp()
{
    // The numbers spun for first are not saved: Continue has every player
    // spin again, from the first seat.
    roller = 0;
    state = Wheel;
    saveGame();
}

bool ModeGame::resumableAsItStands() const
{
    bool const beforeTheSpin = state == Wheel || state == FreeLook || state == Map || state == TurnStart;
    if (!beforeTheSpin || !board || spinningForFirst || numPlayers < 1 || currentPlayerObject()->isComputer())
        return false;
    int const boardState = board->getState();
    return (boardState == Board::kIdle || boardState == Board::kSpinAgain) && !turnMemory.weddingSpun
        && !turnMemory.pensionSpun;
}

void ModeGame::programEnding()
{
    keepOnLeaving();
}
