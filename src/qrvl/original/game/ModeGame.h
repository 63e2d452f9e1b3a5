// The mode that runs a game from its set-up to its end: the turn machine
// (whose turn it is, the spin, the board's move and rules, the first-round
// college-or-career choice, lost jobs, wedding gifts and pensions, computer
// players' investments, ranking) shown on the HUD and the 3D board, with the
// set-up, the spin for first, the tutorials, looking round, saving after
// every turn, once a move is played and when the game is left at the
// wheel, and the end of the game around it. Pass-and-play and party games
// are subclasses.
#pragma once

#include "qrvl/original/framework/QuorvelMode.h"
#include "qrvl/original/game/MessageChain.h"
#include "qrvl/original/game/TurnMachine.h"

#include <memory>
#include <string>
#include <vector>

class Board;
class Car;
class CareerCardPile;
class CollegeCareerCardPile;
class GameScreens;
class Hud;
class Player;
class QuorvelCardPile;
class QuorvelEngine;
class SaveGame;
struct SavedPiles;
class ShareTheWealthCardPile;

class ModeGame : public QuorvelMode, public TurnMachine {
public:
    // How the status screen opens, and why an investment may not be bought.
    static constexpr int kStatusOnInvestment = 1;
    static constexpr int kStatusOnCards = 2;
    static constexpr int kInvestAllowed = 0;
    static constexpr int kInvestAfterTurnOrder = 1;
    static constexpr int kInvestOnOwnTurnOnly = 2;

    // Buttons that reach the mode.
    enum Button {
        kButtonFastForward = 99,
        kButtonSpin = 200,
        kButtonMap = 201,
        kButtonMoney = 202,
        kButtonInvest = 203,
        kButtonInfo = 204,
        kButtonTapToPlay = 300,
        kButtonTapToPlayLast = 303,
        kButtonPause = 1001,
        kButtonBack = -1,
        kButtonNextEvent = -2,
    };

    ModeGame();
    ~ModeGame() override;
    ModeGame(ModeGame const&) = delete;
    ModeGame& operator=(ModeGame const&) = delete;

    // Builds a new game, or continues the saved one when `load` is set;
    // false when the board cannot be read, or the saved game cannot be
    // continued: that one is then set aside as a damaged save is.
    virtual bool init(bool load, bool passAndPlay);

    // FGMode.
    void tick() override;
    void activate() override;
    void deactivate() override;
    void buttonSelected(CGuiFrameTouchButton* button) override;
    void keyPressed(int key) override;
    void drawSelf(Norv::Surface* surface) override;
    void keyReleased(int key) override;
    void onTouchDown(int x, int y, int id) override;
    void onTouchUp(int x, int y, int id) override;
    void onTouchMove(int x, int y, int id) override;
    void pause() override;
    bool pauseOpensMenu() const override { return true; }
    void programEnding() override;
    float GetTimeDistortionFactor() const override;
    void addTimers(SoonestTimer& soonest) const override { TurnMachine::addTimers(soonest); }

    // The zoom keys: `step` seconds of zooming, in (+1) or out (-1).
    void Zoom(float step, int direction);

    // The spin for first and what the HUD shows of it.
    virtual void announceCurrRoller();
    // The status screen of the player whose turn it is (or who spins for first).
    void enterStatusScreen(int mode);
    void enterPlayerOverview();
    // The world and the sounds wait while a screen is looked at over the game.
    void pauseForScreen();
    void doSpinForFirstStuff() override;
    virtual void SetEmergencySpinnerTitle();
    void saveGame() override;
    bool flushSave();
    void showCannotSaveNotice();
    // The piles in the saved game's order.
    SavedPiles savedPiles() const;
    // The pause button is offered unless a popup or the events wait.
    void setSoftkeys();

    // Access.
    virtual Player* getPlayerForStatus() const;
    // Kept with the mode's interface; nothing asks for its HUD.
    Hud* getHud() const { return hud.get(); }
    // Whether the game left now is kept for Continue: not before the order
    // of play, unless the set-up is kept (the quit question says so).
    bool leavingKeepsTheGame() const;
    Board* getBoard() const { return board.get(); }
    int getHumanIndex() const { return humanIndex; }

protected:
    // Set-up and saved games of the variants.
    virtual void setupSaveGame();
    virtual void choosePlayers();
    virtual void setupPlayers(bool fromRecord);
    virtual void preparePlayers();

    // The players in play from the first seat, each started and ranked by seat; the rest freed.
    void settlePlayers();
    // A new player, held by the game until freePlayer or its end.
    Player* makePlayer();
    // Frees a player no seat takes and forgets it.
    void freePlayer(Player*& player);
    void newGame();
    // How a saved game's load ended: a board that cannot be read is no fault
    // of the save.
    enum class Loaded { Game, SaveRefused, NoBoard };
    Loaded loadGame();
    // Leaving the game (the pause menu's quit, the program's end) keeps it
    // for Continue: a person waiting at the wheel has it saved as it stands,
    // with what they bought there; elsewhere in a turn the last save stands,
    // which a move makes as soon as its rules are played.
    void quit();
    // Keeps what leaving keeps; false when that is nothing, the set-up not
    // yet dealt.
    bool keepOnLeaving();
    void keepTheGame();
    bool orderOfPlayUndecided() const;
    // Before the order of play, a single game whose players are set up and
    // hold their Share the Wealth cards is kept for Continue, which has
    // them spin for the order again.
    bool setUpDealt() const;
    void keepTheSetUp();
    // The turn stands where a saved game can take it up again: a person's
    // turn before the spin, the board at rest with no spin of its own due
    // (a wedding's, a pension's, Spin to Win).
    bool resumableAsItStands() const;
    // Orders the players by their spins for first, says who spun what and
    // starts the first round.
    void finishSpinForFirst();
    void chooseInitialSTWCards();
    void showInitialSTWCards();
    void setCarAndPortrait(Player* player, int colour, int character, char const* name);
    void configureHudOverlay();
    // The machine's table: the board, the cars, the career piles, the screens.
    void setTableFromGame();

