// The real program started from its built Resources for a game a player
// plays: past the splash to the main menu, New Game with its set-up, the
// screens that answer the rules' questions, and where the game's screens
// show what the tests look for (base layout, normal art, 1024 x 768).
#pragma once

#include "tests/harness/ChildProcess.h"
#include "tests/harness/FrameGrabber.h"
#include "tests/harness/GameReport.h"
#include "tests/harness/Image.h"
#include "tests/harness/TestWindow.h"
#include "tests/qrvl/main/SavedGameReader.h"
#include "tests/support/MainMenuSpots.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace GameWindow {

using NorvTest::Rgb;

// The sanitizer build, several times slower on the software renderer, plays
// the short games only and leaves the long ones (the road to a fork, the
// computers' turns, a whole game) to the normal build, which runs them all.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLongPlaysLeftOut = true;
#else
constexpr bool kLongPlaysLeftOut = false;
#endif
#define SKIP_LONG_PLAY_IN_SANITIZER_BUILD()                                                                          \
    if (GameWindow::kLongPlaysLeftOut)                                                                                 \
    GTEST_SKIP() << "a long play: the normal build runs it"

constexpr int kWidth = 1024;
// The name the set-up types for the person (the game capitalises it).
constexpr char const* kPersonsName = "Zoe";
constexpr int kHeight = 768;
// The picture waits and the plays below give up once the game has written
// nothing to its report for their bound (it stands still), not after a
// total time: a busy machine slows the game and the test's looks alike.
constexpr double kWaitSeconds = 30.0;
// On the way to a new game's HUD: the board loads in 202 steps, one a
// frame, each reported, and the players' wheels spin for the order of
// play, up to ten seconds each.
constexpr double kHudSeconds = 90.0;
// On the road: the computer players' turns and the person's choices, where
// every spin turns the wheel and every car drives.
constexpr double kRoadSeconds = NorvTest::GameReport::kStallSeconds;
constexpr char const* kPlayTimeScale = "4";
constexpr int kTolerance = 6;
// A rectangle of a screenshot, and how many of its pixels pass a test.
struct Region {
    int left, top, width, height;
};
template <typename Test> int Count(NorvTest::Image const& shot, Region r, Test const& test)
{
    int count = 0;
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x)
            count += test(shot.Pixel(x, y)) ? 1 : 0;
    return count;
}
// Below the main menu's buttons.
constexpr int kBelowMenuY = kHeight - 20;
// A point on the board well off the wheel, which stands in the middle.
constexpr int kOffWheelX = 900;
constexpr int kOffWheelY = 300;
// Time for a set-up page to follow the click that opens it.
constexpr std::chrono::milliseconds kPageChange{500};
// Time for one bar at the bottom to slide off and the other on (500 ms
// each).
constexpr std::chrono::milliseconds kBarsChange{1300};
// The HUD bar and the tap-to-play bar as the game's report names them, its
// reports of each at rest on the screen, and the pause menu's mode.
constexpr char const* kHudBar = "CGuifPageHud";
constexpr char const* kTapBar = "CGuifPageTapToPlay";
constexpr char const* kHudBarIn = "slide in CGuifPageHud";
constexpr char const* kTapBarIn = "slide in CGuifPageTapToPlay";
constexpr char const* kPauseMenu = "ModePause";
using MainMenuSpots::kButtonOrange;
using MainMenuSpots::kButtonX;
// The controls the tests press, by the names the game reports them under
// ("control <name> ..."): the main menu's, the set-up's (the purple colour,
// the sixth character, the button for a number of players), the pause
// menu's exit, the keys of a question or a page (yes, OK) and Spin to
// Win's numbers.
constexpr char const* kNewGameButton = "MainMenuButton";
constexpr char const* kContinueButton = "ContinueButton";
constexpr char const* kPurpleColour = "Colour5";
constexpr char const* kSixthCharacter = "Character5";
inline std::string PlayersButton(int players)
{
    return "Number" + std::to_string(players);
}
constexpr char const* kExitGameButton = "ExitGameButton";
constexpr char const* kYesKey = "YesKey";
constexpr char const* kOkKey = "OKKey";
inline std::string SpinToWinNumber(int index)
{
    return "Wheel" + std::to_string(index + 1);
}
constexpr char const* kNoKey = "NoKey";
// The bars at the bottom of the in-game screen: the HUD bar's round keys
// (the spin button, explore, money, investment, information, and next
// event while a notice waits) and the tap-to-play bar; the pause button in
// the top right corner.
constexpr char const* kSpinButton = "WheelButton";
constexpr char const* kExploreButton = "ExploreButton";
constexpr char const* kMoneyButton = "MoneyButton";
constexpr char const* kInvestButton = "InvestButton";
constexpr char const* kInfoButton = "InfoButton";
constexpr char const* kNextEventButton = "NextEventButton";
constexpr char const* kTapToPlayButton = "TapToPlayButton";
constexpr char const* kPauseButton = "PauseButton";
// A choice screen's right-hand way or card (a fork, college or career, two
// careers), and the key under one card in the middle (a career's OK, a
// house's Buy, the Share the Wealth cards' confirmation).
constexpr char const* kRightWays[] = {"RightButton", "CareerButton", "RightCard"};
constexpr char const* kBuyButton = "BuyButton";
constexpr char const* kCardKeys[] = {kOkKey, kBuyButton, "ConfirmKey"};
// A face-down card of a fan, numbered from 0.
inline std::string FanCard(int index)
{
    return "Card" + std::to_string(index + 1) + "Bkg";
}
// A player listed to be chosen (whom to sue, whose tile to take), from 0.
inline std::string ListedPlayer(int index)
{
    return "Player" + std::to_string(index + 1) + "Frame";
}
// Where the main menu's Continue shows its orange once lit.
constexpr int kContinueY = MainMenuSpots::ButtonY(MainMenuSpots::kContinue);
// A menu's button shows its orange this far in from its left edge, with
// this tolerance (its shading varies).
constexpr int kButtonEdge = 20;
constexpr int kButtonTolerance = 40;
// The set-up's first page on its panel (top left at 192, 154): the red
// colour.
constexpr int kRedColourX = 352;
constexpr int kRedColourY = 280;
constexpr Rgb kRed = {0xe8, 0x4a, 0x5f};
// The tab background of the person's car colour (the set-up's purple), at
// the edge of the portrait on the bar at the bottom of the screen.
constexpr int kTabX = 24 + 10;
constexpr int kTabY = 604 + 60;
constexpr Rgb kPersonsTab = {0x9b, 0x6b, 0xd6};
// The blue of the bar itself, whoever's turn it is.
constexpr int kBarX = 520;
constexpr int kBarY = 740;
constexpr Rgb kBarBlue = {0x27, 0x84, 0xc5};
constexpr int kBarTolerance = 40;
// The HUD bar's white message box, left of its text.
constexpr int kMessageBoxX = 308, kMessageBoxY = 682;
// The orange of the key over a computer player's turn that skips the
// computers' turns.
constexpr Rgb kSkipOrange = {0xff, 0x8a, 0x3d};
// The cream of the menus' panels, the pause menu's exit button, and the
// keys of the question on its panel (yes, or OK in a message).
constexpr Rgb kPanel = {0xff, 0xfa, 0xf0};
constexpr int kPanelX = 212;
constexpr int kPanelY = 420;
// The in-game popup hangs from the top of the window, above its middle.
constexpr int kPopupPanelY = 150;
// The blue ribbon of the pause menu's title.
constexpr int kPauseTitleX = 400;
constexpr int kPauseTitleY = 150;
constexpr Rgb kRibbonBlue = {0x2f, 0x7f, 0xdc};
// The window's title while the Pause key holds the game, and in play.
constexpr char const* kPausedCaption = "Quorvel (paused)";
constexpr char const* kRunningCaption = "Quorvel";
// The Pause key's sign: its ribbon, its top 40 above the window's middle,
// 26 into it as kPauseTitleY is into the pause menu's; beneath it the line
// that says how the game goes on.
constexpr int kPausedSignY = kHeight / 2 - 40 + 26;
constexpr int kPausedHintTop = kHeight / 2 + 44, kPausedHintHeight = 40;
// The board as the first turn shows it: the clicker's red arm below the
// wheel's white hub, the Share the Wealth plate (pink, with fanned cards)
// on the road left of the wheel, and the grass; shading varies, so the
// tolerances are wide.
constexpr int kClickerX = 510, kClickerY = 432;
constexpr Rgb kClickerRed = {0xff, 0x4d, 0x4d};
constexpr int kHubX = 508, kHubY = 380;
constexpr Rgb kHubWhite = {0xe0, 0xe2, 0xe4};
constexpr int kSharePlateX = 365, kSharePlateY = 300;
constexpr Rgb kSharePink = {0xeb, 0x66, 0x9d};
constexpr int kBoardTolerance = 30;
// The wheel stands in the window's middle while the camera films it.
constexpr int kWheelX = kWidth / 2;
constexpr int kWheelY = kHeight / 2;
constexpr int kGrassX = 800, kGrassY = 200;
constexpr Rgb kGrass = {0x6e, 0xb8, 0x3d};
constexpr int kGrassTolerance = 50;
// Off the pause menu's panel.
constexpr int kBesideMenuX = 900;
constexpr int kBesideMenuY = 300;
// The choice screens (base layout, normal art) draw cards of this colour
// over the darkened board. Two cards side by side (a fork, college or
// career, two careers) show the left card here, their tops at kRightCardY;
// one card in the middle (a career, a house, Share the Wealth cards) shows
// here; a fan of face-down cards shows the blue edges of its backs along
// kFanRowsY, with each back's gold coin in its middle.
constexpr Rgb kCard = {0xf7, 0xfb, 0xff};
constexpr Rgb kCardBack = {0x2f, 0x7f, 0xdc};
constexpr Rgb kCardCoin = {0xf5, 0xc5, 0x18};
constexpr int kLeftCardX = 203;
// Two cards are told from a carousel below their last line of text.
constexpr int kTwoCardsY = 516;
constexpr int kCarouselGapX = 340;
constexpr int kRightCardY = 354;
constexpr int kMiddleCardX = 375;
constexpr int kMiddleCardY = 480;
constexpr int kFanRowsY[] = {249, 384};
constexpr int kFanCardWidth = 150;
// From a card's side to its blue edge.
constexpr int kFanEdge = 8;
// Left of the middle of the tap-to-play bar, where the HUD bar has its
// white message box; the HUD bar's spin button, lit.
constexpr int kTapBarX = 320;
constexpr int kTapBarY = 700;
constexpr int kSpinButtonX = 695;
constexpr int kSpinButtonY = 683;
constexpr Rgb kSpinOrange = {0xff, 0x8a, 0x3d};
// The most of the way to white the spin button's glow goes.
constexpr double kSpinGlowMost = 0.4;
// A fork shows a stop sign between its two ways.
constexpr int kStopSignX = 482;
constexpr int kStopSignY = 334;
constexpr Rgb kStopRed = {0xd8, 0x28, 0x3a};
// Houses for sale stand in a carousel: the next house shows right of the
// one in the middle.
constexpr int kNextHouseX = 860;
// Spin to Win's numbers: the blue rim and the cream of the first number
// of the second row, which stays so while the person picks the numbers of
// the first row, from the first (a picked number turns purple).
constexpr int kSecondRowNumberX = 320;
constexpr int kSecondRowNumberRimY = 410;
constexpr int kSecondRowNumberY = 424;
constexpr int kNumbersInRow = 5;
// The HUD bar's explore button (its green left of the folded map on it),
// which opens the map once the board is being looked round; the map
// picture (900 x 600, its top left at 62, 104) with its lake in the north
// east, round the map point (818, 68).
constexpr int kExploreY = 650 + 34;
constexpr int kExploreGreenX = 744 + 10;
constexpr Rgb kExploreGreen = {0x4c, 0xc2, 0x7a};
constexpr int kMapX = 62, kMapY = 104, kMapWidth = 900, kMapHeight = 600;
constexpr Rgb kMapLake = {0x4a, 0x9f, 0xd0};
// The HUD bar's round keys stand in a row at this height.
constexpr int kHudButtonY = 650 + 34;

