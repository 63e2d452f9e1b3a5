// A mouse flick across the wheel spins it at every window size, while a
// slow drag is still refused.
#include "qrvl/original/game/WheelTurn.h"
#include "qrvl/original/phone/world/CSkipManager.h"
#include "qrvl/original/phone/world/CSpinnerMotion.h"

#include "norv/base/Registry.h"

#include <gtest/gtest.h>

#include <cmath>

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

// Plays the stroke onto the wheel, a frame of mouse reports at a time, lets
// go of the button nine tenths of the way along (a flick lets go while the
// hand still moves) and reports whether the wheel spins.
bool Flick(CSpinnerMotion& wheel, Stroke const& stroke, float windowHeight, int frameMs)
{
    float lastX = stroke.fromX;
    float lastY = stroke.fromY;
    int const releaseMs = stroke.ms * 9 / 10;
    int nextFrameMs = frameMs;
    for (int ms = kMouseReportMs; ms <= releaseMs; ms += kMouseReportMs) {
        for (; nextFrameMs <= ms; nextFrameMs += frameMs)
            wheel.Update(frameMs);
        float const along = Eased(float(ms) / float(stroke.ms));
        float const x = stroke.fromX + (stroke.toX - stroke.fromX) * along;
        float const y = stroke.fromY + (stroke.toY - stroke.fromY) * along;
        wheel.AddTouchDelta(WheelTurn::ForMove(lastX, lastY, x, y, windowHeight));
        lastX = x;
        lastY = y;
    }
    return wheel.StartSpin();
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
                EXPECT_EQ(Flick(wheel, c.stroke, windowHeight, frameMs), c.spins)
                    << c.what << " in a window " << windowHeight << " high at " << frameMs << " ms a frame";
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
