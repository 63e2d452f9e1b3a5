// The 3D layer's driver behind the program's presentation hooks: the frame
// time, the order of a frame's work, drawing only a board with a camera,
// one front-end load, the loading progress and the board's loading steps.
#include "qrvl/original/framework/FGResLoader.h"
#include "qrvl/original/phone/world/CEngine.h"
#include "qrvl/original/phone/world/CLoadingScreen.h"
#include "qrvl/original/phone/world/CSkipManager.h"
#include "qrvl/original/phone/world/EngineHooks.h"
#include "qrvl/original/phone/world/Util.h"
#include "qrvl/original/phone/world/EngineHudHooks.h"
#include "qrvl/original/phone/world/WorldHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
// The recording hooks below write what they are asked to do into this log, so a test can compare a
// whole frame's work, in order, with a list of strings. It points at the log of the running test's
// fixture and is null between tests, so the hooks may be called only between SetUp and TearDown.
Log* s_log = nullptr;

class RecordingHud : public EngineHudHooks {
public:
    void Setup() override { s_log->push_back("hud setup"); }
    void Update(int ms) override { s_log->push_back("hud " + std::to_string(ms)); }
};

class RecordingWorld : public WorldHooks {
public:
    void SetupLoader(FGResLoader& loader) override
    {
        // The three steps share one type and differ only in name, so the log shows the same number
        // for each of them.
        for (char const* step : {"collision", "scene", "board"})
            loader.registerResource(step, FGResLoader::TypeFirstWorldStep, 0);
    }
    void LoadStep(int type, int) override { s_log->push_back("step " + std::to_string(type)); }
    void Update() override { s_log->push_back("world"); }
    void UpdateSkipped() override { s_log->push_back("world paused"); }
    bool CanRender() override { return hasCamera; }
    void Render(Norv::CoverRects const&, bool) override { s_log->push_back("render"); }

    // Starts false, so a test has to grant the camera before the board can be drawn.
    bool hasCamera = false;
};

class EngineDriverTest : public testing::Test {
protected:
    void SetUp() override
    {
        s_log = &log;
        // The pointer is kept so that a test can switch hasCamera after the hooks are installed.
        world = new RecordingWorld;
        WorldHooks::Install(world);
        EngineHudHooks::Install(new RecordingHud);
        PresentationHooks::Install(new EngineHooks);
        // The manager outlives each test, so a switch or countdown left on by an earlier one is
        // cleared here, and again in TearDown.
        CSkipManager::GetSkipManager().Clear();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp, with the log let go last, so the recording
        // hooks have somewhere to write until they are gone.
        PresentationHooks::Install(nullptr);
        EngineHudHooks::Install(nullptr);
        WorldHooks::Install(nullptr);
        CSkipManager::GetSkipManager().Clear();
        s_log = nullptr;
    }

    Log log;
    RecordingWorld* world = nullptr;
};

TEST_F(EngineDriverTest, AFrameTicksTheHudThenTheBoardUnlessPaused)
{
    PresentationHooks& hooks = PresentationHooks::Get();
    hooks.Update(16, false);
    EXPECT_EQ(hooks.GetLastFrameTimeMs(), 16);
    EXPECT_EQ(CEngine::GetEngine().GetFrameMs(), 16);
    hooks.Update(33, true);
    EXPECT_EQ(hooks.GetLastFrameTimeMs(), 33);
    // The paused board hears of it, to measure its next frame afresh.
    EXPECT_EQ(log, (Log {"hud 16", "world", "hud 33", "world paused"}));
    // The paused frame's time is sampled like that of a running one.
    EXPECT_EQ(CEngine::GetEngine().GetProfiler().samples[1], 33);
}

// The skip switch's countdown runs on every frame, the paused ones too,
// and switches skipping off when it runs out.
TEST_F(EngineDriverTest, EveryFrameRunsTheSkipSwitchsCountdownEvenWhilePaused)
{
    PresentationHooks& hooks = PresentationHooks::Get();
    CSkipManager& skip = CSkipManager::GetSkipManager();
    skip.SetSkipping(true);
    // The countdown is in frames, not milliseconds: the first update leaves the switch on, the
    // second turns it off.
    skip.SwitchOffAfter(2);
    hooks.Update(16, true);
    EXPECT_TRUE(skip.IsSkipping());
    hooks.Update(16, true);
    EXPECT_FALSE(skip.IsSkipping());

    // Without a countdown the switch stays as it was set.
    skip.Clear();
    skip.SetSkipping(true);
    for (int frame = 0; frame < 3; ++frame)
        hooks.Update(16, false);
    EXPECT_TRUE(skip.IsSkipping());
}

