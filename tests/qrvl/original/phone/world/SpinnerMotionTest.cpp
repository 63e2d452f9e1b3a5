// The wheel from a flick or a random spin to rest, the number under the
// clicker, the arm's push and clicks, and skipping a spin.
#include "MotionFixture.h"

#include "qrvl/original/rules/RulesEngine.h"
#include "qrvl/original/phone/world/CClickerMotion.h"
#include "qrvl/original/phone/world/CSpinnerMotion.h"
#include "qrvl/original/phone/world/CameraProgress.h"

#include <cmath>

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr int kSpinFrameMs = 16;

// Starts on its way, so a wheel given this camera is held until a test sets `arrived`.
class MovingCamera : public CameraProgress {
public:
    bool DestinationReached() const override { return arrived; }
    bool arrived = false;
};

// Runs wheel and clicker frame by frame until the wheel rests; the frames taken.
int RunToRest(CSpinnerMotion& wheel, CClickerMotion& clicker)
{
    int frames = 0;
    // The limit on frames ends the loop if the wheel does not come to rest, so a broken slowdown
    // fails a test instead of hanging it. The wheel moves first in each frame, as the clicker
    // answers to where the wheel now is.
    while (wheel.state == CSpinnerMotion::kSpinning && frames < 100000) {
        wheel.Update(kSpinFrameMs);
        clicker.Update();
        ++frames;
    }
    return frames;
}

using SpinnerMotionTest = MotionTest;

TEST_F(SpinnerMotionTest, ASeededRandomSpinComesToRestOnTheSameNumber)
{
    int results[2];
    for (int& result : results) {
        // Seeded again on each pass, so both spins draw the same random numbers and must end
        // alike.
        RulesEngine::get().srand(1234);
        CSpinnerMotion wheel;
        wheel.Init();
        CClickerMotion clicker(&wheel);
        clicker.Init();
        ASSERT_TRUE(wheel.DoRandomSpin(false));
        EXPECT_EQ(wheel.state, CSpinnerMotion::kSpinning);
        EXPECT_FALSE(wheel.wheelGrabbed);
        int const frames = RunToRest(wheel, clicker);
        // Under ten seconds at full speed.
        EXPECT_LE(frames * kSpinFrameMs, 10000 + kSpinFrameMs);
        // More than 100 frames of 16 ms, so the spin is seen for at least 1.6 seconds.
        EXPECT_GT(frames, 100);
        result = clicker.GetValuePointedTo();
        EXPECT_GE(result, 1);
        EXPECT_LE(result, 10);
        float const angle = wheel.GetAngleNormalised();
        // The range leaves out 0 and takes in a whole turn: a wheel at 0 is given as two pi.
        EXPECT_GT(angle, 0.0f);
        EXPECT_LE(angle, kTwoPi);
    }
    EXPECT_EQ(results[0], results[1]);
}

TEST_F(SpinnerMotionTest, ARefusedRandomSpinDrawsNothing)
{
    RulesEngine::get().srand(77);
    CSpinnerMotion wheel;
    // True comes back though the wheel stays idle, so a caller can't take the result to mean that
    // it spins.
    EXPECT_TRUE(wheel.DoRandomSpin(true));
    EXPECT_EQ(wheel.state, CSpinnerMotion::kIdle);
    // The first number after the refusal must be the first one of the seed. A draw made in between
    // would shift every later random result of the game.
    int const next = RulesEngine::get().rand();
    RulesEngine::get().srand(77);
    EXPECT_EQ(RulesEngine::get().rand(), next);
}

TEST_F(SpinnerMotionTest, AFullSpeedFlickSetsEveryEffect)
{
    CSpinnerMotion wheel;
    EXPECT_TRUE(wheel.StartSpin(1000.0f)); // clamped to 150
    EXPECT_EQ(wheel.GetBlur(), 100);
    EXPECT_TRUE(wheel.IsBlured());
    EXPECT_TRUE(wheel.smokeOn);
    EXPECT_TRUE(wheel.rocksOn);
    EXPECT_TRUE(wheel.sparksOn);
    CClickerMotion clicker(&wheel);
    clicker.Init();
    RunToRest(wheel, clicker);
    wheel.Update(); // a frame at rest
    EXPECT_FALSE(wheel.smokeOn || wheel.rocksOn || wheel.sparksOn);
    EXPECT_FALSE(wheel.IsBlured());
}

