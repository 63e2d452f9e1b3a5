// The turn state machine of a game: whose turn it is, the announcement and
// the spin, the board's move and what follows it (another spin, Spin to
// Win, a lost job, wedding gifts, a pension), the first round's choice of
// college or a career, computer players' investments, the ranking and the
// passing of the turn, and the set-up's first Share the Wealth cards. In a
// pass-and-play game the turn passes through a hand-over: the next person's
// car (or the wheel) held in view until they say they are ready, then the
// notices of what happened to them during the other turns one by one, then
// their turn, announced once (in the first round from the tap-to-play bar). The in-game mode runs it with its HUD,
// screens, camera and skip report around it; a game without screens (the
// simulator, the rules tests) runs the same machine with the in-memory
// presenter and the choice screens that answer at once. What the machine
// shows goes through the presentation's hooks below, whose defaults show
// nothing and take no time.
#pragma once

#include "qrvl/original/framework/RuleText.h"
#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/RuleTimer.h"
#include "qrvl/original/rules/TurnRules.h"

#include <string>

class Board;
class BoardPresenter;
class Car;
class CardPile;
class ChoiceScreens;
class FGDataReader;
class FGDataWriter;
class Player;
class SoonestTimer;
struct SavedPiles;
struct SavedTurn;

class TurnMachine {
public:
    static constexpr int kInvestments = TurnRules::kInvestments;
    static constexpr int kNoOwner = TurnRules::kNoOwner;
    // How long a turn's announcement holds the HUD bar, in milliseconds.
    static constexpr int kAnnounceMs = 2500;
    // A person's wheel waits for nothing longer than the camera's pan to it.
    static constexpr int kNoLongerThanThePanMs = 0;

    // Turn states; their numbers are written into saved games. The in-game
    // mode adds the steps of its own states (set-up, tutorials, looking
    // round, the map) to the machine's.
    enum State {
        FreeLook = 0,
        Spinning = 1,
        ChooseRoute = 2,
        DrawCareer = 3,
        NewGame = 4,
        MoveDone = 5,
        LostJob = 6,
        ComputerSpin = 7,
        ComputerCollege = 8,
        ComputerCareer = 9,
        ComputerInvest = 11,
        SpinForFirst = 12,
        GameOver = 13,
        LoseTurn = 14,
        HandOver = 15,
        ShowEvents = 16,
        Quitting = 17,
        ChoiceCancelled = 18,
        Resume = 19,
        Wheel = 20,
        FirstCareer = 21,
        PlayersChosen = 22,
        AfterCareer = 23,
        InitialShareCards = 24,
        CollegeRoute = 25,
        WeddingGifts = 26,
        Pension = 27,
        Map = 28,
        TimedWait = 29,
        Tutorial = 30,
        ShareTutorial = 31,
        FirstSpinTutorial = 32,
        FirstActionTutorial = 33,
        SkipReport = 34,
        ChooseShareCards = 35,
        TurnStart = 36,
    };

    // What the turn is played on, owned by whoever drives the machine: the
    // board, the cars of the six seats, the career piles, the screens that
    // answer the board's and the turn's questions, and the presenter.
    struct Table {
        Board* board = nullptr;
        Car* cars[Board::kMaxPlayers] = {};
        CardPile* careers = nullptr;
        CardPile* collegeCareers = nullptr;
        CardPile* shareTheWealth = nullptr;
        ChoiceScreens* screens = nullptr;
        BoardPresenter* presenter = nullptr;
    };

    TurnMachine();
    virtual ~TurnMachine() = default;
    TurnMachine(const TurnMachine&) = delete;
    TurnMachine& operator=(const TurnMachine&) = delete;

    void setTable(const Table& played) { table = played; }

    // One tick of `ms`: every player retired ends the game; otherwise the
    // cars and the board move on, the presentation ticks, and once nothing
    // the turn waits for runs any more, the state takes its step.
    void tickTurn(int ms);
    // The cars and the board alone move on by `ms`, the turn standing still.
    void tickTable(int ms);
    // The turn's and the board's running waits, for the main loop's rest.
    void addTimers(SoonestTimer& soonest) const;
    // A screen the turn or the board pushed has left `choice`: the state
    // goes on from the answer, then the board reads it.
    void screenAnswered(int choice);
    // The turn comes to the player at `seat`: in a pass-and-play game the
    // hand-over; otherwise in the first round the choice of college or a
    // career, else the announcement of the turn.
    void startTurnOf(int seat, bool inFirstRound);
    // Every seat is a person at one computer, the turn passing by hand-over.
    void playPassAndPlay() { passAndPlay = true; }
    bool isPassAndPlay() const { return passAndPlay; }
    // The set-up's Share the Wealth cards: three to each computer player at
    // once, and a person picks one on the choice screen.
    void dealComputersShareCards();
    void chooseFirstShareCard(Player* person);
    // The person has read the hand-over's message or the notice on show
    // (the HUD bar's next-event key): the next notice, or their turn.
    void nextNoticeRead();
    // The person's tap-to-play bar at the first round's turn start.
    void tapToPlay();
    // The person at the wheel spins it at random, as the space bar does:
    // once the camera has arrived and the turn waits for nothing.
    void spinAtRandomWhenReady();

