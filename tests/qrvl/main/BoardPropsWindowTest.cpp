// The board's scenery in a real game, looked at from free look through the
// map: smoke curls from the mansion's chimneys and a tap on a money bag
// throws coins with the mansion's sound; a tapped boat turns and plays its
// sound; snow falls over the mountain corner and not on the grass between
// the snowfields; a held arrow key pans the camera. And a game closed while
// the camera flies closes cleanly.
#include "tests/qrvl/main/GameWindowFixture.h"

#include "tests/harness/ExternalTool.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace GameWindow;
using NorvTest::Image;
using NorvTest::OutputPath;

using BoardPropsWindowTest = GameWindowFixture;

// Board places (x, z): the mansion, the boat on its lake, the middle of
// the mountain corner's snowfield and the grass between the snowfields.
constexpr float kMansionX = -3064.1f, kMansionZ = 962.8f;
constexpr float kBoatX = 3478.8f, kBoatZ = -1972.7f;
constexpr float kSnowX = 3300.0f, kSnowZ = 1500.0f;
constexpr float kBetweenX = 1700.0f, kBetweenZ = 1150.0f;
// Looking down on the mansion, its eastern money bag stands here; coins
// jump up round it. Looking down on the boat, it floats here.
constexpr int kBagX = 798, kBagY = 392;
constexpr int kCoinsLeft = 700, kCoinsTop = 250, kCoinsWidth = 220, kCoinsHeight = 180;
constexpr int kBoatX0 = 440, kBoatY0 = 380, kBoatWidth = 140, kBoatHeight = 100;
// The board shows above the bar at the bottom.
constexpr int kPropsBoardBottom = 640;
// A second's recording at the disk driver's rate, in frames.
constexpr long kSecondOfFrames = 44100;
// The game's time between two looks at a place, over which the scenery moves.
constexpr long long kBetweenLooksMs = 500;
// The untapped boat rocks once in two seconds: ten looks a quarter of a
// second apart see every pose. Rocking changes at most about a thousand of
// the boat's pixels; turned round, it changes about four thousand.
constexpr int kRockingLooks = 10;
constexpr long long kRockingLookMs = 250;
constexpr int kRockedMost = 1600;
constexpr int kTurnedLeast = 2600;

constexpr Region kPropsBoard = {0, 0, kWidth - 100, kPropsBoardBottom};

Image Look(NorvTest::TestWindow const& window, std::string const& name)
{
    std::string const path = OutputPath(name);
    Image shot;
    EXPECT_TRUE(window.Screenshot(path) && shot.Load(path)) << path;
    return shot;
}

int Changed(Image const& a, Image const& b, Region r, int tolerance = 8)
{
    int count = 0;
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x)
            count += NorvTest::SameColour(a.Pixel(x, y), b.Pixel(x, y), tolerance) ? 0 : 1;
    return count;
}

// The coins' gold: red high, green below it, blue low; the leaves' yellow
// is as warm, so the count allows a few.
bool Gold(Rgb const& c)
{
    return c.red > 200 && c.green > 150 && c.green < c.red - 15 && c.blue < 110;
}

// Smoke: pale and grey, whichever way it drifts.
bool Smoky(Rgb const& c)
{
    int const high = std::max({c.red, c.green, c.blue});
    int const low = std::min({c.red, c.green, c.blue});
    return low > 190 && high - low < 30;
}

// How far (in pixels, rightwards) the board slid between two looks: the
// sideways shift under which the most of the first look reappears in the
// second.
int SlideX(Image const& before, Image const& after)
{
    constexpr int kStep = 4;
    constexpr int kMost = 700;
    int best = 0;
    double bestShare = 0.0;
    for (int shift = -kMost; shift <= kMost; shift += kStep) {
        int same = 0, compared = 0;
        for (int y = kPropsBoard.top + 40; y < kPropsBoard.top + kPropsBoard.height; y += kStep)
            for (int x = std::max(0, -shift); x < kPropsBoard.width && x + shift < kPropsBoard.width; x += kStep) {
                ++compared;
                same += NorvTest::SameColour(before.Pixel(x, y), after.Pixel(x + shift, y), 10) ? 1 : 0;
            }
        double const share = compared ? double(same) / compared : 0.0;
        if (share > bestShare)
            bestShare = share, best = shift;
    }
    return best;
}