TEST_F(EngineDriverTest, TheBoardIsDrawnOnlyOnceItHasACameraAndIsNotHidden)
{
    PresentationHooks& hooks = PresentationHooks::Get();
    hooks.Render(false);
    world->hasCamera = true;
    // The argument hides the board even though it now has a camera. The empty log below covers
    // both this call and the earlier one without a camera.
    hooks.Render(true);
    EXPECT_TRUE(log.empty());
    hooks.Render(false);
    EXPECT_EQ(log, (Log {"render"}));
}

TEST_F(EngineDriverTest, TheFrontEndLoadsOnceAndBuildsTheHudThroughItsHooks)
{
    PresentationHooks& hooks = PresentationHooks::Get();
    hooks.LoadFrontendResources();
    // The second call must not set up the HUD again, so the log holds a single entry.
    hooks.LoadFrontendResources();
    EXPECT_EQ(log, (Log {"hud setup"}));
    EXPECT_TRUE(CEngine::GetEngine().IsFrontendLoaded());
    hooks.LoadIngameResources(1500);
    hooks.LoadIngameResources(1500);
    EXPECT_TRUE(CEngine::GetEngine().IsIngameLoaded());
}

TEST_F(EngineDriverTest, TheBoardsLoadingStepsRunThroughTheLoader)
{
    FGResLoader loader;
    loader.init(10);
    // The request passes through the presentation hooks to the recording world, which registers
    // its three steps.
    PresentationHooks::Get().SetupLoader(loader);
    ASSERT_EQ(loader.count(), 3);
    EXPECT_EQ(loader.getProgress(FGResLoader::ProgressByCount), 0);
    loader.loadNextResource();
    // One of three steps is 33.3 percent, cut to a whole number.
    EXPECT_EQ(loader.getProgress(FGResLoader::ProgressByCount), 33);
    // Runs just the two steps still left; a repeated first step would show as a fourth entry in
    // the log.
    loader.loadAllResources();
    EXPECT_EQ(log, (Log {"step 4", "step 4", "step 4"}));
    EXPECT_EQ(loader.getProgress(FGResLoader::ProgressByCount), 100);
}

TEST_F(EngineDriverTest, TheSkipSwitchIsTheSkipManagers)
{
    PresentationHooks& hooks = PresentationHooks::Get();
    hooks.SetSkipping(true, false);
    EXPECT_TRUE(CSkipManager::GetSkipManager().IsSkipping());
    // The hooks and the manager must agree, because a skip may be asked for through either.
    EXPECT_TRUE(hooks.IsSkipping());
    EXPECT_STREQ(hooks.GetAppVersion(), "1.0.2.123456");
}

TEST(Util, TheVersionLineIsMadeOnceFromTheNameVersionAndBuild)
{
    EXPECT_STREQ(Util::GetAppName(), "Quorvel");
    char const* line = Util::RenderVersionNumber();
    EXPECT_STREQ(line, "`aQuorvel 1.0.2.123456 (b 1)");
    // Here the addresses are compared, not the text: a later call hands back the same buffer, so
    // the earlier pointer still holds.
    EXPECT_EQ(Util::RenderVersionNumber(), line);
}

TEST(CLoadingScreen, StepsAddAtMostTwoHundredAndTheTargetIsReachedOnce)
{
    CLoadingScreen loading(250, true);
    EXPECT_EQ(loading.GetProgress(), 0);
    EXPECT_FALSE(loading.IsDone());
    // 500 is cut to 200, while the -30 that follows is taken whole and leads to 170. Adding 80
    // then gives exactly 250, and reaching the target is enough to be done.
    loading.DoSerialiseCallback(500);
    EXPECT_EQ(loading.GetProgress(), 200);
    loading.DoSerialiseCallback(-30);
    EXPECT_EQ(loading.GetProgress(), 170);
    loading.DoSerialiseCallback(80);
    EXPECT_TRUE(loading.IsDone());

    // With a target of 0 the screen is done before any step is reported.
    CLoadingScreen nothingToLoad(0, false);
    EXPECT_TRUE(nothingToLoad.IsDone());
}

} // namespace
