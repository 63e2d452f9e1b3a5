#include "qrvl/original/game/HeadlessGame.h"

#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/game/SavedGameBody.h"
#include "qrvl/original/game/TurnMachine.h"
#include "qrvl/original/rules/BoardPresenter.h"
#include "qrvl/original/rules/BoardSpace.h"
#include "qrvl/original/rules/CardPile.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/InstantChoices.h"
#include "qrvl/original/rules/PlayerEnums.h"
#include "qrvl/original/rules/QuorvelCard.h"
#include "qrvl/original/rules/RulesEngine.h"
#include "qrvl/original/rules/SaveGame.h"
#include "qrvl/original/rules/TurnRules.h"

#include <algorithm>

namespace {

// More game time in one turn than any turn takes: an hour.
constexpr unsigned kMaxTurnMs = 3600000;

// Names as the name page makes them: a saved game of the simulator continues in the game.
char const* const kNames[] = {"Bob", "Rachel", "John", "Mary", "Joan", "Ernie"};
int const kSeatColours[] = {3, 2, 0, 1, 4, 5};

} // namespace

// The in-game mode's turn machine with nothing shown: a person's choice of
// college or a career is answered at once, and what the machine finds
// impossible is a fault of the game.
class HeadlessGame::Machine : public TurnMachine {
public:
    Machine(HeadlessGame& game, int count)
        : game(game)
    {
        numPlayers = count;
    }

    void saveGame() override
    {
        if (IsSavedState(savedState()))
            game.keepSave();
    }

protected:
    void askRoute(Player* player) override { game.answers.pushChoosePath(player); }
    void runStep() override
    {
        switch (getCurrState()) {
        // A game continued in the in-game mode's own states goes on as the
        // mode goes on from them, with nothing shown to read: from looking
        // round or the first action's popup, at the wheel; from the report
        // of skipped turns, with the turn it reported up to.
        case FreeLook:
        case Map:
        case FirstActionTutorial: setCurrState(Wheel); break;
        case SkipReport: startPersonsTurn(); break;
        default: TurnMachine::runStep(); break;
        }
    }
    void reportFatal(char const* message) override
    {
        TurnMachine::reportFatal(message);
        game.fault(message);
    }

private:
    HeadlessGame& game;
};

HeadlessGame::HeadlessGame(int numPlayers, unsigned seed, BoardPresenter& presenter, InstantChoices& screens,
                           int stepMs)
    : machine(std::make_unique<Machine>(*this, numPlayers))
    , order(machine->playerOrder())
    , investmentOwners(machine->investmentOwnerTable())
    , count(numPlayers)
    , shown(presenter)
    , answers(screens)
    , stepMs(stepMs)
{
    RulesEngine::get().srand(seed);
    careers.init();
    collegeCareers.init();
    tiles.init();
    shareTheWealth.init();
    TurnMachine::Table table;
    for (int i = 0; i < Board::kMaxPlayers; ++i) {
        order[i] = &players[i];
        table.cars[i] = &cars[i];
        players[i].init(kSeatColours[i], kNames[i], PlayerEnums::sexOfCharacter(i), true, false, &cars[i], i);
        players[i].setPassNPlayId(i);
        players[i].CreateJournal();
    }
    board = std::make_unique<Board>();
    if (!board->init(order, &tiles, &careers, &collegeCareers, &shareTheWealth, numPlayers, &presenter, &screens))
        fault("the board could not be read");
    board->setNumPlayers(numPlayers);
    table.board = board.get();
    table.careers = &careers;
    table.collegeCareers = &collegeCareers;
    table.shareTheWealth = &shareTheWealth;
    table.screens = &screens;
    table.presenter = &presenter;
    machine->setTable(table);
}

HeadlessGame::~HeadlessGame()
{
    board.reset();
}

TurnMachine& HeadlessGame::turn()
{
    return *machine;
}

void HeadlessGame::fault(std::string what)
{
    faultList.push_back(std::move(what));
}

void HeadlessGame::makeHuman(int seat)
{
    players[seat].setComputer(false);
    board->setHumanIndex(seat);
}

void HeadlessGame::makePassAndPlay()
{
    for (int seat = 0; seat < count; ++seat)
        players[seat].setComputer(false);
    board->setIsPNP();
    machine->playPassAndPlay();
}

void HeadlessGame::putCar(int seat, int space)
{
    cars[seat].Place(board->getSpace(space));
}

bool HeadlessGame::isRequest(int state) const
{
    switch (state) {
    case Board::kIdle: case Board::kLostJob: case Board::kSpinToWinSpin: case Board::kFirstRollerResult:
    case Board::kSpinAgain: case Board::kWeddingGiftSpin: case Board::kPensionSpin:
        return true;
    default:
        return false;
    }
}

void HeadlessGame::step()
{
    RulesEngine& engine = RulesEngine::get();
    engine.advance(stepMs);
    turnMs += static_cast<unsigned>(stepMs);
    // The saves of the machine's own tick are counted: a person's answers
    // that follow in the same step are moments of their own.
    savesInTick = 0;
    if (machine->getCurrState() == TurnMachine::NewGame) {
        machine->tickTable(stepMs);
        mostSavesInTick = std::max(mostSavesInTick, savesInTick);
    } else {
        int const passed = machine->getTurnsPassed();
        machine->tickTurn(stepMs);
        checkHandedOver(passed);
        mostSavesInTick = std::max(mostSavesInTick, savesInTick);
        Player* player = machine->getPlayer(machine->getCurrentPlayerIndex());
        int const turnState = machine->getCurrState();
        if (turnState == TurnMachine::Wheel && player && !player->isComputer())
            machine->spinAtRandomWhenReady();
        else if (turnState == TurnMachine::HandOver || turnState == TurnMachine::ShowEvents)
            machine->nextNoticeRead();
        else if (turnState == TurnMachine::TurnStart)
            machine->tapToPlay();
    }
    readAnswers();
    tellSaved();
    int const state = board->getState();
    if (state != watchedState) {
        watchedState = state;
        stateSince = engine.timeMs();
    } else if (engine.timeMs() - stateSince > longestState) {
        longestState = engine.timeMs() - stateSince;
    }
}

