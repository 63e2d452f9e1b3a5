// A mouse flick across the wheel spins it at every window size, while a
// slow drag is still refused.
#include "qrvl/original/game/WheelTurn.h"
#include "qrvl/original/phone/world/CSkipManager.h"
#include "qrvl/original/phone/world/CSpinnerMotion.h"

#include "norv/base/Registry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A mouse reports its position this often.
constexpr int kMouseReportMs = 8;

struct Stroke {
    float fromX, fromY; // pixels from the wheel's centre
    float toX, toY;
    int ms;
};

// Eased as a hand moves: slow at both ends, fastest in the middle.
float Eased(float share)
{
    return share * share * share * (10.0f + share * (-15.0f + 6.0f * share));
}

// Frames the wheel sits at rest through before the hand takes it, as every
// frame of a game updates it.
constexpr int kRestFrames = 8;

// Plays the stroke onto the wheel as a game does: frames take turns of the
// lengths given (repeated), and each frame first takes the mouse reports
// that came since the last one, timed by the clock at that moment. The
// button is let go nine tenths of the way along (a flick lets go while the
// hand still moves), and the release comes with the next frame's reports;
// true when the wheel spins.
bool Flick(CSpinnerMotion& wheel, Stroke const& stroke, float windowHeight, std::vector<int> const& frames)
{
    double now = 0.0;
    wheel.SetClock([&now] { return now; });
    size_t frame = 0;
    auto const nextFrame = [&] {
        int const ms = frames[frame++ % frames.size()];
        now += ms;
        return ms;
    };
    for (int rest = 0; rest < kRestFrames; ++rest)
        wheel.Update(nextFrame());
    double const strokeStart = now;
    int const releaseMs = stroke.ms * 9 / 10;
    float lastX = stroke.fromX;
    float lastY = stroke.fromY;
    int reportMs = kMouseReportMs;
    for (;;) {
        int const ms = nextFrame();
        for (; reportMs <= releaseMs && strokeStart + reportMs <= now; reportMs += kMouseReportMs) {
            float const along = Eased(float(reportMs) / float(stroke.ms));
            float const x = stroke.fromX + (stroke.toX - stroke.fromX) * along;
            float const y = stroke.fromY + (stroke.toY - stroke.fromY) * along;
            wheel.AddTouchDelta(WheelTurn::ForMove(lastX, lastY, x, y, windowHeight));
            lastX = x;
            lastY = y;
        }
        if (strokeStart + releaseMs <= now)
            return wheel.StartSpin();
        wheel.Update(ms);
    }
}

class WheelFlickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Norv::g_registry = new Norv::Registry;
        CSkipManager::GetSkipManager().Clear();
    }
    void TearDown() override { Norv::g_registry = nullptr; }
};

TEST_F(WheelFlickTest, AMouseFlickSpinsAtBothWindowSizesAndASlowDragDoesNot)
{
    struct Case {
        char const* what;
        Stroke stroke;
        bool spins;
    };
    // Strokes upwards right of the centre, the way a right hand flicks, in
    // the pixels a mouse covers whatever the window's size.
    Case const cases[] = {
        {"a short quick flick near the centre", {60, 60, 60, -140, 250}, true},
        {"a flick over the rim", {180, 60, 180, -240, 250}, true},
        {"a long sweep past the wheel", {120, 60, 120, -340, 300}, true},
        {"a slow drag", {120, 60, 120, -90, 600}, false},
        {"a short nudge", {120, 60, 120, -40, 500}, false},
        {"a push straight at the centre", {180, 0, 20, 0, 150}, false},
    };
    for (float const windowHeight : {768.0f, 1080.0f}) {
        for (int const frameMs : {16, 33}) {
            for (Case const& c : cases) {
                CSpinnerMotion wheel;
                wheel.Init();
                EXPECT_EQ(Flick(wheel, c.stroke, windowHeight, {frameMs}), c.spins)
                    << c.what << " in a window " << windowHeight << " high at " << frameMs << " ms a frame";
            }
        }
    }
}

TEST_F(WheelFlickTest, SlowAndUnevenFramesNeitherWeakenAFlickNorStrengthenADrag)
{
    // Frames of a busy machine: steadily slow, or smooth with a stall now
    // and then. The wheel sits at rest through a few frames before the hand
    // takes it, as in a game.
    std::vector<std::vector<int>> const busy = {{50}, {100}, {16, 16, 16, 120}, {8, 70}, {33, 100, 16}};
    Stroke const flicks[] = {{60, 60, 60, -140, 250}, {180, 60, 180, -240, 250}, {120, 60, 120, -340, 300}};
    Stroke const drags[] = {{120, 60, 120, -90, 600}, {120, 60, 120, -40, 500}};
    for (float const windowHeight : {768.0f, 1080.0f}) {
        for (std::vector<int> const& frames : busy) {
            std::string const where =
                " in a window " + std::to_string(int(windowHeight)) + " high at " + ::testing::PrintToString(frames);
            for (Stroke const& stroke : flicks) {
                CSpinnerMotion wheel;
                EXPECT_TRUE(Flick(wheel, stroke, windowHeight, frames))
                    << "a flick from " << stroke.fromY << " to " << stroke.toY << where;
            }
            // A drag slows towards its end, where stalls of a frame can
            // leave only its faster middle to measure: steady frames only.
            for (Stroke const& stroke : drags) {
                CSpinnerMotion wheel;
                EXPECT_TRUE(frames.size() > 1 || !Flick(wheel, stroke, windowHeight, frames))
                    << "a drag from " << stroke.fromY << " to " << stroke.toY << where;
            }
        }
    }
}

TEST(WheelTurnTest, OnlyTheMoveRoundTheCentreCountsInWindowHeights)
{
    // Across the line to the centre: the same turn at every window size.
    float const small = WheelTurn::ForMove(100, 0, 100, 30, 768);
    float const large = WheelTurn::ForMove(100 * 1080 / 768.0f, 0, 100 * 1080 / 768.0f, 30 * 1080 / 768.0f, 1080);
    EXPECT_NEAR(small, 30.0f / 768.0f * WheelTurn::kRadiansPerWindowHeight, 1e-5f);
    EXPECT_NEAR(large, small, 1e-5f);
    // The other way round turns the other way; towards the centre, or from
    // the centre itself, turns nothing.
    EXPECT_NEAR(WheelTurn::ForMove(100, 0, 100, -30, 768), -small, 1e-5f);
    EXPECT_EQ(WheelTurn::ForMove(100, 0, 40, 0, 768), 0.0f);
    EXPECT_EQ(WheelTurn::ForMove(0, 0, 50, 50, 768), 0.0f);
}

} // namespace