    // The turn.
    void setCurrState(int newState);
    int getCurrState() const { return state; }
    void announceCurrPlayer(bool special, bool wedding, bool pension);
    // The words asking a player to spin: their turn, or a spin the board
    // asked for (another spin, a wedding's gifts, a pension).
    static char const* spinTextId(const Player& player, bool special, bool wedding, bool pension);
    // Those words for the spin the board waits on now.
    char const* wheelTextId(const Player& player) const;
    void announceCurrPlayer(bool special) { announceCurrPlayer(special, false, false); }
    void announceCurrPlayer(bool special, bool wedding) { announceCurrPlayer(special, wedding, false); }
    void nextPlayer();
    // Whether the turn nextPlayer passed waits in a state of its own (the
    // first round's path choice, a computer's purchase, the hand-over, the
    // skipped turns' report) rather than being announced after it.
    bool nextTurnWaits() const;
    void doNextPlayer();
    // The turn passes to the next player, whose turn is announced unless it
    // waits in a state of its own (nextTurnWaits).
    void nextTurn();
    // A computer player's spin: the wheel turns at a random speed once the
    // turn's announcement has held the HUD bar.
    void startComputerSpin();
    // The spin for first has its number (the in-game mode's set-up).
    virtual void doSpinForFirstStuff() {}
    // Pass and play: the person who has taken the device over sees their
    // next notice, or their turn is announced and starts.
    void PNPNextPlayer();
    // Set while the device waits to be handed over; saved with the game.
    bool isHandOverPending() const { return handOverPending; }
    void rankPlayers();
    void newCareer();
    // The game is kept where it stands: after every finished move, every
    // change of player, another spin and the first career, and as soon as
    // a move's rules are played (keepThePlayedMove).
    virtual void saveGame() {}
    // The saved game. The in-game mode writes it to its file and a game
    // without screens keeps it in memory, both through these: a game the
    // simulator continues goes on as the player's Continue does.
    // Whether a game is saved in the state (savedState's); in the others
    // saveGame writes nothing.
    static bool IsSavedState(int state);
    // A person looking round (free look, the map) comes back to the wheel,
    // in a save and in a game read from one: every turn starts there.
    static int WithoutView(int state) { return state == FreeLook || state == Map ? Wheel : state; }
    // The state a save now writes: a person looking round is saved at the
    // wheel, and a move whose rules are played as at the end of its spin.
    int savedState() const;
    // The game as it stands, as the saved game's body; `humanIndex` is the
    // seat of the last person.
    void writeSavedGame(FGDataWriter* writer, SavedPiles const& piles, int humanIndex);
    // What follows the board in the body: the state and, in a pass-and-play
    // game, the hand-over; false when it is cut short, names a state or a
    // seat outside the game, bytes follow it, or the game read is one the
    // game could not have written (SavedGameBody::Contradiction).
    bool readSavedTail(FGDataReader* reader, SavedTurn& turn);
    // Once the players and the board are read: the turn stands where it was
    // saved, and the player whose move was done, who waits at the
    // tap-to-play bar or (passing the computer round) at the wheel, whose
    // turn came after a lost turn, a lost job, a pension or wedding gifts,
    // or a computer whose first spin was under way, is announced again. The
    // in-game mode re-enters the state when it is first shown.
    // True when the turn was announced again, its words on the HUD bar.
    bool resumeSaved(SavedTurn const& turn);

