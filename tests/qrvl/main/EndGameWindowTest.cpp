// A whole game in the real program, on a faster clock with the computer's
// turns skipped: at the person's retirement the driver's peg jumps for the
// home taken before the statement; the game ends on the ranking over the
// darkened board, OK opens the person's journal, Back reaches the main menu,
// and the high scores hold the person's new row, whose journal opens. All
// game long the HUD bar's money only ever counts toward the player's cash,
// and every amount moved is read on the bar.
#include "tests/harness/ExternalTool.h"
#include "tests/qrvl/main/GameWindowFixture.h"
#include "tests/support/PageSteps.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace GameWindow;
using NorvTest::Image;
using NorvTest::OutputPath;

// A whole game: the clock runs this much faster, and the computer players'
// turns are skipped; the seeded game of two players takes about three
// minutes on a busy machine and eight on two busy cores, and is waited for
// while it moves.
constexpr char const* kWholeGameTimeScale = "20";
constexpr char const* kShortGameSeed = "1";
// The key over a computer player's turn that skips the computers' turns
// until the person's, by its name and where it shows its orange.
constexpr char const* kSkipKey = "SkipKey";
constexpr int kSkipKeyX = 640;
constexpr int kSkipKeyY = 30;
// The right-hand way of two, the retirement homes' among them.
constexpr char const* kRightWay = "RightButton";
// Inside the right-hand card of two, left of its picture.
constexpr int kRightCardEdgeX = 560;
// The ranking's gold cup below its star.
constexpr int kTrophyX = 192 + 520 + 48;
constexpr int kTrophyY = 154 + 40 + 56;
constexpr Rgb kGold = {0xff, 0xcf, 0x3f};
// The gold of the tile beside each ranked player, above the left point of
// its star; the rows are this far apart.
constexpr int kRankTileX = 192 + 268 + 5;
constexpr int kFirstRankTileY = 154 + 84 + 8;
constexpr int kRankStep = 54;
// The line under the first row telling what its total holds beyond the
// retirement statement: its letters' slate blue on the panel's cream, more
// than a few pixels of it where the line is written.
constexpr Region kFirstAddedLine = {192 + 14, 154 + 80 + 37, 496, 20};
constexpr Rgb kAddedLetters = {60, 80, 100};
constexpr int kLetterPixels = 50;
// Left of the ranking's panel the board shows through, darkened and
// standing still: the darkening (10, 20, 40 at 150 of 255) leaves nothing
// there brighter than white beneath it, and the board is more than the
// darkening over an empty window.
constexpr Region kBesidePanel = {0, 200, 180, 500};
constexpr int kBesidePanelX = 100;
constexpr int kBesidePanelY = 384;
constexpr Rgb kDimmedWhite = {111, 117, 129};
constexpr Rgb kDimmedNothing = {6, 12, 24};
// The journal: its leather cover left of the pages, and its Back below the
// book.
constexpr int kLeatherX = 40;
constexpr int kLeatherY = 300;
constexpr Rgb kLeather = {0x7a, 0x3b, 0x22};
constexpr char const* kJournalBack = "BackButton";
// The rows of the high scores: a row whose journal opens is drawn in full,
// the others half transparent; the first row's journal is pressed under
// this name, numbered from 1.
constexpr int kRowX = 400;
constexpr int kFirstRowY = 154 + 60 + 2;
constexpr int kRowStep = 62;
constexpr Rgb kRowWithJournal = {225, 240, 255};
constexpr char const* kRowJournal = "PlayerJournal";

// A press on a home at rest takes it at once.
constexpr double kHomeTakenSeconds = 10.0;

class EndGameWindowTest : public GameWindowFixture {
protected:
    // The person's retirement from the driver's jump on: the peg lands and
    // the camera films the peg (the statement's wait for the landing is the
    // retirement mode's own test).
    // The car fades on the game's faster clock, the jump and the camera
    // move on the real one, so the jump is caught in its first frames.
    void WatchTheJump()
    {
        Image frame;
        EXPECT_TRUE(Grab(frame) && frame.Save(OutputPath("quorvel-end-peg-jump.png")));
        NorvTest::GameReport::Event jump, landed;
        EXPECT_TRUE(report.Last("peg jump", &jump) && jump.Is("peg jump 0"))
            << "the second home's jump is the peg's first\n"
            << report.Tail();
        EXPECT_TRUE(report.WaitUntilLast("peg", "peg landed") && report.Last("peg landed", &landed))
            << "the peg never landed\n"
            << report.Tail();
        EXPECT_TRUE(report.WaitUntilLast("camera", "camera peg")) << "the camera never came to the peg\n"
                                                                  << report.Tail();
        EXPECT_TRUE(Grab(frame) && frame.Save(OutputPath("quorvel-end-peg-landed.png")));
        jumpWatched = true;
    }