// The Resources folder the game runs from in the build tree.
std::filesystem::path BuiltResources();
// Whether the report's event is the HUD bar's money figure of the person.
bool PersonsMoney(NorvTest::GameReport::Event const& event);
// The first figure of a text, its digits and separators ("60,000"), or
// empty: the names of the players hold no digits.
std::string FirstFigure(std::string const& text);
// Whether the text holds the figure whole, not as a part of a larger one.
bool HoldsFigure(std::string const& text, std::string const& figure);
// The messages the report at `path` has written in a tick in which the
// HUD bar starts to leave and is not turned back after them: a message
// no one could read, each as "<game clock>: message <text>".
std::vector<std::string> MessagesOnALeavingBar(std::string const& path);
// The steps of the HUD bar's money in the report at `path` that leave the
// way from the figure before toward the named player's cash, each as
// "<game clock>: <before> -> <after> for <name> with <cash>".
std::vector<std::string> MoneyStepsAwayFromCash(std::string const& path);
// The moves of money in the report at `path` the player never read with
// their amount: a `cash` line that changes a player's cash with no `money`
// line after it, or a `money` line whose amount no message of the HUD bar
// named for its reading time (BarMessageQueue::kReadMs of the game's clock,
// or until a key), nor, where the turns were skipped, a line of the report
// of what happened meanwhile. Each as "<game clock>: <what>".
std::vector<std::string> MoneyMovesUnshown(std::string const& path);
// The counts of the HUD bar's money figure in the report at `path` that
// started while the bar's message did not name their amount, skipped turns
// aside (nothing shows there), each as "<game clock>: <count> under <bar>".
std::vector<std::string> CountsUnsaid(std::string const& path);

