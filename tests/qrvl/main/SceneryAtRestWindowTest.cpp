// The board waiting under a choice screen, its scenery stepping on: the main
// loop sleeps until each step is due, where it ran the frames between steps
// only to find them showing nothing new.
#include "tests/qrvl/main/GameWindowFixture.h"

#include "norv/application/BenchFrameLimit.h"
#include "tests/harness/ExternalTool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace GameWindow;
using NorvTest::GameReport;
using NorvTest::WaitUntil;

// The frames the choice screen takes to slide in and settle, all drawn,
// then the frames looked at, the board and the screen at rest.
constexpr std::size_t kSettlingFrames = 120;
constexpr std::size_t kRestFrames = 50;
// At rest every frame is a step of the scenery; a loop on the frames' grid
// ran one only compared between two steps, half of them.
constexpr std::size_t kMostCompared = kRestFrames / 5;

struct Frame {
    double presented = 0.0;
    bool moved = false;
    bool drawn = false;
};

// The frames the game printed, in order, from the `from`th character of its
// output on.
std::vector<Frame> FramesPrinted(std::string const& output, std::size_t from)
{
    std::vector<Frame> frames;
    std::istringstream lines(output.substr(from));
    std::string line;
    std::size_t const prefix = std::strlen(Norv::BenchFrameLimit::kFrameLine);
    while (std::getline(lines, line)) {
        if (line.compare(0, prefix, Norv::BenchFrameLimit::kFrameLine) != 0)
            continue;
        Frame frame;
        double made = 0.0;
        int moved = 0, drawn = 0, smaller = 0;
        if (std::sscanf(line.c_str() + prefix, "%lf %lf %d %d %d", &frame.presented, &made, &moved, &drawn, &smaller)
            != 5)
            continue;
        frame.moved = moved != 0;
        frame.drawn = drawn != 0;
        frames.push_back(frame);
    }
    return frames;
}

class SceneryAtRestWindowTest : public GameWindowFixture {};

TEST_F(SceneryAtRestWindowTest, UnderAChoiceScreenTheLoopSleepsUntilEachStepOfTheSceneryIsDue)
{
    // The scenery's pace is the real clock's.
    timeScale = "1";
    // The game starts by itself, its welcome's popups close on a tap, and it
    // waits at its first choice screen; each frame it makes, drawn or only
    // compared, is a line of its output.
    StartToMainMenu(nullptr, {{"QUORVEL_BENCH_GAME", "choices"}, {Norv::BenchFrameLimit::kVariable, "1000000000"}});
    ASSERT_TRUE(TapUntil(kOffWheelX, kOffWheelY, "scenery-at-rest-welcome.png",
                         [&](NorvTest::Image const&) { return report.Seen("slide in ModeChooseShareTheWealth"); }))
        << report.Tail();
    std::size_t const from = game.Output().size();
    // Gives up only on a game that stops making frames.
    std::size_t seen = 0;
    while (seen < kSettlingFrames + kRestFrames) {
        ASSERT_TRUE(WaitUntil([&] { return FramesPrinted(game.Output(), from).size() > seen; },
                              GameReport::kStallSeconds))
            << "no frame for a while after " << seen;
        seen = FramesPrinted(game.Output(), from).size();
    }
    std::vector<Frame> const frames = FramesPrinted(game.Output(), from);
    std::vector<Frame> const atRest(frames.begin() + kSettlingFrames, frames.begin() + kSettlingFrames + kRestFrames);
    std::size_t drawn = 0;
    for (Frame const& frame : atRest) {
        EXPECT_FALSE(frame.moved) << "the board's view moved under the choice screen";
        drawn += frame.drawn ? 1 : 0;
    }
    EXPECT_GT(drawn, 0u) << "the scenery stood still";
    EXPECT_LE(kRestFrames - drawn, kMostCompared) << "the loop ran frames between the scenery's steps";
    // The steps come at the scenery's own pace, not the frames': a bound
    // that load only lengthens.
    double const span = atRest.back().presented - atRest.front().presented;
    EXPECT_GE(span, double(kRestFrames - 1) * 0.030) << "the frames came faster than the scenery steps";
    Quit();
}

} // namespace