TEST_F(BoardPropsWindowTest, SceneryAnswersTapsSmokeAndSnowRiseAndFallAndTheArrowsPan)
{
    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    seed = "7";
    StartRecordingToMainMenu();
    SetUpNewGame();
    ASSERT_TRUE(WaitForHud("quorvel-props-hud.png", PersonsHudShown)) << game.Output();

    // The scenery is watched as it moves: between two looks half a second
    // passes on the game's clock, over which the motion is measured (a
    // stalled game shows none, and must not pass the checks that nothing
    // moves). Each place is looked at once the HUD bar, a few seconds into the look
    // round the board, has given way to the tap-to-play bar, so that no bar
    // moves over the board meanwhile; what a tap or a key sets going is
    // waited for in the frames that follow it.
    auto lookAt = [&](float x, float z, std::string const& name) {
        return LookAt(x, z, name) && WaitForBarAtRest(kTapBar);
    };

    // The mansion: the puffs of its chimneys drift from one look to the
    // next, and its money bag throws coins.
    ASSERT_TRUE(lookAt(kMansionX, kMansionZ, "quorvel-props-mansion.png")) << game.Output() << report.Tail();
    long long looked = report.GameMs();
    Image const mansion = Look(window, "quorvel-props-mansion.png");
    ASSERT_TRUE(report.WaitForGameTime(looked, kBetweenLooksMs)) << report.Tail();
    Image const later = Look(window, "quorvel-props-mansion-later.png");
    int smokeMoved = 0;
    for (int y = 0; y < kPropsBoardBottom; ++y)
        for (int x = 0; x < kWidth - 100; ++x)
            smokeMoved += Smoky(mansion.Pixel(x, y)) != Smoky(later.Pixel(x, y)) ? 1 : 0;
    EXPECT_GT(smokeMoved, 150) << "no smoke curls from the mansion's chimneys";
    // Before the tap no coins: at most a falling leaf, whose yellow passes
    // for gold over about 200 pixels, crosses where they will fly.
    Region const coins = {kCoinsLeft, kCoinsTop, kCoinsWidth, kCoinsHeight};
    EXPECT_LT(Count(later, coins, Gold), 300);
    long const bagTapped = static_cast<long>(RecordedBytes() / 4);
    ASSERT_TRUE(window.Click(kBagX, kBagY));
    EXPECT_TRUE(WaitForFrame("quorvel-props-coins.png", [&](Image const& frame) {
        return Count(frame, coins, Gold) > 600;
    })) << "no coins from the money bag";

    // Untapped, the boat only rocks where it floats; tapped, it turns round
    // on its lake. The untapped boat is watched over a whole rocking, as
    // how far it has rocked depends on when it is looked at. The looks come
    // once the bars are still: the frame of the map closing may catch the
    // view's last settling.
    ASSERT_TRUE(lookAt(kBoatX, kBoatZ, "quorvel-props-boat-arrived.png")) << game.Output() << report.Tail();
    Image const boat = Look(window, "quorvel-props-boat.png");
    Region const boatRegion = {kBoatX0, kBoatY0, kBoatWidth, kBoatHeight};
    int rocked = 0;
    for (int look = 0; look < kRockingLooks; ++look) {
        looked = report.GameMs();
        ASSERT_TRUE(report.WaitForGameTime(looked, kRockingLookMs)) << report.Tail();
        rocked = std::max(rocked, Changed(boat, Look(window, "quorvel-props-boat-untapped.png"), boatRegion));
    }
    EXPECT_LT(rocked, kRockedMost) << "the boat moves untapped";
    long const boatTapped = static_cast<long>(RecordedBytes() / 4);
    ASSERT_TRUE(window.Click(kBoatX0 + kBoatWidth / 2, kBoatY0 + kBoatHeight / 2 - 2));
    EXPECT_TRUE(WaitForFrame("quorvel-props-boat-turned.png", [&](Image const& frame) {
        return Changed(boat, frame, boatRegion) > kTurnedLeast;
    })) << "the boat does not answer the tap";

    // Snow falls over the mountain corner: much of it changes from one look
    // to the next; over the grass between the snowfields only a few leaves.
    ASSERT_TRUE(lookAt(kSnowX, kSnowZ, "quorvel-props-snow.png")) << game.Output() << report.Tail();
    looked = report.GameMs();
    Image const snow = Look(window, "quorvel-props-snow.png");
    ASSERT_TRUE(report.WaitForGameTime(looked, kBetweenLooksMs)) << report.Tail();
    int const snowing = Changed(snow, Look(window, "quorvel-props-snow-later.png"), kPropsBoard, 3);
    EXPECT_GT(snowing, 3000) << "no snow falls over the snowfield";

    // A held arrow key pans the camera: the world slides the other way.
    ASSERT_TRUE(window.HoldKey("Left", 0.3));
    EXPECT_TRUE(WaitForFrame("quorvel-props-panned.png", [&](Image const& frame) { return SlideX(snow, frame) > 60; }))
        << "the camera did not pan left";

    ASSERT_TRUE(lookAt(kBetweenX, kBetweenZ, "quorvel-props-between.png")) << game.Output() << report.Tail();
    looked = report.GameMs();
    Image const between = Look(window, "quorvel-props-between.png");
    ASSERT_TRUE(report.WaitForGameTime(looked, kBetweenLooksMs)) << report.Tail();
    int const between2 = Changed(between, Look(window, "quorvel-props-between-later.png"), kPropsBoard, 3);
    EXPECT_LT(between2 * 4, snowing) << "snow falls between the snowfields";

    // Both taps were heard.
    std::uintmax_t const until = RecordedBytes() + 2 * kSecondOfFrames * 4;
    ASSERT_TRUE(NorvTest::WaitUntil([&] { return RecordedBytes() >= until; }, kWaitSeconds));
    Quit();
    EXPECT_GE(FindRecordedSound("bi_mansion_tapped.wav", bagTapped), bagTapped) << "no sound from the mansion";
    EXPECT_GE(FindRecordedSound("bi_boat_tapped.wav", boatTapped), boatTapped) << "no sound from the boat";
}

// Short enough for the sanitizer build, which reports anything the camera's
// flight leaves behind as a failed exit.
TEST_F(BoardPropsWindowTest, AGameClosedWhileTheCameraFliesClosesCleanly)
{
    StartToMainMenu();
    SetUpNewGame();
    ASSERT_TRUE(WaitForHud("quorvel-props-flight-hud.png", PersonsHudShown)) << game.Output();
    // The HUD bar's explore button sends the camera from the wheel out over
    // the board, which takes it a second and a half; the game is closed as
    // soon as it reports the camera on its way. The button takes a press
    // once the bar has slid in; the tap-to-play bar that brings it comes
    // once the first message has been read.
    ASSERT_TRUE(WaitForBarAtRest(kTapBar)) << report.Tail();
    report.Mark();
    ASSERT_TRUE(Press(kTapToPlayButton)) << report.Tail();
    ASSERT_TRUE(report.WaitFor(kHudBarIn)) << report.Tail();
    report.Mark();
    ASSERT_TRUE(Press(kExploreButton)) << report.Tail();
    ASSERT_TRUE(report.WaitFor("camera moving")) << "the camera has not set off\n" << report.Tail();
    Quit();
}

} // namespace