// Speed factors tuned to 0 no longer divide the drag blur by zero.
TEST_F(SpinnerMotionTest, ZeroSpeedFactorsGiveAFiniteBlur)
{
    CSpinnerMotion wheel;
    // Both values go into the registry made for this test, so the zeros do not reach the next one.
    Norv::g_registry->Set("/qrvl/SpinnerMaxSpeed", 0.0f);
    Norv::g_registry->Set("/qrvl/SpinnerSpeedModifier", 0.0f);
    wheel.AddTouchDelta(0.2f);
    wheel.Update(kSpinFrameMs);
    // The blur is a whole number, and an infinite or undefined float has no valid conversion to
    // one; the range catches what such a conversion would leave.
    int const blur = wheel.GetBlur();
    EXPECT_GE(blur, 0);
    EXPECT_LE(blur, 200);
}

TEST_F(SpinnerMotionTest, AWeakFlickDriftsWithoutASpin)
{
    CSpinnerMotion wheel;
    wheel.wheelGrabbed = true;
    // 40 * 0.85 = 34 is too slow for a spin. The refusal leaves the wheel idle and still grabbed.
    EXPECT_FALSE(wheel.StartSpin(40.0f)); // 34 after the release factor
    EXPECT_EQ(wheel.state, CSpinnerMotion::kIdle);
    EXPECT_TRUE(wheel.wheelGrabbed);
    float const before = wheel.GetAngleNormalised();
    wheel.Update(kSpinFrameMs);
    // Idle does not mean still: the leftover speed goes on turning the wheel.
    EXPECT_NE(wheel.GetAngleNormalised(), before);
}

TEST_F(SpinnerMotionTest, DragsWaitForTheCameraAndAMovingCameraStopsTheWheel)
{
    CSpinnerMotion wheel;
    MovingCamera camera;
    wheel.SetCamera(&camera);
    double now = 0.0;
    // The clock is the test's own, so the speed of the drag does not hang on how fast the test
    // runs. It is held by reference and follows each change of `now`.
    wheel.SetClock([&now] { return now; });
    wheel.AddTouchDelta(0.2f);
    EXPECT_EQ(wheel.state, CSpinnerMotion::kIdle);

    camera.arrived = true;
    for (int i = 0; i < 4; ++i) {
        // The time moves on before each touch: 0.2 radians every 16 ms is 12.5 radians a second.
        now += kSpinFrameMs;
        wheel.AddTouchDelta(0.2f);
        EXPECT_EQ(wheel.state, CSpinnerMotion::kDragging);
        wheel.Update(kSpinFrameMs);
    }
    // Four drags add 0.8 radians. The one made while the camera was moving is not among them,
    // neither at once nor kept for later.
    EXPECT_NEAR(wheel.GetAngleNormalised(), CSpinnerMotion::kStartAngle + 4 * 0.2f, 1e-4f);
    // Without a speed given, the spin takes it from the drags before.
    EXPECT_TRUE(wheel.StartSpin()); // a brisk drag spins
    EXPECT_EQ(wheel.state, CSpinnerMotion::kSpinning);
    wheel.AddTouchDelta(0.2f); // no drag while spinning
    EXPECT_EQ(wheel.state, CSpinnerMotion::kSpinning);

    camera.arrived = false;
    float const angle = wheel.GetAngleNormalised();
    wheel.Update(kSpinFrameMs);
    // The wheel stops where it is while the camera moves, and the spin does not go on once the
    // camera arrives.
    EXPECT_EQ(wheel.GetAngleNormalised(), angle);
    camera.arrived = true;
    wheel.Update(kSpinFrameMs);
    EXPECT_EQ(wheel.state, CSpinnerMotion::kIdle);
}

TEST_F(SpinnerMotionTest, SkippingRestsTheWheelInOneFrameWhereSecondStepsWould)
{
    CSpinnerMotion skipped;
    CSpinnerMotion stepped;
    skipped.StartSpin(120.0f);
    stepped.StartSpin(120.0f);
    // Run to rest before skipping is switched on: the switch is shared by all wheels, and this one
    // would skip too.
    while (stepped.state == CSpinnerMotion::kSpinning)
        stepped.Update(1000);
    CSkipManager::GetSkipManager().SetSkipping(true);
    skipped.Update();
    EXPECT_EQ(skipped.state, CSpinnerMotion::kIdle);
    // Compared exactly, so a skip has to go through the same steps of a second as the other wheel;
    // a shortcut formula could round to another angle, and so to another number.
    EXPECT_EQ(skipped.GetAngleNormalised(), stepped.GetAngleNormalised());
}

