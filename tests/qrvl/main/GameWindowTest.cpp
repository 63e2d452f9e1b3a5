// A game as a player meets it in the real program started from its built
// Resources: New Game sets up the players (colour, character, name, number),
// asks for the Share the Wealth cards and shows the HUD with the person's
// colour over the board with its wheel, clicker and road (where a hand on
// the wheel before the tap-to-play bar is tapped spins it or is told to
// flick harder), and saves the game with those players; a window resized
// smaller is put back at its size; the pause menu's
// Exit and Yes reach the main menu,
// Continue resumes; the person's choices of the road (college or career,
// the first house, the first fork) are asked on screens, over which Escape
// pauses the game, and the game goes on the way chosen; and with no board file the main menu comes back with a
// message.
#include "tests/qrvl/main/GameWindowFixture.h"

#include "tests/harness/ExternalTool.h"
#include "tests/support/PageSteps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using namespace GameWindow;
using NorvTest::Image;
using NorvTest::OutputPath;
using NorvTest::ProgramPath;
using NorvTest::WaitUntil;

// The left way's picture at a fork: lilac behind the mortarboard of a
// change of career.
constexpr int kForkPictureX = 280;
constexpr int kForkPictureY = 280;
constexpr Rgb kCareerChangeLilac = {0xd6, 0xc4, 0xf0};
// A game of the person alone whose spins bring them, once they take a
// career, to the first house and then the forks within a few turns. The
// road stops at the starter homes, at night school and at the change of
// career whatever the spins, so a spin that comes out otherwise changes
// only the turns it takes.
constexpr char const* kRoadSeed = "7";
// Most of the HUD's bar at the bottom of the window, in pixels: its
// middle, where nothing but the bar is drawn.
constexpr int kLeastBarCover = kWidth * 80;
// A size a window manager may give the window, below the game's least.
constexpr int kTooSmallWidth = 800;
constexpr int kTooSmallHeight = 600;
// The person alone: only the wheel and the cars are waited on.
constexpr char const* kRoadTimeScale = "20";

using GameWindowTest = GameWindowFixture;

TEST_F(GameWindowTest, NewGameShowsTheHudAndTheWayBackToTheMainMenu)
{
    timeScale = kPlayTimeScale;
    StartToMainMenu();
    SetUpNewGame();
    ASSERT_TRUE(WaitForHud("quorvel-game-hud.png", PersonsHudShown)) << game.Output();

    // A window the window manager makes smaller than the game's least size
    // is put back at the size its pages are laid out for, and the HUD shows
    // whole in it again.
    ASSERT_TRUE(window.Resize(kTooSmallWidth, kTooSmallHeight, false));
    ASSERT_TRUE(WaitWhileTheGameMoves(
        [&] { return game.Output().find("it is put back at 1024 x 768") != std::string::npos; }, kWaitSeconds))
        << game.Output();
    ASSERT_TRUE(window.WaitForSize(kWidth, kHeight)) << game.Output();
    ASSERT_TRUE(WaitForShot("quorvel-game-hud-resized.png", PersonsHudShown)) << game.Output();

    // The person spins for the first turn with the space bar; the computer
    // players follow, and the game is saved once the order of play is known.
    ASSERT_NO_FATAL_FAILURE(SpinForTheFirstTurnAndExpectTheSave());

    ASSERT_NO_FATAL_FAILURE(LeaveTheGame());
    ASSERT_TRUE(WaitForShot("quorvel-game-back-to-menu.png", MainMenuShown)) << game.Output();

    // The game was kept: Continue is on and takes the player back to it.
    EXPECT_GT(SavedGameBytes(), 0u);
    ASSERT_TRUE(WaitForShot("quorvel-game-continue.png", [](Image const& shot) {
        return shot.RegionIs(kButtonX - 140, kContinueY + 14, 4, 4, kButtonOrange, 40);
    })) << game.Output();
    // Whoever's turn it is, the game is back: the bar at the bottom of the
    // screen, or the question the person was asked when they left (college
    // or career, on a slow machine), asked again without the bar.
    NorvTest::GameReport::Control continueButton;
    ASSERT_TRUE(report.WaitForControl(kContinueButton, continueButton)) << report.Tail();
    ASSERT_TRUE(TapUntil(
        continueButton.CentreX(), continueButton.CentreY(), "quorvel-game-continued.png",
        [](Image const& shot) { return BarShown(shot) || ChoiceShown(shot) != Choice::None; }, kHudSeconds))
        << game.Output();

    Quit();
}

