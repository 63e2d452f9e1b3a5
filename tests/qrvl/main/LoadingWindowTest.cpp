// A new game loads its board step by step behind the loading screen, whose
// bar fills from the left as the steps are done, until the set-up's first
// page shows. The Pause key pressed during the load holds it where it is;
// pressed again, the load goes on from there and the game comes up and
// plays as after any load.
#include "tests/qrvl/main/GameWindowFixture.h"

#include "qrvl/original/framework/TestReport.h"
#include "tests/harness/ExternalTool.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace GameWindow;
using NorvTest::GameReport;
using NorvTest::Image;
using NorvTest::OutputPath;
using NorvTest::WaitUntil;
using TestReport::kHoldVariable;

// The bar under the loading screen's text (base layout): 40 % of the width
// across the middle, its frame in the logo's blue, filled with its orange
// over a cream track; a row through its inside.
constexpr int kBarLeft = (kWidth - kWidth * 4 / 10) / 2;
constexpr int kBarInsideLeft = kBarLeft + 3;
constexpr int kBarInsideWidth = kWidth * 4 / 10 - 6;
constexpr int kBarRowY = 768 * 66 / 100 + 9;
// The whole bar, frame and all: 2.5 % of the height.
constexpr int kBarTop = 768 * 66 / 100;
constexpr int kBarHeight = 768 * 25 / 1000;
constexpr Rgb kFrameBlue = {0x1e, 0x5a, 0x8c};
constexpr Rgb kFillOrange = {0xff, 0xb5, 0x2e};

// Long enough that a load going on, or timers running, while paused would
// have finished it many times over.
constexpr std::chrono::seconds kPaused{3};
// The set-up's first page, which ends the load.
constexpr char const* kSetUpPushed = "mode push ModeChoosePlayer";

bool LoadingBarShown(Image const& shot)
{
    return shot.RegionIs(kBarLeft, kBarRowY, 2, 2, kFrameBlue, kTolerance);
}

int FilledPixels(Image const& shot)
{
    int filled = 0;
    for (int x = kBarInsideLeft; x < kBarInsideLeft + kBarInsideWidth; ++x)
        filled += NorvTest::SameColour(shot.Pixel(x, kBarRowY), kFillOrange, kTolerance) ? 1 : 0;
    return filled;
}

// The pixels outside the bar where two pictures differ.
int DifferentOutsideTheBar(Image const& a, Image const& b)
{
    int different = 0;
    for (int y = 0; y < std::min(a.Height(), b.Height()); ++y)
        for (int x = 0; x < std::min(a.Width(), b.Width()); ++x) {
            bool const inBar =
                x >= kBarLeft && x < kBarLeft + kWidth * 4 / 10 && y >= kBarTop && y < kBarTop + kBarHeight;
            different += !inBar && !NorvTest::SameColour(a.Pixel(x, y), b.Pixel(x, y), kTolerance) ? 1 : 0;
        }
    return different;
}

// The bar's fill, in pixels, for the percent of the load the game reports.
int FillFor(int percent)
{
    return kBarInsideWidth * percent / 100;
}

bool LoadingOrSetUp(GameReport::Event const& event)
{
    return event.Is("loading") || event.Is(kSetUpPushed);
}

using LoadingWindowTest = GameWindowFixture;

TEST_F(LoadingWindowTest, TheLoadingBarFillsWhileTheBoardLoads)
{
    StartToMainMenu(nullptr, {{kHoldVariable, "loading"}});
    report.Mark();
    ASSERT_TRUE(Press(kNewGameButton));

    // The game stops itself at each new fill of the bar it reports, once
    // the frame that draws it is on screen, and stays so while it is read.
    // Holding the game there leaves its timed slices of loading as they are.
    std::vector<int> percents;
    std::vector<int> fillsSeen;
    Image frame;
    Image firstLoadingFrame;
    GameReport::Event event;
    while (report.WaitFor(LoadingOrSetUp, &event) && event.Is("loading")) {
        ASSERT_TRUE(WaitUntil([&] { return game.IsStopped(); }, kWaitSeconds)) << report.Tail();
        bool const grabbed = Grab(frame);
        ASSERT_EQ(kill(game.Pid(), SIGCONT), 0);
        ASSERT_TRUE(grabbed);
        percents.push_back(event.Number(1));
        ASSERT_TRUE(LoadingBarShown(frame)) << "no bar with the fills reported " << testing::PrintToString(percents);
        EXPECT_NEAR(FilledPixels(frame), FillFor(percents.back()), 1)
            << "with the fills reported " << testing::PrintToString(percents);
        fillsSeen.push_back(FilledPixels(frame));
        // The frames after the first repaint only the bar: the rest stays
        // exactly as that whole frame drew it.
        if (firstLoadingFrame.Width() == 0)
            firstLoadingFrame = frame;
        EXPECT_EQ(DifferentOutsideTheBar(frame, firstLoadingFrame), 0)
            << "with the fills reported " << testing::PrintToString(percents);
    }
    ASSERT_TRUE(event.Is(kSetUpPushed)) << "the load never ended\n" << report.Tail();
    frame.Save(OutputPath("quorvel-loading.png"));
    EXPECT_TRUE(report.Last("repaint bar")) << "every loading frame was drawn whole\n" << report.Tail();

    // The bar only ever grows, and showed a stage between empty and full:
    // the first step, the heaviest, takes a slice (33 ms of steps) of its
    // own, while a quiet machine may load all the rest in the next one.
    ASSERT_GE(fillsSeen.size(), 2u) << "the loading bar was drawn only once: " << testing::PrintToString(percents);
    EXPECT_TRUE(std::is_sorted(fillsSeen.begin(), fillsSeen.end())) << testing::PrintToString(fillsSeen);
    EXPECT_EQ(percents.back(), 100) << testing::PrintToString(percents);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end())) << testing::PrintToString(percents);
    EXPECT_TRUE(std::any_of(percents.begin(), percents.end(), [](int percent) { return percent > 0 && percent < 100; }))
        << "the bar went from empty to full at once; fills reported: " << testing::PrintToString(percents);
    Quit();
}