    // Popups and texts.
    void showPopup(char const* textId);
    void hidePopup();

    // The turn shown on the HUD, the 3D board and the skip report.
    BoardPresenter& presenter() override;
    void showInfo(RuleMessage const& message, int ms) override;
    void setHudMessage(RuleMessage const& message) override;
    void hideShown(unsigned parts) override;
    void showTurnOf(Player* player) override;
    void showRouteChosen(Player* player) override;
    void showCorrectAIOverlay() override;
    void enableHudBar() override;
    void hudBarsOff() override;
    void stateEntered(int newState) override;
    bool shownSettled() override;
    void tickShown(int ms) override;
    void askRoute(Player* player) override;
    bool skipReportWaits() override;
    void endSkipping() override;
    void gameEnded() override;
    // The mode's own states: set-up, tutorials, looking round and the map.
    void runStep() override;
    void activateState(int choice) override;

    QuorvelEngine* engine = nullptr;
    GameScreens* screens = nullptr;
    std::unique_ptr<Car> cars[Board::kMaxPlayers];
    std::unique_ptr<Board> board;
    std::unique_ptr<Hud> hud;
    Player* seats[Board::kMaxPlayers] = {};
    // The players the game made, whatever seat or order they stand in now:
    // the one place that frees them.
    std::vector<std::unique_ptr<Player>> madePlayers;
    std::unique_ptr<CareerCardPile> careerPile;
    std::unique_ptr<CollegeCareerCardPile> collegePile;
    std::unique_ptr<QuorvelCardPile> tilePile;
    std::unique_ptr<ShareTheWealthCardPile> shareTheWealthPile;
    int humanIndex = 0;
    int humanColour = 0;
    int spinForFirstValues[Board::kMaxPlayers] = {};
    int spinForFirstCount = 0;
    bool pausePending = false;
    // The HUD mode in force when a screen opened from the HUD bar covered
    // the game, or -1: the screens close on their own mode, and a turn still
    // waiting for its tap-to-play bar must get that bar back.
    int hudModeUnderScreen = -1;
    bool fastForwardComputers = false;
    std::unique_ptr<SaveGame> saveGameFile;
    // Whether the saved game on the disk is this game's: a new game leaves
    // the save it replaces until its own first save.
    bool ownsSavedGame = false;
    // A save failed during the turn's step: the player is told once the
    // step has set its own messages, which would hide the notice.
    bool cannotSaveNoticeDue = false;
    bool justLoaded = false;
    // The continued turn's announcement wrote the wheel's words already.
    bool announcedOnLoad = false;
    bool hideArrowNextTick = false;
    int computerToggleCooldown = 0;
    // The HUD bar's message asking for the spin, by its serial on the bar's queue.
    int spinAsked = 0;
    bool popupActive = false;
    char nameBuffer[PlayerEnums::kNameBytes] = {};
    // Who spun what for the order of play, then the first hand-over's
    // message: the first turn's moment ends what is left of it.
    MessageChain orderOfPlay;

private:
    void afterSetUp();
    // The report of the computers' skipped turns, when one waits; the
    // person's turn follows it.
    void enterSkipReport();
    void leaveSkipReport(int button);
    // Leaves looking round for the wheel once the camera has arrived where
    // it was going, when the person asked for the wheel.
    void returnToWheelWhenArrived();
    // A window point relative to the wheel's centre, the way the finger sees
    // it over the HUD bar; `grabRadius` is how far from the centre a press
    // still takes hold of the wheel.
    void pointOnWheel(int x, int y, float& dx, float& dy, float* grabRadius = nullptr) const;
    // Free look pans while an arrow is held or the pointer rests at a
    // window edge.
    void panByKeys(int ms);
    // Where the finger went down: a touch that stays put picks on the board.
    int touchDownX = 0;
    int touchDownY = 0;
    int lastTouchX = 0;
    int lastTouchY = 0;
    // The last point of a drag on the wheel, relative to its centre.
    float lastWheelX = 0.0f;
    float lastWheelY = 0.0f;
    // The last press belongs to the HUD, not to the board.
    bool touchOnHud = false;
    bool wheelHeld = false;
    bool wheelDragged = false;
    // The person asked for the wheel while looking round: a camera still on
    // its way to free look takes the request once it arrives.
    bool wheelAsked = false;
    // The space bar pressed while looking round spins the wheel once the
    // camera films it.
    bool spinWhenAtTheWheel = false;
    // Free look's pan direction from the arrow keys or the window's edges:
    // -1, 0 or 1.
    float panX = 0.0f;
    float panZ = 0.0f;
};