TEST_F(GameWindowTest, NewGameShowsTheWheelTheClickerAndTheRoadWithItsPlates)
{
    StartToMainMenu();
    SetUpNewGame();
    // The welcome messages close on taps on the grass, away from the road
    // and the wheel.
    auto const boardShown = [](Image const& shot) {
        return PersonsHudShown(shot) && shot.RegionIs(kClickerX, kClickerY, 4, 10, kClickerRed, kBoardTolerance)
               && shot.RegionIs(kHubX, kHubY, 4, 4, kHubWhite, kBoardTolerance)
               && shot.RegionIs(kSharePlateX, kSharePlateY, 4, 4, kSharePink, kBoardTolerance)
               && shot.RegionIs(kGrassX, kGrassY, 2, 2, kGrass, kGrassTolerance);
    };
    ASSERT_TRUE(WaitChoosing("quorvel-board-start.png", boardShown, kHudSeconds,
                             [&](Image const&) { window.Click(kOffWheelX, kOffWheelY); }))
        << game.Output();

    // While the person thinks, the scenery's frames leave unshaded the
    // board beneath the HUD's bar, which paints it opaquely, and the board
    // shows round the bar as before.
    ASSERT_TRUE(report.WaitFor(
        [](NorvTest::GameReport::Event const& event) {
            return event.Is("scene covered") && event.Number(2) >= kLeastBarCover;
        },
        nullptr, kWaitSeconds))
        << report.Tail();
    // The board's drawings made whole leave the bar's pixels as the window
    // shows them.
    ASSERT_TRUE(WaitWhileTheGameMoves([&] { return report.LastIs("cover ", "cover kept"); }, kWaitSeconds))
        << report.Tail();
    // Then each step of the scenery repaints only where what moves was and
    // is, over the picture the window keeps, copying back the still part
    // kept for those tiles, and the board still shows. The board's latest
    // word is looked at, leaving the events after the cover for the waits
    // below.
    ASSERT_TRUE(WaitWhileTheGameMoves([&] { return report.LastIs("board ", "board kept from its tiles"); },
                                      kWaitSeconds))
        << report.Tail();
    ASSERT_TRUE(WaitForShot("quorvel-board-covered.png", boardShown)) << game.Output();

    // The tap-to-play bar asks the person to tap it or spin the wheel, and a
    // hand on the wheel counts before it is tapped: a drag too slow to spin
    // the wheel brings the HUD bar telling them to flick harder, and then a
    // flick spins it.
    ASSERT_TRUE(WaitForBarAtRest(kTapBar)) << report.Tail();
    ASSERT_TRUE(report.WaitFor("wheel ready", nullptr, kWaitSeconds)) << report.Tail();
    report.Mark();
    ASSERT_TRUE(DragTheWheelSlowly());
    NorvTest::GameReport::Event released;
    ASSERT_TRUE(report.WaitFor("wheel released", &released, kWaitSeconds)) << report.Tail();
    EXPECT_EQ(released.words.back(), "weak") << report.Tail();
    ASSERT_TRUE(report.WaitFor("message Flick the wheel harder!", nullptr, kWaitSeconds))
        << "a weak flick before the tap went unanswered\n"
        << report.Tail();
    ASSERT_TRUE(WaitForBarAtRest(kHudBar)) << report.Tail();
    ASSERT_TRUE(WaitForShot("quorvel-board-flick-harder.png", [](Image const& shot) {
        return BarShown(shot) && !TapBarShown(shot) && WheelInTheMiddle(shot);
    })) << game.Output();
    EXPECT_TRUE(FlickLikeAMouse()) << "the flick did not spin the wheel\n" << report.Tail();
    Quit();
}

TEST_F(GameWindowTest, ThePersonIsAskedCollegeOrCareerOnTheirOwnScreen)
{
    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    timeScale = kPlayTimeScale;
    StartToMainMenu();
    SetUpNewGame();
    ASSERT_TRUE(WaitForHud("quorvel-choice-hud.png", PersonsHudShown)) << game.Output();

    // College or career: both cards with their texts; the person takes a
    // career, the right-hand card, once the cards have slid in.
    Image path;
    ASSERT_TRUE(PlayUntil("quorvel-choice-path.png", [&](Image const& shot) {
        path = shot;
        return ChoiceShown(shot) == Choice::TwoCards;
    })) << game.Output();
    ASSERT_TRUE(WaitForChoiceAtRest()) << report.Tail();

    // Escape pauses the game over the question, and Back to the Game
    // (Escape again) brings the same question back, unanswered.
    ASSERT_TRUE(PageSteps::KeyFor(window, report, "Escape", PageSteps::Push(kPauseMenu))) << report.Tail();
    ASSERT_TRUE(WaitForShot("quorvel-choice-path-paused.png", PauseMenuShown)) << game.Output();
    ASSERT_TRUE(PageSteps::KeyFor(window, report, "Escape", PageSteps::Pop(kPauseMenu))) << report.Tail();
    NorvTest::GameReport::Event lastChange;
    ASSERT_TRUE(report.Last("mode", &lastChange));
    EXPECT_TRUE(lastChange.Is("mode pop ModePause")) << report.Tail();
    ASSERT_TRUE(WaitForShot("quorvel-choice-path-again.png", [](Image const& shot) {
        return !PauseMenuShown(shot) && ChoiceShown(shot) == Choice::TwoCards;
    })) << game.Output();
    ASSERT_TRUE(Choose(path));
    Quit();
}