void HeadlessGame::readAnswers()
{
    // A screen answers before the game ticks again, and an answer may bring
    // the next screen at once, as on the in-game mode's stack.
    while (answers.takePending()) {
        int const passed = machine->getTurnsPassed();
        machine->screenAnswered(RulesEngine::get().lastChoice);
        checkHandedOver(passed);
    }
}

void HeadlessGame::checkHandedOver(int turnsPassedBefore)
{
    if (machine->isPassAndPlay() && machine->getTurnsPassed() != turnsPassedBefore
        && machine->getCurrState() != TurnMachine::HandOver)
        fault("the turn passed to seat " + std::to_string(machine->getCurrentPlayerIndex())
              + " with no hand-over; state " + std::to_string(machine->getCurrState()));
}

int HeadlessGame::runBoard(int maxSteps)
{
    for (int i = 0; i < maxSteps && turnMs < kMaxTurnMs; ++i) {
        step();
        if (isRequest(board->getState()))
            return board->getState();
    }
    fault("the board never came to rest; state " + std::to_string(board->getState()));
    return -1;
}

void HeadlessGame::startSpin()
{
    Player* player = board->getCurrPlayer();
    if (player->isComputer())
        board->startSpin(TurnMachine::kAnnounceMs, Board::kRandomSpinSpeed);
    else
        board->startSpin(TurnMachine::kNoLongerThanThePanMs);
}

int HeadlessGame::spinAndRun(int seat, int steps)
{
    board->setCurrPlayer(seat);
    board->setForcedStepCount(steps);
    startSpin();
    int state = runBoard();
    board->setForcedStepCount(0);
    return state;
}

int HeadlessGame::retirementWorth(Player const* player) const
{
    return TurnRules::RetirementWorth(*player, true);
}

void HeadlessGame::playTurn(int seat)
{
    if (machine->getCurrState() == TurnMachine::NewGame || machine->getCurrentPlayerIndex() != seat)
        machine->startTurnOf(seat, !cars[seat].isPlaced());
    int const passed = machine->getTurnsPassed();
    turnMs = 0;
    while (machine->getTurnsPassed() == passed && machine->getCurrState() != TurnMachine::GameOver) {
        if (turnMs >= kMaxTurnMs || !faultList.empty()) {
            if (faultList.empty())
                fault("a turn that never ends; state " + std::to_string(machine->getCurrState()));
            return;
        }
        step();
    }
}

int HeadlessGame::humanIndex() const
{
    int seat = 0;
    for (int i = 0; i < count; ++i)
        if (!players[i].isComputer())
            seat = i;
    return seat;
}

void HeadlessGame::keepSave()
{
    FGDataWriter writer;
    machine->writeSavedGame(&writer, savedPiles(), humanIndex());
    std::unique_ptr<FGData> const body = writer.getData();
    if (!body || !body->getData()) {
        fault("the game could not be saved");
        return;
    }
    lastSave.assign(reinterpret_cast<char const*>(body->getData()), static_cast<size_t>(body->getLength()));
    lastSavedState = machine->savedState();
    saveStands = true;
    ++savesInTick;
}

void HeadlessGame::tellSaved()
{
    if (saveStands && saved)
        saved(*this, savedUser);
    saveStands = false;
}

bool HeadlessGame::save(FGDataWriter* writer) const
{
    return !lastSave.empty() && writer->writeToData(lastSave.data(), static_cast<int>(lastSave.size()));
}

bool HeadlessGame::load(FGDataReader* reader, int version)
{
    SavedTurn turn;
    if (!SavedGameBody::ReadHead(reader, turn, savedPiles(), Board::kMaxPlayers) || turn.numPlayers != count)
        return false;
    for (int i = 0; i < count; ++i)
        if (!players[i].load(reader, &cars[i], version, i))
            return false;
    if (!board->load(reader) || !machine->readSavedTail(reader, turn))
        return false;
    // The spin for first is the in-game mode's set-up, which a game without
    // screens does not play.
    if (turn.spinningForFirst)
        return false;
    machine->resumeSaved(turn);
    // The in-game mode re-enters the loaded state when it is first shown.
    machine->setCurrState(machine->getCurrState());
    return true;
}

SavedPiles HeadlessGame::savedPiles()
{
    return {&careers, &collegeCareers, &tiles, &shareTheWealth};
}

int HeadlessGame::playToEnd(int maxTurns)
{
    startGame();
    return playTurns(maxTurns);
}

void HeadlessGame::startGame()
{
    // The computers' cards come first, as the in-game set-up deals them
    // before a person picks one.
    machine->dealComputersShareCards();
    for (int seat = 0; seat < count; ++seat) {
        if (players[seat].isComputer())
            continue;
        machine->chooseFirstShareCard(&players[seat]);
        readAnswers();
    }
    // The order of play is decided: the first round begins, and the game is saved.
    machine->startTurnOf(0, true);
    machine->saveGame();
    tellSaved();
}

int HeadlessGame::playTurns(int maxTurns)
{
    int turns = 0;
    for (; turns < maxTurns && faultList.empty(); ++turns) {
        if (machine->allRetired())
            break;
        playTurn(machine->getCurrentPlayerIndex());
        if (afterTurn)
            afterTurn(*this, afterTurnUser);
    }
    return turns;
}