TEST_F(LoadingWindowTest, APauseDuringTheLoadHoldsItAndTheGameComesUpAfterIt)
{
    timeScale = kPlayTimeScale;
    StartToMainMenu(nullptr, {{kHoldVariable, "loading"}});
    report.Mark();
    ASSERT_TRUE(Press(kNewGameButton));

    // The board loads in a few frames, faster than a key follows a report.
    // So the game stops itself at its report of the empty bar, drawn before
    // the first step, and the key goes in while it is held there; let go, it
    // reads the key at its next frame, after one slice of the load at most.
    GameReport::Event event;
    ASSERT_TRUE(report.WaitFor("loading", &event)) << "the load never began\n" << report.Tail();
    ASSERT_TRUE(WaitUntil([&] { return game.IsStopped(); }, kWaitSeconds)) << report.Tail();
    bool const pressed = window.Key("Pause");
    ASSERT_EQ(kill(game.Pid(), SIGCONT), 0);
    ASSERT_TRUE(pressed);
    ASSERT_TRUE(WaitUntil([&] { return window.Name() == kPausedCaption; }, kWaitSeconds)) << game.Output();
    // Outside a game the hold goes on with what was shown, as its sign says.
    // The sign is reported just after the caption changes.
    EXPECT_TRUE(report.WaitFor("paused sign S_GAME_PAUSED_RESUME")) << report.Tail();
    GameReport::Event paused;
    ASSERT_TRUE(report.Last("loading", &paused));
    int const pausedAt = paused.Number(1);
    ASSERT_LT(pausedAt, 100) << "the load was over before the pause\n" << report.Tail();

    // Paused, the game draws nothing more: the window keeps the last frame,
    // the bar filled as last reported, with the sign that says the game is
    // paused on its ribbon in the middle. Nothing moves however long the
    // pause lasts: the wait is the hold under test.
    report.Mark();
    std::this_thread::sleep_for(kPaused);
    EXPECT_EQ(window.Name(), kPausedCaption);
    EXPECT_FALSE(report.WaitFor([](GameReport::Event const&) { return true; }, &event, 0.0))
        << "while paused: " << event.text;
    std::string const path = OutputPath("quorvel-loading-pause.png");
    Image shot;
    ASSERT_TRUE(window.Screenshot(path) && shot.Load(path));
    ASSERT_TRUE(LoadingBarShown(shot));
    EXPECT_NEAR(FilledPixels(shot), FillFor(pausedAt), 1) << "paused at " << pausedAt << " %";
    EXPECT_TRUE(shot.RegionIs(kPauseTitleX, kPausedSignY, 4, 4, kRibbonBlue, kTolerance)) << "no paused sign";

    // Resumed, the load goes on from where it stood, and the set-up follows
    // it; the game's clock counted none of the pause.
    ASSERT_TRUE(window.Key("Pause"));
    ASSERT_TRUE(WaitUntil([&] { return window.Name() == kRunningCaption; }, kWaitSeconds)) << game.Output();
    std::vector<GameReport::Event> resumed;
    while (report.WaitFor(LoadingOrSetUp, &event) && event.Is("loading")) {
        resumed.push_back(event);
        ASSERT_TRUE(WaitUntil([&] { return game.IsStopped(); }, kWaitSeconds)) << report.Tail();
        ASSERT_EQ(kill(game.Pid(), SIGCONT), 0);
    }
    ASSERT_TRUE(event.Is(kSetUpPushed)) << "the set-up never showed\n" << report.Tail();
    ASSERT_FALSE(resumed.empty()) << "the set-up came with no more of the load drawn\n" << report.Tail();
    std::vector<int> percents;
    for (GameReport::Event const& loading : resumed)
        percents.push_back(loading.Number(1));
    EXPECT_GT(percents.front(), pausedAt);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end())) << testing::PrintToString(percents);
    long long const pausedGameMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(kPaused).count() * std::atoi(kPlayTimeScale);
    EXPECT_LT(resumed.front().gameMs - paused.gameMs, pausedGameMs / 2) << "the game's clock ran on while paused\n"
                                                                        << report.Tail();

    // The game comes up as after any load and plays on: the person's spin
    // for the first turn, the computers' after it, and the game saved with
    // its three players.
    AnswerSetUp();
    ASSERT_TRUE(WaitForHud("quorvel-loading-paused-hud.png", PersonsHudShown)) << game.Output();
    ASSERT_NO_FATAL_FAILURE(SpinForTheFirstTurnAndExpectTheSave());
    // No step of the launch ran twice or out of turn: the engine object
    // reports any such step on stderr.
    EXPECT_EQ(game.Output().find("framework:"), std::string::npos) << game.Output();
    Quit();
}

} // namespace
