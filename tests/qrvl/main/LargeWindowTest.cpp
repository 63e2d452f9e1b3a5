// The game on a desktop taller than its largest art (1920 x 1200 against the
// art's 1920 x 1080): the pages are laid out in the base area, 60 rows down,
// and the board fills the whole window round it. The welcome popup hangs
// whole inside the window, a choice darkens the board in the bands above
// and below the base area as much as inside it, and the pause button keeps
// to the window's corner.
#include "tests/qrvl/main/GameWindowFixture.h"

#include "tests/harness/Image.h"
#include "tests/harness/TestWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace GameWindow;
using NorvTest::Image;
using NorvTest::OutputPath;
using NorvTest::ProgramPath;

constexpr int kLargeWidth = 1920;
constexpr int kLargeHeight = 1200;
// The base area's top, and the large art's size against the normal art's
// layout of 1024 x 768 that the fixture's spots are given in.
constexpr int kBaseTop = 60;
constexpr int kBaseMiddleY = kBaseTop + 540;
constexpr double kLargeArt = 1.4;
// A spot of a page laid out round the base area's middle (the set-up's
// pages, the choice screens).
constexpr int CentredX(int x)
{
    return static_cast<int>(kLargeWidth / 2 + (x - kWidth / 2) * kLargeArt);
}
constexpr int CentredY(int y)
{
    return static_cast<int>(kBaseMiddleY + (y - kHeight / 2) * kLargeArt);
}

// The popup's panel: its blue border round the cream face.
constexpr Rgb kPanelBorder = {0x1e, 0x5a, 0x8c};
// Rows into the panel's face from the top of its border.
constexpr int kIntoTheFace = 20;
// Bands of rows just outside the base area and just inside it, whose
// brightness the darkening must cut alike: left undarkened, the board
// outside is more than twice as bright as inside.
constexpr int kBand = 8;
constexpr int kBandGap = 3;
constexpr double kMostBrightnessRatio = 1.3;

class LargeWindowTest : public GameWindowFixture {
protected:
    bool Shot(char const* name, Image& shot)
    {
        std::string const path = OutputPath(name);
        return window.Screenshot(path) && shot.Load(path);
    }

    // The first row of the column where the popup's top border lies over
    // its cream face, or -1.
    static int PanelTop(Image const& shot, int x)
    {
        for (int y = 0; y + kIntoTheFace < kLargeHeight; ++y)
            if (NorvTest::SameColour(shot.Pixel(x, y), kPanelBorder, kTolerance)
                && NorvTest::SameColour(shot.Pixel(x, y + kIntoTheFace), kPanel, kTolerance))
                return y;
        return -1;
    }

    // The first row below `from` where the border lies under the cream face.
    static int PanelFoot(Image const& shot, int x, int from)
    {
        for (int y = from + kIntoTheFace; y < kLargeHeight; ++y)
            if (NorvTest::SameColour(shot.Pixel(x, y), kPanelBorder, kTolerance)
                && NorvTest::SameColour(shot.Pixel(x, y - kIntoTheFace), kPanel, kTolerance))
                return y;
        return -1;
    }

    static double Brightness(Image const& shot, int top)
    {
        double sum = 0;
        for (int y = top; y < top + kBand; ++y) {
            for (int x = 0; x < kLargeWidth; ++x) {
                Rgb const pixel = shot.Pixel(x, y);
                sum += pixel.red + pixel.green + pixel.blue;
            }
        }
        return sum / (kBand * kLargeWidth);
    }
};

