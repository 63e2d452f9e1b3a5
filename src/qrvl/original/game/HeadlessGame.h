// A game of the board's rules played in memory with no screens: the cars,
// the board and the piles, with the in-game mode's own turn machine
// (TurnMachine) taking the turns. The game ticks the clock, answers the
// board's and the turn's questions at once through its instant choices and
// spins for a person at the wheel; everything else is the machine's. The
// simulator and the rules tests play through it; the caller installs a
// RulesEngine whose clock the game moves on.
#pragma once

#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/Car.h"
#include "qrvl/original/rules/CareerCardPile.h"
#include "qrvl/original/rules/CollegeCareerCardPile.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/QuorvelCardPile.h"
#include "qrvl/original/rules/SaveGame.h"
#include "qrvl/original/rules/ShareTheWealthCardPile.h"
#include "qrvl/original/rules/TurnRules.h"

#include <memory>
#include <string>
#include <vector>

class BoardPresenter;
class FGDataReader;
class FGDataWriter;
class InstantChoices;
struct SavedPiles;
class TurnMachine;

class HeadlessGame {
public:
    // The length of one tick of the game's clock, by default about the
    // in-game mode's frame; longer ticks play faster.
    static constexpr int kStepMs = 50;

    HeadlessGame(int numPlayers, unsigned seed, BoardPresenter& presenter, InstantChoices& screens,
                 int stepMs = kStepMs);
    ~HeadlessGame();
    HeadlessGame(HeadlessGame const&) = delete;
    HeadlessGame& operator=(HeadlessGame const&) = delete;

    // Seats of people rather than computer players.
    void makeHuman(int seat);
    // A pass-and-play game: every seat a person at one computer, the turn
    // handed over between them and each reading the notices of what
    // happened during the other turns. Before the game starts or loads.
    void makePassAndPlay();
    // Places the player's car on a space without applying it.
    void putCar(int seat, int space);
    // Starts a spin of the player and runs the board alone until it rests,
    // the turn standing still.
    int spinAndRun(int seat, int steps);
    // Ticks until the board is idle or asks the in-game mode for something;
    // -1 (and a fault) when it never comes to rest.
    int runBoard(int maxSteps = 20000);
    // One tick of the clock and the game: the cars and the board move on,
    // the turn takes its step once the turn has started (startGame, load or
    // playTurn), a person at the wheel spins it, reads a notice or taps to
    // play, and the screens that answered are read, as the in-game mode
    // reads them when they leave.
    void step();
    // Deals the cards of the set-up and plays turns until every player has
    // retired; returns the turns played.
    int playToEnd(int maxTurns);
    // The set-up the game gives its players: three Share the Wealth cards
    // to each computer player and one each person picks (the top card);
    // then the first round begins at the first seat, each player's first
    // turn choosing college or a career.
    void startGame();
    // Plays turns until every player has retired or `maxTurns` have been
    // played, calling the after-turn check after each.
    int playTurns(int maxTurns);
    // The turn of the player at `seat`, played by the machine until it
    // passes on to the next player; a turn that is not at that seat is
    // handed to it first. A retired player still spins, for everyone's
    // investments.
    void playTurn(int seat);
    // The game is saved where the in-game mode saves it (after every
    // finished move, change of player, another spin and first career, once
    // a move's rules are played, and once the order of play is decided),
    // through the game's own code, and kept in memory; `onSave`, when set,
    // hears of the save that stands at the end of a tick (a save the same
    // tick writes over is never the one a player quitting would continue).
    void setOnSave(void (*onSave)(HeadlessGame&, void*), void* user)
    {
        saved = onSave;
        savedUser = user;
    }
    // The game as it was last saved, as the body of the saved game's file;
    // false before the first save.
    bool save(FGDataWriter* writer) const;
    // The most times one tick of the turn machine has saved the game: a
    // moment of the game is saved once.
    int mostSavesInATick() const { return mostSavesInTick; }
    // The state the game was last saved in, as its save names it
    // (TurnMachine::savedState).
    int savedState() const { return lastSavedState; }
    // Continues a saved game as the game's Continue does, its players read
    // as `version` wrote them: the turn goes on in the state it was saved in.
    // False for a game whose order of play was still to be spun for.
    bool load(FGDataReader* reader, int version = SaveGame::kVersion);
    int retirementWorth(Player const* player) const;

    // What went wrong, in order: a board that never rests, a turn that
    // never ends, a turn passed in pass and play with no hand-over waiting
    // for the next person, an impossible condition the machine reported.
    std::vector<std::string> const& faults() const { return faultList; }
    // The longest the board stayed in one state, in milliseconds of game time.
    unsigned longestStateMs() const { return longestState; }
    // Called after every turn; a simulator checks the game there.
    void setAfterTurn(void (*check)(HeadlessGame&, void*), void* user)
    {
        afterTurn = check;
        afterTurnUser = user;
    }
    // The turn machine the game runs: its state, whose turn it is.
    TurnMachine& turn();

private:
    class Machine;
    std::unique_ptr<Machine> machine;

public:
    std::unique_ptr<Board> board;
    Player players[Board::kMaxPlayers];
    Car cars[Board::kMaxPlayers];
    // The players in turn order: the machine's, as the board reads them.
    Player* (&order)[Board::kMaxPlayers];
    CareerCardPile careers;
    CollegeCareerCardPile collegeCareers;
    QuorvelCardPile tiles;
    ShareTheWealthCardPile shareTheWealth;
    // Each investment number's owner by colour, or TurnRules::kNoOwner: the machine's.
    int (&investmentOwners)[TurnRules::kInvestments];
    int count;

private:
    SavedPiles savedPiles();
    void startSpin();
    bool isRequest(int state) const;
    // The screens that answered are read, as the in-game mode reads them
    // when they leave.
    void readAnswers();
    // A fault unless a turn passed since `turnsPassedBefore` waits at its
    // hand-over, in a pass-and-play game.
    void checkHandedOver(int turnsPassedBefore);
    void fault(std::string what);
    // The machine has saved the game: its body is kept.
    void keepSave();
    // The tick is over: `onSave` hears of the save that stands, if any.
    void tellSaved();
    // The seat of the last person, as the set-up leaves it; 0 without one.
    int humanIndex() const;

    BoardPresenter& shown;
    InstantChoices& answers;
    std::vector<std::string> faultList;
    int stepMs;
    unsigned turnMs = 0;
    int watchedState = -1;
    unsigned stateSince = 0;
    unsigned longestState = 0;
    void (*afterTurn)(HeadlessGame&, void*) = nullptr;
    void* afterTurnUser = nullptr;
    std::string lastSave;
    int lastSavedState = -1;
    bool saveStands = false;
    int savesInTick = 0;
    int mostSavesInTick = 0;
    void (*saved)(HeadlessGame&, void*) = nullptr;
    void* savedUser = nullptr;
};