class GameWindowFixture : public testing::Test {
protected:
    void SetUp() override;

    // Starts the program and taps past the splash's two logos to the main
    // menu; `environment` adds to the test's own settings, and `arguments`
    // (such as "--no-shaders") follow the window's size.
    void StartToMainMenu(char const* resources = nullptr,
                         std::vector<NorvTest::ChildProcess::EnvChange> const& environment = {},
                         std::vector<std::string> const& arguments = {});
    // The same, recording the game's mix into `recording` with SDL's disk
    // audio driver; the music is silent, so the effects stand alone.
    void StartRecordingToMainMenu();
    std::uintmax_t RecordedBytes() const;
    // Where in the recording (in frames) the sound, a file of sound.pak,
    // starts after the frame `after`; -1 when it does not play.
    long FindRecordedSound(char const* file, long after) const;

    // Clicks the centre of the control the game reports by that name, once
    // it has (the page that shows it is the latest to report that name).
    bool Press(std::string const& name);
    // Clicks the centre of the first of these controls the game reports,
    // once it does within `seconds` (0 for a look without waiting): a tap
    // on a page that may not be there.
    bool PressFirstOf(std::vector<std::string> const& names, double seconds = kWaitSeconds);
    // Waits until the button of that name shows its orange where the game
    // reports it.
    bool WaitForButtonShown(std::string const& shotName, std::string const& name);

