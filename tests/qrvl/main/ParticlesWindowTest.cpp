// The board's particle effects in a real game: the wheel throws up dust
// round its rim while it races after a hard flick, and none at rest.
#include "tests/qrvl/main/GameWindowFixture.h"

#include "tests/harness/ExternalTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

using namespace GameWindow;
using NorvTest::Image;
using NorvTest::OutputPath;

using ParticlesWindowTest = GameWindowFixture;

// The wheel's rim this far (in pixels) from its centre; the dust rises
// from the rim and spreads beyond it. The road passes left of the wheel,
// so only the ring's right part is counted.
constexpr int kRimRadius = 85;
constexpr int kDustReach = 130;
constexpr int kRingLeft = kWheelX - 60;
// A hard flick, nearly twice as fast as a hand's ordinary one, and long
// enough to span several of a busy machine's frames: the wheel takes the
// speed of the last few frames before the release.
constexpr int kFlickSteps = 40;
constexpr double kFlickRadians = 0.45;
constexpr double kGrabRadius = 150.0;
constexpr double kStepSeconds = 0.016;
// Dusty pixels: the beige dust over the grass lifts its red and its blue
// alike; the grass and the leaves keep blue low, and the sparks' yellow
// lifts red far more than blue.
bool Dusty(NorvTest::Rgb const& c)
{
    return c.blue >= 110 && c.red >= 150 && c.blue * 20 >= c.red * 11;
}

int DustInRing(Image const& shot)
{
    int count = 0;
    for (int y = kWheelY - kDustReach; y <= kWheelY + kDustReach; ++y)
        for (int x = kRingLeft; x <= kWheelX + kDustReach; ++x) {
            int const dx = x - kWheelX, dy = y - kWheelY;
            int const r2 = dx * dx + dy * dy;
            if (r2 >= kRimRadius * kRimRadius && r2 <= kDustReach * kDustReach && Dusty(shot.Pixel(x, y)))
                ++count;
        }
    return count;
}

// A ring of puffs, against none at rest.
constexpr int kDustPixels = 800;
constexpr int kCalmPixels = 100;
// The wheel throws up dust only when let go this hard (in 256ths of its top
// speed).
constexpr int kDustyRelease = 90;

TEST_F(ParticlesWindowTest, TheWheelThrowsUpDustAsItRacesAndNoneAtRest)
{
    StartToMainMenu();
    SetUpNewGame();
    // The person spins first for the order of play, once the camera films
    // the wheel.
    ASSERT_TRUE(WaitForHud("quorvel-particles-hud.png", PersonsHudShown)) << game.Output();
    ASSERT_TRUE(report.WaitUntilLast("camera", "camera wheel")) << report.Tail();
    Image rest;
    ASSERT_TRUE(Grab(rest));
    EXPECT_TRUE(rest.Save(OutputPath("quorvel-particles-wheel-rest.png")));
    EXPECT_LT(DustInRing(rest), kCalmPixels);

    std::vector<std::pair<int, int>> points;
    for (int step = 0; step <= kFlickSteps; ++step) {
        double const angle = kFlickRadians * step;
        points.emplace_back(kWheelX + int(std::lround(kGrabRadius * std::cos(angle))),
                            kWheelY + int(std::lround(kGrabRadius * std::sin(angle))));
    }
    report.Mark();
    ASSERT_TRUE(window.Drag(points, 1, kStepSeconds));
    NorvTest::GameReport::Event released;
    ASSERT_TRUE(report.WaitFor("wheel released", &released)) << report.Tail();
    ASSERT_GE(released.Number(2), kDustyRelease) << "the flick was too weak to throw up dust\n" << report.Tail();

    // The dust builds up over its first puffs while the wheel races, and
    // the frames come straight from the X server until the wheel rests.
    int most = 0;
    WaitForFrame(
        "quorvel-particles-wheel-racing.png",
        [&](Image const& frame) {
            most = std::max(most, DustInRing(frame));
            return most >= kDustPixels || report.Seen("wheel rest");
        },
        NorvTest::GameReport::kGenerousSeconds);
    EXPECT_GE(most, kDustPixels) << "no dust round the racing wheel\n" << report.Tail();

    ASSERT_TRUE(window.Key("alt+F4"));
    EXPECT_EQ(game.WaitForExit(kWaitSeconds), 0) << game.Output();
}

} // namespace