TEST_F(GameWindowTest, ThePersonBuysTheirFirstHouseAndTakesTheFirstForkOnScreen)
{
    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    seed = kRoadSeed;
    timeScale = kRoadTimeScale;
    StartToMainMenu();
    SetUpNewGame(1);
    ASSERT_TRUE(WaitForHud("quorvel-road-hud.png", PersonsHudShown)) << game.Output();
    // Each choice is answered once its screen has slid in: a tap on a
    // screen still sliding in is lost.
    Image choice;
    auto const lookFor = [&](std::function<bool(Image const&)> const& shown) {
        return [&choice, shown](Image const& shot) {
            choice = shot;
            return shown(shot);
        };
    };
    ASSERT_TRUE(PlayUntil("quorvel-road-path.png",
                          lookFor([](Image const& shot) { return ChoiceShown(shot) == Choice::TwoCards; })))
        << game.Output();
    ASSERT_TRUE(WaitForChoiceAtRest()) << report.Tail();
    ASSERT_TRUE(Choose(choice));

    // The starter homes, the middle one with its price and the next one
    // beside it; the person buys the one in the middle.
    ASSERT_TRUE(PlayUntil("quorvel-road-houses.png", lookFor(HousesShown))) << game.Output();
    ASSERT_TRUE(WaitForChoiceAtRest()) << report.Tail();
    ASSERT_TRUE(Choose(choice));
    ASSERT_TRUE(WaitForShot("quorvel-road-bought.png", [](Image const& shot) { return !HousesShown(shot); }))
        << game.Output();

    // Night school or carry on, each way on its card; the person carries
    // on, past night school's degree careers, to the fork that offers a
    // change of career.
    ASSERT_TRUE(PlayUntil("quorvel-road-fork.png", lookFor(ForkShown))) << game.Output();
    ASSERT_TRUE(WaitForChoiceAtRest()) << report.Tail();
    ASSERT_TRUE(Choose(choice));
    ASSERT_TRUE(WaitForShot("quorvel-road-carried-on.png", [](Image const& shot) { return !ForkShown(shot); }))
        << game.Output();
    // The next two cards are the fork's, not night school's degree careers;
    // they are looked at once they have slid in.
    ASSERT_TRUE(PlayUntil("quorvel-road-career-change.png", [](Image const& shot) {
        return ChoiceShown(shot) == Choice::TwoCards;
    })) << game.Output();
    ASSERT_TRUE(WaitForChoiceAtRest()) << report.Tail();
    Image shot;
    ASSERT_TRUE(WaitForShot("quorvel-road-career-change.png", [&](Image const& seen) {
        shot = seen;
        return true;
    }));
    EXPECT_TRUE(ForkShown(shot));
    EXPECT_TRUE(shot.RegionIs(kForkPictureX, kForkPictureY, 3, 3, kCareerChangeLilac, kTolerance));
    EXPECT_GE(SavedHouse(), 0);
    Quit();
}

TEST_F(GameWindowTest, WithoutTheBoardFileNewGameBringsBackTheMenuWithAMessage)
{
    // The built Resources without the board's pack.
    std::filesystem::path const resources = OutputPath("quorvel-resources-without-board");
    std::filesystem::remove_all(resources);
    std::filesystem::copy(std::filesystem::path(ProgramPath("quorvel")).parent_path().parent_path() / "Resources",
                          resources, std::filesystem::copy_options::recursive);
    ASSERT_TRUE(std::filesystem::remove(resources / "board.pak"));

    StartToMainMenu(resources.c_str());
    // One tap: a second one could start another game that fails again.
    ASSERT_TRUE(Press(kNewGameButton));
    ASSERT_TRUE(WaitForShot("quorvel-game-no-board.png", PanelShown)) << game.Output();
    EXPECT_NE(game.Output().find("board file missing"), std::string::npos) << game.Output();
    // The start named the archive itself.
    EXPECT_NE(game.Output().find("the game's file \"" + (resources / "board.pak").string() + "\" is missing or damaged"),
              std::string::npos)
        << game.Output();
    ASSERT_TRUE(Press(kOkKey)) << report.Tail();
    ASSERT_TRUE(WaitForShot("quorvel-game-no-board-menu.png",
                            [](Image const& shot) { return MainMenuShown(shot) && !PanelShown(shot); }))
        << game.Output();

    Quit();
}

} // namespace