    // New Game, then the set-up: purple, the sixth character, the name typed
    // over the pre-filled one, and the number of players (three unless
    // asked); then the opponents.
    void SetUpNewGame(int players = 3);
    // The set-up's pages alone, from the first, once the board has loaded.
    void AnswerSetUp(int players = 3);

    // The number of players in the saved game and whether the person's
    // typed name is among them.
    struct SavedPlayers {
        int count = -1;
        bool holdsTypedName = false;
    };
    SavedPlayers ReadSavedPlayers() const;
    // From the person's first HUD: the person spins for the first turn with
    // the space bar, the computers follow, and the game is saved with its
    // three players, the person's typed name among them.
    void SpinForTheFirstTurnAndExpectTheSave();
    // From the person's first HUD in a game of their own (the spin for
    // first, college or a career and its cards) to the first action's
    // popup; once it is closed the turn waits at the wheel, in view, the
    // tap-to-play bar below it. Screenshots start with `shots`.
    void PlayToTheWheelAfterTheFirstPopup(std::string const& shots);
    // At the wheel, the person buys the investment number `index` on its
    // page, which is then gone.
    void BuyANumberAtTheWheel(int index);
    // The game as it was last saved.
    SavedGame Saved() const;
    std::uintmax_t SavedGameBytes() const;
    // The id of the person's house in the saved game, -1 for none.
    int SavedHouse() const;

    static bool MainMenuShown(NorvTest::Image const& shot) { return MainMenuSpots::Shown(shot); }
    static bool PersonsHudShown(NorvTest::Image const& shot);
    static bool BarShown(NorvTest::Image const& shot);
    static bool PauseMenuShown(NorvTest::Image const& shot);
    // A question or message on its panel, or the in-game popup.
    static bool PanelShown(NorvTest::Image const& shot);
    // A full-screen page's backdrop fills the window to its corners: its
    // sky in the top ones, its grass in the bottom ones, at any size.
    static bool BackdropToTheCorners(NorvTest::Image const& shot);
    // The pause menu on its panel, its exit button lit where the game
    // reports it.
    bool PauseShown(NorvTest::Image const& shot);
    // A menu's button shows its orange where the game reports it.
    static bool ButtonShown(NorvTest::Image const& shot, NorvTest::GameReport::Control const& button);

