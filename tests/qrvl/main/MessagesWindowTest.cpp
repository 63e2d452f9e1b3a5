// The rules' messages drawn on the HUD in a real game: a save that fails
// while the game runs is told on the HUD bar, and a tapped space shows its
// name in the colour of its kind.
#include "tests/qrvl/main/GameWindowFixture.h"
#include "tests/qrvl/main/ShippedBoard.h"

#include "tests/harness/ExternalTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace GameWindow;
using NorvTest::Image;
using NorvTest::OutputPath;

// The HUD bar's message box at rest: left of its text, the columns of its
// text, and the rows of the first and the last of three lines (a single
// line stands between them).
constexpr int kMessageBoxX = 308, kMessageBoxY = 682;
constexpr int kMessageLeft = 320, kMessageWidth = 260;
constexpr int kFirstLineTop = 662, kLastLineTop = 700, kLineBand = 10;
// Letters in a band of a line: a line of text has hundreds.
constexpr int kLineInk = 40;
constexpr Rgb kPlainBox = {0xff, 0xff, 0xff};
// The message box's colours by the kind of space: pay days green, houses
// orange, lawsuits blue.
constexpr Rgb kGreenBox = {127, 211, 122};
constexpr Rgb kOrangeBox = {255, 176, 112};
constexpr Rgb kBlueBox = {140, 200, 242};

// A tapped space's name comes within a slide of the HUD bar, and stays
// three seconds; taps until it shows.
constexpr double kNameSeconds = 4.0;
constexpr int kTaps = 8;

using MessagesWindowTest = GameWindowFixture;

bool MessageBoxIs(Image const& shot, Rgb colour)
{
    return shot.RegionIs(kMessageBoxX, kMessageBoxY, 4, 4, colour, kTolerance);
}

int InkInBand(Image const& shot, int top)
{
    int ink = 0;
    for (int y = top; y < top + kLineBand; ++y)
        for (int x = kMessageLeft; x < kMessageLeft + kMessageWidth; ++x)
            ink += NorvTest::SameColour(shot.Pixel(x, y), kPlainBox, 60) ? 0 : 1;
    return ink;
}

// The message that the game cannot be saved, the one of three lines.
bool CannotSaveShown(Image const& shot)
{
    return MessageBoxIs(shot, kPlainBox) && InkInBand(shot, kFirstLineTop) > kLineInk
        && InkInBand(shot, kLastLineTop) > kLineInk;
}

TEST_F(MessagesWindowTest, ASaveThatFailsDuringPlayIsToldOnTheHudBar)
{
    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    StartToMainMenu();
    SetUpNewGame();
    ASSERT_TRUE(WaitForHud("quorvel-msgs-start.png", PersonsHudShown)) << game.Output();
    // A file where the game's folder was: no save can be written, even by root.
    std::filesystem::path const folder = dataHome / "Quorvel";
    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "in the way\n";

    // The spin for the first turn ends in the game's first save, which fails.
    ASSERT_TRUE(window.Key("space"));
    ASSERT_TRUE(WaitForFrame("quorvel-msgs-cannot-save.png", CannotSaveShown, kHudSeconds)) << game.Output();
    Quit();
}

TEST_F(MessagesWindowTest, ATappedSpaceShowsItsNameInTheColourOfItsKind)
{
    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    ShippedBoard board;
    ASSERT_TRUE(board.Load());
    StartToMainMenu();
    SetUpNewGame();
    ASSERT_TRUE(WaitForHud("quorvel-msgs-spaces.png", PersonsHudShown)) << game.Output();

    struct Kind {
        int type;
        Rgb box;
        char const* name;
    };
    for (Kind const kind : {Kind{BoardRecord::PD, kGreenBox, "payday"}, Kind{BoardRecord::BH, kOrangeBox, "house"},
                            Kind{BoardRecord::LS, kBlueBox, "lawsuit"}}) {
        int const space = board.FirstOfKind(kind.type);
        float x = 0.0f, z = 0.0f;
        ASSERT_TRUE(board.GroundPoint(space, x, z)) << kind.name;
        std::string const shot = std::string("quorvel-msgs-") + kind.name + ".png";
        // Looking down on the space puts it in the window's middle.
        ASSERT_TRUE(LookAt(x, z, shot)) << kind.name << game.Output();
        // The name shows for a few seconds only, which a screenshot may miss
        // on a busy machine: frames come straight from the X server. A tap
        // while the bars slide may be lost, so the space is tapped again.
        bool shown = false;
        for (int tap = 0; tap < kTaps && !shown; ++tap)
            shown = window.Click(kWidth / 2, kHeight / 2)
                    && WaitForFrame(shot, [&](Image const& seen) { return MessageBoxIs(seen, kind.box); }, kNameSeconds);
        EXPECT_TRUE(shown) << "no " << kind.name << " colour on the HUD bar";
    }
    Quit();
}

} // namespace