    // Access.
    Player* getPlayer(int i) const { return i >= 0 && i < Board::kMaxPlayers ? players[i] : nullptr; }
    int getNumPlayers() const { return numPlayers; }
    int getCurrentPlayerIndex() const { return currentPlayer; }
    bool isFirstRound() const { return firstRound; }
    bool isSpinningForFirst() const { return spinningForFirst; }
    int getInvestmentOwner(int index) const { return investmentOwners[index]; }
    // Each investment number's owner by colour, or kNoOwner.
    using InvestmentOwners = int[kInvestments];
    InvestmentOwners& investmentOwnerTable() { return investmentOwners; }
    // The players in turn order, as the board reads them.
    using PlayerOrder = Player* [Board::kMaxPlayers];
    PlayerOrder& playerOrder() { return players; }
    // How many times the turn has passed on to the next player.
    int getTurnsPassed() const { return turnsPassed; }
    bool allRetired() const;

protected:
    // The presentation around the turn. The in-game mode shows the turn on
    // its HUD, pushes its own screens and answers to its skip report; the
    // defaults show nothing and take no time.
    virtual BoardPresenter& presenter();
    // A text by string id with its values filled in, kept by its id so that
    // it reads in a language chosen while it shows.
    static RuleMessage text(char const* id, std::vector<RuleValue> values = {});
    // The text after a pass-and-play player's name, as the announcements
    // begin with it.
    static RuleMessage passAndPlayText(const Player* player, char const* id);
    // An info popup for `ms` (Hud::kUntimed: until the next-event button),
    // and the HUD bar's message.
    virtual void showInfo(const RuleMessage&, int) {}
    virtual void setHudMessage(const RuleMessage&) {}
    // The HUD's parts the turn takes down, from the flags below.
    enum Shown : unsigned {
        kArrowPopup = 1,
        kInfoPopup = 2,
        kSpinner = 4,
        kBank = 8,
        // The arrow popup at the next tick.
        kArrowPopupNextTick = 16,
        // The HUD bar's next-event key.
        kNextEventKey = 32,
    };
    virtual void hideShown(unsigned) {}
    // The player whose turn the HUD shows, and the player who has just
    // chosen college or a career.
    virtual void showTurnOf(Player*) {}
    virtual void showRouteChosen(Player*) {}
    virtual void showCorrectAIOverlay() {}
    // The HUD bar's buttons lit for the person at the wheel; the board dims
    // them as the wheel turns.
    virtual void enableHudBar() {}
    virtual void hudBarsOff() {}
    // The entry into a state, for what it shows.
    virtual void stateEntered(int) {}
    // Nothing shown holds the turn's step: no timed popup, no slide.
    virtual bool shownSettled() { return true; }
    // What is shown ticks, after the cars and the board.
    virtual void tickShown(int) {}
    // A person chooses college (answer 0) or a career (1).
    virtual void askRoute(Player*) {}
    // The skip of computers' turns: a report waiting for the person, and
    // the person's turn ending the skip.
    virtual bool skipReportWaits() { return false; }
    virtual void endSkipping() {}
    // Every player has retired.
    virtual void gameEnded() {}
    // An impossible condition: the rules engine's fatal report.
    virtual void reportFatal(char const* message);

    // The state's step, and what a state does with a screen's answer; the
    // in-game mode adds its own states to both.
    virtual void runStep();
    virtual void activateState(int choice);

    bool tickWaiting();
    // The current player's move has played its rules (each choice made and
    // its money moved), the board at rest or only showing them before it
    // rests, or a lost job's new career taken; in the first round, the
    // road's first space.
    bool movePlayed();
    // Saves the game once the move is played: closed before the move ends,
    // the game is continued from there with every choice of the move kept.
    void keepThePlayedMove();
    void afterMove();
    void weddingGifts();
    void pension();
    void lostJob();
    void chooseRoute();
    void buyComputerInvestment();
    void spinAtRandom();
    void centreOnSpinner();
    // The turn passes to the next seat; past the last the first round is over.
    void passTurn();
    // Pass and play: the device waits to be handed over to the current
    // player, their car (or the wheel) in view; and the turn they start,
    // announced, once their notices are read.
    void handOver();
    void processEvent();
    void startTurn();
    // The turn of the player now current starts once the report of skipped
    // turns is read: in the first round with the choice of college or a
    // career, else with its announcement.
    void startPersonsTurn();
    // The current player's car in view, or the wheel while it has none on the road.
    void showCarOrWheel();
    // Tells a test watching the game whose turn it now is.
    void reportTurn() const;
    Player* currentPlayerObject() const { return players[currentPlayer]; }
    // The roller while spinning for first, else the current player.
    Player* spinningPlayer() const { return players[spinningForFirst ? roller : currentPlayer]; }

    Table table;
    Player* players[Board::kMaxPlayers] = {};
    int numPlayers = 0;
    int state = NewGame;
    int currentPlayer = 0;
    bool firstRound = true;
    int investmentOwners[kInvestments] = {};
    int roller = 0;
    bool spinningForFirst = false;
    // A pass-and-play or party game: every player is a person at one computer.
    bool passAndPlay = false;
    RuleTimer waitTimer;
    TurnRules::Memory turnMemory;
    int stateAfterWait = FreeLook;
    bool firstActionTutorialPending = false;
    // The person's flick has set the wheel turning.
    bool wheelTurning = false;
    // The test report has heard that the wheel now takes a spin.
    bool wheelReadyReported = false;
    int turnsPassed = 0;
    bool handOverPending = false;
    // The game was saved with the move played; a save stands for it until
    // the turn passes on.
    bool playedMoveKept = false;
};
