// The map of the board in a real game: the HUD bar's explore button looks
// round the board, pressed again it opens the map; a tap on the map looks
// down on that place, and Escape closes the map leaving the view as it was.
// Looking round, the tap-to-play bar that takes the HUD bar's place brings
// it back, and the map opens from there however long the player waited.
#include "tests/qrvl/main/GameWindowFixture.h"
#include "tests/harness/ExternalTool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace GameWindow;
using NorvTest::Image;

using MapWindowTest = GameWindowFixture;

// The lake in the north east of the map picture.
constexpr int kMapLakeX = kMapX + 818;
constexpr int kMapLakeY = kMapY + 68;

// Water seen from above, whatever its shading: blue well above red and
// above green, unlike grass, sand, snow or the road.
bool WaterAtCentre(Image const& shot)
{
    for (int dy = -4; dy <= 4; dy += 4)
        for (int dx = -4; dx <= 4; dx += 4) {
            Rgb const p = shot.Pixel(kWidth / 2 + dx, kHeight / 2 + dy);
            if (!(p.blue > p.red + 60 && p.blue > p.green + 10))
                return false;
        }
    return true;
}

TEST_F(MapWindowTest, TheMapOpensFromFreeLookAndATapLooksAtThatPlace)
{
    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    StartToMainMenu();
    SetUpNewGame();
    ASSERT_TRUE(WaitForHud("quorvel-map-hud.png", PersonsHudShown)) << game.Output();
    ASSERT_TRUE(OpenMap("quorvel-map-open.png")) << game.Output();

    // A tap on the lake closes the map and looks down on the lake, with a
    // bar at the bottom again. That is the HUD bar for a few seconds, whose
    // explore button opens the map again from there; the frames come
    // straight from the X server to catch it.
    ASSERT_TRUE(window.Click(kMapLakeX, kMapLakeY));
    ASSERT_TRUE(WaitForFrame("quorvel-map-lake.png", [](Image const& shot) {
        return PersonsHudShown(shot) && !MapShown(shot) && WaterAtCentre(shot);
    })) << game.Output();
    // Escape closes the map again and leaves the view where it was.
    ASSERT_TRUE(OpenMap("quorvel-map-again.png")) << game.Output();
    ASSERT_TRUE(window.Key("Escape"));
    ASSERT_TRUE(WaitForShot("quorvel-map-escaped.png", [](Image const& shot) {
        return PersonsHudShown(shot) && !MapShown(shot) && WaterAtCentre(shot);
    })) << game.Output();
    Quit();
}

// After Explore the HUD bar gives way to the tap-to-play bar; the player
// taps it at one of these times after it came, and opens the map from the
// HUD bar it brings back.
TEST_F(MapWindowTest, TheTapToPlayBarInFreeLookLeadsToTheMap)
{
    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    StartToMainMenu();
    SetUpNewGame();
    ASSERT_TRUE(WaitForHud("quorvel-map-probe-hud.png", PersonsHudShown)) << game.Output();
    auto tapBarIn = [](Image const& frame) {
        return TapBarShown(frame) && PersonsHudShown(frame) && !ExploreButtonShown(frame);
    };
    // Taps the tap-to-play bar and presses explore on the HUD bar it brings,
    // until the game answers the press with `pressed`. The HUD bar stands
    // only a few seconds: on a busy machine the test may see it, or press,
    // only as it goes, and the tap-to-play bar that then follows brings it
    // back for another try.
    auto tapBarThenExplore = [&](std::string const& name, char const* pressed) {
        for (int press = 0; press < 3; ++press) {
            // A bar still sliding in would lose the tap.
            if (!WaitForBarAtRest(kTapBar))
                return false;
            report.Mark();
            if (!Press(kTapToPlayButton) || !WaitForBarAtRest(kHudBar))
                return false;
            Image frame;
            bool exploreShown = false;
            bool const looked = WaitWhileTheGameMoves(
                [&] {
                    exploreShown = Grab(frame) && ExploreButtonShown(frame) && PersonsHudShown(frame);
                    return exploreShown || report.Seen(kTapBarIn);
                },
                kWaitSeconds);
            frame.Save(NorvTest::OutputPath(name));
            if (!looked)
                return false;
            if (!exploreShown)
                continue;
            report.Mark();
            if (!Press(kExploreButton))
                return false;
            NorvTest::GameReport::Event answer;
            if (!report.WaitFor([&](NorvTest::GameReport::Event const& event) {
                    return event.Is(pressed) || event.Is(kTapBarIn);
                }, &answer))
                return false;
            if (answer.Is(pressed))
                return true;
        }
        return false;
    };
    for (int probeMs : {500, 2000, 5000}) {
        std::string const probe = "quorvel-map-probe-" + std::to_string(probeMs);
        // At the wheel: the tap-to-play bar brings the HUD bar, whose
        // explore button starts the look round the board.
        ASSERT_TRUE(WaitForFrameWhileTheGameMoves(probe + "-wheel.png", tapBarIn)) << game.Output();
        ASSERT_TRUE(tapBarThenExplore(probe + "-wheel-hud.png", "camera moving")) << report.Tail();

        // Free look: the tap-to-play bar follows, the player waits, taps it
        // and presses the map button of the HUD bar it brought.
        ASSERT_TRUE(WaitForFrameWhileTheGameMoves(probe + "-free-look.png", tapBarIn)) << game.Output();
        ASSERT_TRUE(WaitForBarAtRest(kTapBar)) << report.Tail();
        // The wait after the bar came is what the test varies.
        std::this_thread::sleep_for(std::chrono::milliseconds(probeMs));
        ASSERT_TRUE(tapBarThenExplore(probe + "-free-look-hud.png", "map shown")) << probeMs << " ms\n"
                                                                                   << report.Tail();
        ASSERT_TRUE(WaitForFrameWhileTheGameMoves(probe + "-map.png", MapShown)) << probeMs << " ms\n" << game.Output();

        // Escape closes the map, and Return goes back to the wheel.
        ASSERT_TRUE(window.Key("Escape"));
        ASSERT_TRUE(WaitForFrameWhileTheGameMoves(probe + "-map-closed.png", [](Image const& frame) {
            return !MapShown(frame);
        })) << game.Output();
        ASSERT_TRUE(window.Key("Return"));
    }
    Quit();
}

} // namespace
