// The full-screen pages cover the whole window at the sizes the game lays
// its pages out for, not only the base area centred in it: a 1024 x 768
// window is a base size itself, and a 1280 x 1024 one centres the 1280 x 960
// base area with a band of the window above and below it.
#include "tests/qrvl/main/GameWindowFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace GameWindow;
using NorvTest::Image;
using NorvTest::OutputPath;
using NorvTest::ProgramPath;

struct WindowSize {
    int width, height;
};
WindowSize const kWindowSizes[] = {{1024, 768}, {1280, 1024}};

using WindowSizesWindowTest = GameWindowFixture;

TEST_F(WindowSizesWindowTest, TheMenuAndTheSetUpCoverTheWholeWindowAtEverySize)
{
    for (WindowSize const size : kWindowSizes) {
        std::string const name = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(name);
        report.Reset(OutputPath("quorvel-sizes-report-" + name + ".txt"));
        ASSERT_TRUE(game.Start({ProgramPath("quorvel"), "-w", std::to_string(size.width), "-h",
                                std::to_string(size.height)},
                               {{"SDL_AUDIODRIVER", "dummy"},
                                {"XDG_DATA_HOME", dataHome.c_str()},
                                {"QUORVEL_TEST_REPORT", report.Path().c_str()}}));
        ASSERT_TRUE(window.Find("^Quorvel$", game.Pid()) && window.WaitForSize(size.width, size.height))
            << game.Output();
        // Past the splash's two logos, below the menu's buttons.
        ASSERT_TRUE(window.Click(size.width / 2, size.height - 20));
        ASSERT_TRUE(window.Click(size.width / 2, size.height - 20));
        ASSERT_TRUE(report.WaitFor("mode push ModeMainMenu")) << report.Tail();
        ASSERT_TRUE(WaitForShot("quorvel-sizes-menu-" + name + ".png", BackdropToTheCorners)) << game.Output();
        // A page of the set-up, over the board that has loaded behind it.
        ASSERT_TRUE(Press(kNewGameButton));
        ASSERT_TRUE(report.WaitFor("mode push ModeChoosePlayer")) << report.Tail();
        ASSERT_TRUE(WaitForShot("quorvel-sizes-colours-" + name + ".png", BackdropToTheCorners)) << game.Output();
        game.Stop();
    }
}

} // namespace
