// The interpolator's eased and linear runs, the camera holder, the matrix
// helpers, the skip switch's report and the button event.
#include "MotionFixture.h"

#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/phone/world/Camera.h"
#include "qrvl/original/phone/world/Interpolator.h"
#include "qrvl/original/phone/world/MatrixUtil.h"

#include <cmath>

namespace {

// Checks small helpers of the 3D world against numbers worked out by hand. An interpolator is
// bound to the address of a plain float and started with a mode and a duration in milliseconds;
// each running Update then writes the float, and the one that finishes the run returns true. The
// skip switch is a single shared manager whose flag and lines carry over from call to call, so the
// order of its calls matters.
TEST(InterpolatorTest, EasedRunsArriveSoftlyAndExactly)
{
    float value = 10.0f;
    Interpolator interpolator;
    interpolator.SetInterpolant(&value, 110.0f);
    interpolator.Start(Interpolator::kEased, 1000);
    EXPECT_FALSE(interpolator.Update(500));
    // Half the time counts as 127/256, not 0.5: 1 - 0.5039 squared gives 0.7461, so the value
    // stands near 84.61.
    float const expected = 1.0f - (1.0f - 127.0f / 256.0f) * (1.0f - 127.0f / 256.0f);
    EXPECT_NEAR(value, 10.0f + 100.0f * expected, 1e-4f);
    EXPECT_NEAR(expected, 0.7461f, 1e-4f);
    value = -5.0f; // overwritten from the start value on the next update
    // 500 + 600 ms overruns the 1000 ms, so the run must end on the target itself, compared
    // without a tolerance.
    EXPECT_TRUE(interpolator.Update(600));
    EXPECT_EQ(value, 110.0f);
    EXPECT_FALSE(interpolator.IsRunning());
    value = 3.0f;
    EXPECT_FALSE(interpolator.Update(100));
    EXPECT_EQ(value, 3.0f);
}

TEST(InterpolatorTest, LinearTrackingAndPaused)
{
    float value = 0.0f;
    float target = 100.0f;
    Interpolator interpolator;
    interpolator.SetInterpolantTracking(&value, target);
    interpolator.Start(Interpolator::kLinear, 400);
    interpolator.Update(100);
    EXPECT_FLOAT_EQ(value, 25.0f);
    // The new target is picked up in mid-run: with 200 of 400 ms gone, halfway from the start
    // value 0 to 200 is 100.
    target = 200.0f;
    interpolator.Update(100);
    EXPECT_FLOAT_EQ(value, 100.0f);
    interpolator.Pause();
    EXPECT_FALSE(interpolator.Update(1000));
    EXPECT_FLOAT_EQ(value, 100.0f);
    interpolator.Resume();
    // The 1000 ms spent paused do not count, so exactly 200 ms were left.
    EXPECT_TRUE(interpolator.Update(200));
    EXPECT_FLOAT_EQ(value, 200.0f);
}

TEST(InterpolatorTest, ANonPositiveDurationLeavesItIdleRatherThanRunningForever)
{
    float value = 1.0f;
    Interpolator interpolator;
    interpolator.SetInterpolant(&value, 9.0f);
    interpolator.Start(Interpolator::kEased, 0);
    EXPECT_FALSE(interpolator.IsRunning());
    EXPECT_FALSE(interpolator.Update(16));
    EXPECT_EQ(value, 1.0f);
}

TEST(MatrixUtilTest, PositionRotationAndNullMatrices)
{
    PVRTMat4 m = PVRTMat4::RotationY(1.5707964f);
    Util::SetPos(m, PVRTVec3(1, 2, 3));
    PVRTVec3 const turned = Util::RotateVec(m, PVRTVec3(1, 0, 0));
    PVRTVec3 const moved = Util::TransformVec(m, PVRTVec3(1, 0, 0));
    EXPECT_NEAR(std::fabs(turned.z), 1.0f, 1e-5f);
    EXPECT_NEAR(moved.x, 1.0f, 1e-5f);
    EXPECT_NEAR(moved.y, 2.0f, 1e-5f);
    EXPECT_FALSE(Util::IsNullMat(m));
    Util::NullMat(m);
    EXPECT_TRUE(Util::IsNullMat(m));
    // A single NaN is enough for the matrix not to count as null.
    m.f[7] = std::nanf("");
    EXPECT_FALSE(Util::IsNullMat(m));

    Camera camera;
    camera.MoveTo(PVRTVec3(4, 5, 6));
    EXPECT_EQ(camera.GetPosition().y, 5.0f);
    // The camera's matrix moves the world the opposite way, so z = 6 comes back as -6.
    EXPECT_NEAR(Util::GetPos(camera.GetCamera()).z, -6.0f, 1e-5f);
}

using SkipManagerTest = MotionTest;

TEST_F(SkipManagerTest, ASkipCollectsItsLinesAndLeavesThemPending)
{
    CSkipManager& skip = CSkipManager::GetSkipManager();
    // Added outside a skip, this line is absent from the report checked below.
    skip.AddToReport("before");
    skip.SetSkipping(false); // not skipping: nothing pending
    EXPECT_FALSE(skip.HasSkipToProcess());

    skip.SetSkipping(true);
    for (char const* line : {"one", "two", "three"})
        skip.AddToReport(line);
    EXPECT_FALSE(skip.HasSkipToProcess());
    skip.SetSkipping(false);
    EXPECT_TRUE(skip.HasSkipToProcess());
    EXPECT_EQ(skip.GetReportLines(), (std::vector<Norv::NarrowString>{"one", "two", "three"}));
    skip.SkipProcessed();
    EXPECT_FALSE(skip.HasSkipToProcess());

    skip.SetSkipping(true);
    skip.SetSkipping(false); // a skip without lines shows no report
    EXPECT_FALSE(skip.HasSkipToProcess());
}

TEST(ButtonEventTest, AnIdNeverSetIsMinusOne)
{
    EXPECT_EQ(CGuiFrameTouchButton().id, -1);
    EXPECT_EQ(CGuiFrameTouchButton(198).id, 198);
}

} // namespace