TEST_F(LargeWindowTest, PopupsAreWholeAndChoicesDarkenTheWholeWindow)
{
    report.Reset(OutputPath("quorvel-game-report.txt"));
    ASSERT_TRUE(
        game.Start({ProgramPath("quorvel"), "-w", std::to_string(kLargeWidth), "-h", std::to_string(kLargeHeight)},
                   {{"SDL_AUDIODRIVER", "dummy"},
                    {"XDG_DATA_HOME", dataHome.c_str()},
                    {"QUORVEL_TEST_REPORT", report.Path().c_str()}}));
    ASSERT_TRUE(window.Find("^Quorvel$", game.Pid()) && window.WaitForSize(kLargeWidth, kLargeHeight)) << game.Output();
    // Past the splash's two logos to the main menu, which takes taps from
    // its push; then New Game and the set-up, as the fixture answers it.
    ASSERT_TRUE(window.Click(kLargeWidth / 2, kLargeHeight - 20));
    ASSERT_TRUE(window.Click(kLargeWidth / 2, kLargeHeight - 20));
    ASSERT_TRUE(report.WaitFor("mode push ModeMainMenu")) << report.Tail();
    // The menu's backdrop fills the bands above and below the base area too.
    ASSERT_TRUE(WaitForShot("quorvel-large-menu.png", BackdropToTheCorners)) << game.Output();
    ASSERT_TRUE(Press(kNewGameButton));
    Image shot;
    ASSERT_TRUE(WaitWhileTheGameMoves(
        [&] {
            return Shot("quorvel-large-colours.png", shot)
                && shot.RegionIs(CentredX(kRedColourX), CentredY(kRedColourY), 6, 6, kRed, kTolerance);
        },
        kWaitSeconds))
        << game.Output();
    ASSERT_TRUE(Press(kPurpleColour));
    ASSERT_TRUE(WaitWhileTheGameMoves(
        [&] {
            return Shot("quorvel-large-characters.png", shot)
                && !shot.RegionIs(CentredX(kRedColourX), CentredY(kRedColourY), 6, 6, kRed, kTolerance);
        },
        kWaitSeconds))
        << game.Output();
    ASSERT_TRUE(Press(kSixthCharacter));
    for (char const* key : {"z", "o", "e"})
        ASSERT_TRUE(window.Key(key));
    ASSERT_TRUE(Press(kOkKey));
    report.Mark();
    ASSERT_TRUE(Press(PlayersButton(2)));
    ASSERT_TRUE(report.WaitFor("mode push ModeChoosePlayer")) << report.Tail();
    ASSERT_TRUE(window.Key("Return"));

    // The welcome popup: its top border lies over its face inside the base
    // area, not cut off at the area's top, and its foot above the window's
    // middle.
    ASSERT_TRUE(WaitWhileTheGameMoves([&] { return report.Seen("popup S_GAME_START_I3D"); }, kHudSeconds))
        << report.Tail();
    // Told before it is drawn: a busy machine may show it a frame later.
    ASSERT_TRUE(WaitForShot("quorvel-large-welcome.png",
                            [](Image const& face) { return PanelTop(face, kLargeWidth / 2) >= 0; }))
        << "no popup's border over its face";
    ASSERT_TRUE(Shot("quorvel-large-welcome.png", shot));
    int const top = PanelTop(shot, kLargeWidth / 2);
    EXPECT_GT(top, kBaseTop) << "no top border above the popup's face";
    int const foot = PanelFoot(shot, kLargeWidth / 2, top);
    EXPECT_GT(foot, top);
    EXPECT_LT(foot, kLargeHeight / 2);

    // Taps off the wheel close the popups, up to the Share the Wealth cards
    // to pick from, laid over the darkened board.
    ASSERT_TRUE(WaitWhileTheGameMoves(
        [&] {
            if (report.Seen("slide in ModeChooseShareTheWealth"))
                return true;
            window.Click(CentredX(kOffWheelX), CentredY(kOffWheelY));
            return false;
        },
        kHudSeconds))
        << report.Tail();
    ASSERT_TRUE(Shot("quorvel-large-choice.png", shot));
    struct Edge {
        char const* what;
        int outside, inside;
    };
    int const baseBottom = kBaseTop + 1080;
    for (Edge const& edge : {Edge{"above", kBaseTop - kBandGap - kBand, kBaseTop + kBandGap},
                             Edge{"below", baseBottom + kBandGap, baseBottom - kBandGap - kBand}}) {
        double const outside = Brightness(shot, edge.outside);
        double const inside = Brightness(shot, edge.inside);
        EXPECT_LT(outside, inside * kMostBrightnessRatio)
            << "the board " << edge.what << " the base area is lit: " << outside << " against " << inside;
        EXPECT_LT(inside, outside * kMostBrightnessRatio) << edge.what << ": " << inside << " against " << outside;
    }

    // The pause button stands in the window's top right corner, in the band
    // above the base area, not in the base area's corner.
    NorvTest::GameReport::Event pause;
    ASSERT_TRUE(report.Last("control PauseButton", &pause)) << report.Tail();
    EXPECT_LT(pause.Number(3), kBaseTop) << pause.text;
    EXPECT_GT(pause.Number(2) + pause.Number(4), kLargeWidth - kBaseTop) << pause.text;
    Quit();
}

} // namespace