TEST_F(SpinnerMotionTest, TheNumberUnderTheClicker)
{
    CSpinnerMotion wheel;
    wheel.Init();
    CClickerMotion clicker(&wheel);
    clicker.Init();
    // Ten segments share the turn, each two pi / 10 = 0.628 wide, so the wheel starts at 0.314, in
    // the middle of the 10.
    EXPECT_EQ(clicker.GetValuePointedTo(), 10); // half a segment
    CClickerMotion withoutWheel(nullptr);
    withoutWheel.Init();
    EXPECT_EQ(withoutWheel.GetValuePointedTo(), 1); // angle 0 is a whole turn
}

TEST_F(SpinnerMotionTest, ASlowWheelPushesTheArmAndItSpringsFreeOncePerPeg)
{
    CSpinnerMotion wheel;
    wheel.Init();
    CClickerMotion clicker(&wheel);
    clicker.Init();
    // 0.6 of a segment: 0.6 * 0.628 = 0.377, the furthest a peg pushes the arm before it slips
    // past.
    float const maxRotation = 0.37699112f;
    float deepest = 0.0f;
    int releases = 0;
    // Dragged slowly towards larger angles for one whole turn.
    for (int i = 0; i < 1000; ++i) {
        // A step is 0.00628 radians, so a peg comes by about every 100 steps and no push is jumped
        // over.
        wheel.AddTouchDelta(kTwoPi / 1000.0f);
        wheel.Update(kSpinFrameMs);
        // Read before the clicker moves: an arm pushed before and at zero after has sprung free in
        // this very frame.
        bool const pushed = clicker.GetDeflection() != 0.0f;
        clicker.Update();
        deepest = std::min(deepest, clicker.GetDeflection());
        EXPECT_LE(clicker.GetDeflection(), 0.0f);
        if (pushed && clicker.GetDeflection() == 0.0f)
            ++releases;
    }
    // The arm is seen once a step, so its deepest reading can fall a little short of the limit;
    // 0.02 is about three steps. Past the limit only rounding is allowed.
    EXPECT_NEAR(deepest, -maxRotation, 0.02f);
    EXPECT_GE(deepest, -maxRotation - 1e-5f);
    EXPECT_EQ(releases, 10);
}

// Pushed by a peg, the arm still counts the segment it leans into: a wheel
// turning slowly one way, stopped anywhere, reads the numbers it passes in
// order, one step at a time and never a step back, in either direction.
TEST_F(SpinnerMotionTest, ASlowWheelReadsItsNumbersInOrderWhereverItStops)
{
    // 300 steps to a segment, so two numbers can't go by between readings.
    constexpr int kSteps = 3000;
    for (float const direction : {1.0f, -1.0f}) {
        CSpinnerMotion wheel;
        wheel.Init();
        CClickerMotion clicker(&wheel);
        clicker.Init();
        int previous = clicker.GetValuePointedTo();
        int changes = 0;
        for (int i = 0; i < kSteps; ++i) {
            wheel.AddTouchDelta(direction * kTwoPi / kSteps);
            wheel.Update(kSpinFrameMs);
            clicker.Update();
            int const value = clicker.GetValuePointedTo();
            if (value == previous)
                continue;
            // Towards smaller angles the numbers count up.
            int const expected = (previous + (direction < 0.0f ? 1 : 9)) % 10;
            // Taken modulo 10, the 10 counts as 0: counting up, 9 goes to 0 and 10 goes to 1.
            // Counting down adds 9 instead of taking 1, so 1 goes to 0, the 10, without a negative
            // remainder.
            ASSERT_EQ(value % 10, expected) << "after " << previous << " at " << wheel.GetAngleNormalised();
            previous = value;
            ++changes;
        }
        // A whole turn from the middle of a segment crosses ten borders and ends clear of one, so
        // rounding can't add or lose a change.
        EXPECT_EQ(changes, 10);
    }
}

TEST_F(SpinnerMotionTest, WhileSkippingTheArmStaysFree)
{
    CSpinnerMotion wheel;
    wheel.Init();
    CClickerMotion clicker(&wheel);
    clicker.Init();
    wheel.StartSpin(100.0f);
    CSkipManager::GetSkipManager().SetSkipping(true);
    wheel.Update();
    clicker.Update();
    EXPECT_EQ(wheel.state, CSpinnerMotion::kIdle);
    clicker.Update();
    // Looked at after two clicker frames, the one in which the skip put the wheel to rest and one
    // at rest, so no peg has caught the arm in either.
    EXPECT_EQ(clicker.GetContact(), CClickerMotion::kFree);
}

} // namespace