    // Waits until the window's picture satisfies the check, doing `meanwhile`
    // between screenshots, for as long as the game has written to its report
    // within `seconds`; the last screenshot stays in `name` for a look.
    bool WaitForShot(std::string const& name, std::function<bool(NorvTest::Image const&)> const& check,
                     double seconds = kWaitSeconds, std::function<void()> const& meanwhile = {});
    // Checks `condition` until it holds, for as long as the game has written
    // to its report within `seconds`, and never less than the report's stall
    // bound: a game waiting for a press writes nothing while the test's own
    // looks, slow on a busy machine, find what to press.
    bool WaitWhileTheGameMoves(std::function<bool()> const& condition, double seconds);
    // A picture of the window straight from the X server, many a second:
    // fast enough to catch free look's HUD bar, up for a few seconds only,
    // which a screenshot (a program of its own, a second's work on a busy
    // machine) can miss.
    bool Grab(NorvTest::Image& frame);
    // Waits until a grabbed frame satisfies the check, doing `meanwhile`
    // with the other frames; the last frame is saved in `name` for a look.
    bool WaitForFrame(std::string const& name, std::function<bool(NorvTest::Image const&)> const& check,
                      double seconds = kWaitSeconds, std::function<void(NorvTest::Image const&)> const& meanwhile = {});
    // The same for a frame that must come, however slow the machine: the
    // wait gives up only once the game has stopped writing its report.
    bool WaitForFrameWhileTheGameMoves(std::string const& name,
                                       std::function<bool(NorvTest::Image const&)> const& check);
    // Taps the point until the picture satisfies the check: a tap on a
    // screen still sliding in is lost, and the welcome popups close on a tap
    // anywhere. Every point used is harmless on the screens that follow.
    bool TapUntil(int x, int y, std::string const& name, std::function<bool(NorvTest::Image const&)> const& check,
                  double seconds = kWaitSeconds);