    // Presses the key or way of that name where the page at rest shows it
    // now; the next look tries again otherwise.
    bool PressShown(char const* name) { return PageSteps::PressIfShown(window, report, name); }

    // A question on its panel is answered no, a message or a statement OK,
    // whichever key it shows; a popup without a key closes on a tap
    // anywhere off the wheel.
    void AnswerThePanel()
    {
        if (!PressShown(kOkKey) && !PressShown(kNoKey))
            window.Click(kOffWheelX, kOffWheelY);
    }

    // Whether the retirement's jump was seen: watched once.
    bool jumpWatched = false;
};

TEST_F(EndGameWindowTest, AWholeGameEndsOnTheRankingTheJournalAndANewHighScore)
{
    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    seed = kShortGameSeed;
    timeScale = kWholeGameTimeScale;
    StartToMainMenu();
    SetUpNewGame(2);
    ASSERT_TRUE(WaitForHud("quorvel-end-hud.png", PersonsHudShown)) << game.Output();

    // The person spins, taps the bar, answers the choice screens (which dim
    // the board) and the questions on a panel with OK or no, and taps past
    // the messages; the computer's turns are skipped.
    Image shot;
    auto rankingShown = [](Image const& shown) { return shown.RegionIs(kTrophyX, kTrophyY, 3, 3, kGold, kTolerance); };
    std::string const path = OutputPath("quorvel-end-ranking.png");
    auto look = [&] { return window.Screenshot(path) && shot.Load(path); };
    auto dimmed = [&] { return !shot.RegionIs(kGrassX, kGrassY, 2, 2, kGrass, kGrassTolerance); };
    bool const ended = report.WaitWhileMoving(
        [&] {
            if (!look())
                return false;
            if (rankingShown(shot))
                return true;
            if (!jumpWatched && report.Last("peg jump"))
                WatchTheJump();
            // The ranking slides in over the dimmed board: a key pressed
            // before it is seen would close it, so once the game reports its
            // mode nothing more is pressed.
            NorvTest::GameReport::Event pushed;
            if (report.Last("mode push", &pushed) && pushed.Is("mode push ModeEndgame"))
                return WaitForChoiceAtRest() && look() && rankingShown(shot);
            bool const boardDimmed = dimmed();
            Choice const choice = boardDimmed ? ChoiceShown(shot) : Choice::None;
            if (choice == Choice::TwoCards || choice == Choice::OneCard) {
                Choose(shot);
                return false;
            }
            // Two ways whose details cover the points ChoiceShown looks at
            // (the retirement homes): the right-hand one, whose jump is
            // watched once the home is taken.
            if (boardDimmed && shot.RegionIs(kLeftCardX, kRightCardY, 3, 3, kCard, kTolerance) &&
                shot.RegionIs(kRightCardEdgeX, kRightCardY, 3, 3, kCard, kTolerance)) {
                if (PressShown(kRightWay) && !jumpWatched && report.WaitFor("peg jump", nullptr, kHomeTakenSeconds))
                    WatchTheJump();
                return false;
            }
            if (choice == Choice::Fan && Choose(shot))
                return false;
            if (ChoiceShown(shot) == Choice::SpinToWin) {
                Choose(shot);
                return false;
            }
            // The computers' turns are skipped; the person's turn ends the
            // skip with its report, which OK closes.
            if (shot.RegionIs(kSkipKeyX, kSkipKeyY, 3, 3, kSkipOrange, kTolerance)) {
                PressShown(kSkipKey);
                return false;
            }
            // A question or message on its panel, or the retirement
            // statement: OK (or no). The ranking may follow, so nothing
            // else is pressed before the next look.
            if (PanelShown(shot)) {
                AnswerThePanel();
                return false;
            }
            // The person's turn: keys are pressed only here, where no
            // ranking can come, since Return would close it.
            if (WaitingToSpin(shot)) {
                SpinAtTheWheel(shot);
                return false;
            }
            // Other messages close on a tap anywhere off the wheel.
            window.Click(kOffWheelX, kOffWheelY);
            return false;
        });
    ASSERT_TRUE(ended) << game.Output() << report.Tail();
    for (std::string const& step : MoneyStepsAwayFromCash(report.Path()))
        ADD_FAILURE() << "the HUD bar's money went away from the cash at " << step;
    for (std::string const& move : MoneyMovesUnshown(report.Path()))
        ADD_FAILURE() << "money moved without its amount on the HUD bar at " << move;
    for (std::string const& count : CountsUnsaid(report.Path()))
        ADD_FAILURE() << "the HUD bar's money counted before its amount was said at " << count;
    EXPECT_TRUE(jumpWatched) << "the person retired, and no peg jumped";
    auto const brighterThanDimmedWhite = [](Rgb const& pixel) {
        return pixel.red > kDimmedWhite.red + kTolerance || pixel.green > kDimmedWhite.green + kTolerance
            || pixel.blue > kDimmedWhite.blue + kTolerance;
    };
    EXPECT_EQ(Count(shot, kBesidePanel, brighterThanDimmedWhite), 0) << "the board beside the ranking is not darkened";
    EXPECT_FALSE(SameColour(shot.Pixel(kBesidePanelX, kBesidePanelY), kDimmedNothing, kTolerance))
        << "no board beneath the darkening beside the ranking";
    // Both players' rows show their tiles; the rows below stay empty.
    EXPECT_TRUE(shot.RegionIs(kRankTileX, kFirstRankTileY, 3, 3, kGold, kTolerance));
    EXPECT_TRUE(shot.RegionIs(kRankTileX, kFirstRankTileY + kRankStep, 3, 3, kGold, kTolerance));
    EXPECT_FALSE(shot.RegionIs(kRankTileX, kFirstRankTileY + 2 * kRankStep, 3, 3, kGold, kTolerance));
    // Under both totals a line tells what they hold beyond the retirement
    // statements; the empty rows have none.
    auto const letters = [](Rgb const& pixel) { return SameColour(pixel, kAddedLetters, kTolerance); };
    for (int row = 0; row < 3; ++row) {
        Region line = kFirstAddedLine;
        line.top += row * kRankStep;
        int const written = Count(shot, line, letters);
        if (row < 2) {
            EXPECT_GT(written, kLetterPixels) << "row " << row + 1;
        } else {
            EXPECT_EQ(written, 0) << "row " << row + 1;
        }
    }
    // The game is over: nothing is left to continue, and the HUD's box of
    // the player is hidden until the journal closes.
    EXPECT_EQ(SavedGameBytes(), 0u);
    EXPECT_TRUE(report.LastIs("player box", "player box hidden")) << report.Tail();

    // OK opens the person's journal; Back leads to the main menu. Back
    // shows between the page turns, which the report does not tell: a
    // press during a turn is lost, and Back is pressed again.
    auto journalShown = [](Image const& shown) { return shown.RegionIs(kLeatherX, kLeatherY, 3, 3, kLeather, kTolerance); };
    ASSERT_TRUE(PageSteps::PressFor(window, report, kOkKey, "mode push ModeJournal")) << report.Tail();
    ASSERT_TRUE(WaitForShot("quorvel-end-journal.png", journalShown)) << game.Output();
    ASSERT_TRUE(WaitForShot("quorvel-end-menu.png", MainMenuShown, kWaitSeconds, [&] { PressShown(kJournalBack); }))
        << game.Output() << report.Tail();
    EXPECT_TRUE(report.LastIs("player box", "player box shown")) << report.Tail();

    // The person's result is a row of the high scores whose journal opens.
    int row = -1;
    ASSERT_TRUE(PageSteps::PressFor(window, report, "HighScoresButton", PageSteps::Push(PageSteps::kHighScoresPage)))
        << report.Tail();
    ASSERT_TRUE(WaitForShot("quorvel-end-scores.png", [&](Image const& shown) {
        for (int r = 0; r < 5 && row < 0; ++r) {
            if (shown.RegionIs(kRowX, kFirstRowY + r * kRowStep, 3, 3, kRowWithJournal, kTolerance))
                row = r;
        }
        return row >= 0;
    })) << game.Output();
    ASSERT_TRUE(Press(kRowJournal + std::to_string(row + 1))) << report.Tail();
    ASSERT_TRUE(WaitForShot("quorvel-end-score-journal.png", journalShown)) << game.Output();

    Quit();
}

} // namespace