    enum class Choice { None, TwoCards, OneCard, Fan, SpinToWin };
    static Choice ChoiceShown(NorvTest::Image const& shot);
    static bool ForkShown(NorvTest::Image const& shot);
    static bool HousesShown(NorvTest::Image const& shot);
    // The middles of the face-down cards shown, row by row.
    static std::vector<std::pair<int, int>> FanCards(NorvTest::Image const& shot);
    // Answers the choice screen in the screenshot as a person would, each
    // by the name the game reports it under: the right-hand way or card,
    // OK or Buy, the face-down cards in turn, Spin to Win on the numbers in
    // turn (a card may ask for up to four; OK shows once they are all
    // picked) at the lowest stake. False when no choice screen is shown.
    bool Choose(NorvTest::Image const& shot);
    bool PressFanCard();
    // Waits until the screen of the mode last pushed reports the end of its
    // slide in: a card caught on its way could take a click meant for
    // another screen. False when none comes within the bound.
    bool WaitForChoiceAtRest(double seconds = kWaitSeconds);
    // The bar's latest slide the game reported, begun ("sliding in|out") or
    // ended ("slide in|out").
    bool LastSlideOf(std::string const& bar, NorvTest::GameReport::Event& last);
    // Waits until the bar's latest slide the game reported, begun or ended,
    // ended on the screen: a tap on a bar still sliding in is lost.
    bool WaitForBarAtRest(char const* bar, double seconds = kWaitSeconds);
    // Waits until neither bar is in the middle of a slide.
    bool WaitForBarsStill(double seconds = kWaitSeconds);
    // The HUD bar's key of that name, pressed once the bar has slid in (the
    // tap-to-play bar brings it), and the game's answer awaited (a report
    // line it starts with). A bar holding a message leaves for the
    // tap-to-play bar once it has been read: a press as it starts to go is
    // lost, and the bar is brought back for another.
    bool PressOnTheHudBar(char const* key, char const* answer);
    // Waits for the check, answering the choice screens on the way and
    // otherwise doing `meanwhile` with the screenshot, for as long as the
    // game has written to its report within `seconds`.
    bool WaitChoosing(std::string const& name, std::function<bool(NorvTest::Image const&)> const& check, double seconds,
                      std::function<void(NorvTest::Image const&)> const& meanwhile);
    // The welcome popups close on a tap anywhere; the HUD follows them,
    // once the Share the Wealth cards are picked and seen.
    bool WaitForHud(std::string const& name, std::function<bool(NorvTest::Image const&)> const& check);
    // The person waits at the wheel: the tap-to-play bar is up, or the HUD
    // bar with its spin button lit. No choice can come before they spin.
    static bool WaitingToSpin(NorvTest::Image const& shot);
    static bool SpinButtonGlows(NorvTest::Image const& shot);
    static bool TapBarShown(NorvTest::Image const& shot);
    static bool ExploreButtonShown(NorvTest::Image const& shot);
    // The clicker's red arm below the middle: the camera films the wheel,
    // whichever way the HUD bar moves it.
    static bool WheelInTheMiddle(NorvTest::Image const& shot);
    // Presses on the wheel, drags round its centre and lets go at once, as
    // a flick.
    bool FlickTheWheel();
    // Turns the wheel a little, slowly, and lets go: too weak to spin it.
    bool DragTheWheelSlowly();
    // Flicks the wheel as a hand on a mouse does: a straight stroke up the
    // wheel's right of a few hundred pixels in a quarter of a second,
    // slow at both ends, let go while still moving; true once the game
    // reports the wheel spinning. A loaded machine may send the stroke's
    // moves late, which makes it slower than the hand's: the game then
    // asks for a harder flick, and the stroke is sent again.
    bool FlickLikeAMouse();
    // What a person does on the road between choices: at their turn taps
    // the bar that starts it, asks for the wheel (Return, which also leaves
    // looking round) and spins it (space);
    // otherwise chooses the first of the players listed (the game reports
    // the list's screen), answers the rules' questions no (or OK), taps past
    // the messages and comes back from looking round the board.
    void PlayOn(NorvTest::Image const& shot);
    // The person's turn as WaitingToSpin saw it: unless the wheel already
    // takes a spin or the person looks round the board, the tap-to-play bar
    // starts the turn, pressed once it is at rest; Return asks for the wheel
    // (leaving a look round the board as the lit spin button does) once a
    // second look still finds the person waiting at it, and space spins it
    // once the game reports that it takes a spin ("wheel ready").
    void SpinAtTheWheel(NorvTest::Image const& shot);
    // A fresh screenshot, true when it shows no choice screen and no panel.
    bool LookAgain(NorvTest::Image& shot);
    // Plays on, answering the choice screens met, until the check holds.
    bool PlayUntil(std::string const& name, std::function<bool(NorvTest::Image const&)> const& check);
    // Presses the HUD bar's explore button as soon as it has slid in: at
    // the wheel once to look round the board, and in free look once more
    // for the map. Where the tap-to-play bar stands instead, its tap brings
    // the HUD bar, in free look as at the wheel.
    bool OpenMap(std::string const& name);
    static bool MapShown(NorvTest::Image const& shot);
    // Looks down on the board's point (x, z) from free look, through a tap
    // on the map.
    bool LookAt(float x, float z, std::string const& name);

    // From the road, the pause menu's exit and yes to its question: the
    // main menu replaces the game.
    void LeaveTheGame();
    // Closes the program as a player would, expecting a clean exit.
    void Quit();

    std::filesystem::path dataHome;
    std::string recording;
    NorvTest::ChildProcess game;
    // What the game reports of its state, written anew at each start.
    NorvTest::GameReport report;
    NorvTest::TestWindow window;
    NorvTest::FrameGrabber grabber;
    // The window's top left on the screen, found at the first grab.
    bool haveOrigin = false;
    std::pair<int, int> origin;
    int fanPicks = 0;
    int luckyPicks = 0;
    int plays = 0;
    // The game's random seed, for a game whose spins are known.
    char const* seed = nullptr;
    // How much faster than real time the game's clock runs, for the tests
    // that wait on wheels, cars and the computers' turns rather than watch
    // them (a flick or a camera's flight are timed by the real clock).
    char const* timeScale = nullptr;
};

} // namespace GameWindow
