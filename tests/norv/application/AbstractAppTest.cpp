// The application base without a window: ticks, frames, pause by focus,
// routing through the console, and the release of the engine's singletons.
#include "norv/application/AbstractApp.h"
#include "norv/application/AppGlobals.h"
#include "norv/application/EngineSingletons.h"
#include "norv/application/Globals.h"
#include "norv/application/ShellSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Norv;

// All the recorders below append here, so one comparison checks both which calls came and their
// order across screen, mixer, console and application.
std::vector<std::string> g_log;

// A screen that records the frame calls; it may refuse the lock, and may
// find a change its first frames only compared.
class RecordingScreen : public ScreenOutput {
public:
    bool lockSucceeds = true;
    // How many of the coming UnlockFrame calls report a change left undrawn.
    int changesLeftUndrawn = 0;
    bool LockFrame() override
    {
        g_log.push_back("lock");
        return lockSucceeds;
    }
    Surface* FrameSurface() override { return nullptr; }
    void UnlockFrame() override
    {
        g_log.push_back("unlock");
        // The flag is set from the count before the count drops: starting at 2, two unlocks report
        // a change and the third does not.
        changeLeftUndrawn = changesLeftUndrawn > 0;
        changesLeftUndrawn -= changeLeftUndrawn ? 1 : 0;
    }
    bool ChangeLeftUndrawn() const override { return changeLeftUndrawn; }

private:
    bool changeLeftUndrawn = false;
};

class RecordingMixer : public MixerPauseHook {
public:
    ~RecordingMixer() override { g_log.push_back("mixer released"); }
    void Pause(PauseReason reason, bool pause) override
    {
        // The reason is logged as its number; the focus tests below expect 1.
        g_log.push_back("mixer " + std::to_string(reason) + (pause ? " pause" : " resume"));
    }
};

// A console that is open: it holds the game still and takes every key press.
class OpenConsole : public ConsoleHook {
public:
    ~OpenConsole() override { g_log.push_back("console released"); }
    bool Update(NorvFloat const&) override { return true; }
    // The text depends on g_gfxOpsPermitted, so a draw made while it is off shows up as a
    // different entry and fails the comparison.
    void Draw(Surface*) override { g_log.push_back(g_gfxOpsPermitted ? "console draw" : "console draw outside frame"); }
    bool KeyPress(KeyCode) override { return true; }
};

class RecordingApp : public AbstractApp {
public:
    explicit RecordingApp(unsigned int flags) : AbstractApp(flags) { display.Reset(new RecordingScreen); }
    // The cast holds because the constructor put a RecordingScreen in display; a test that
    // replaces display must not call this.
    RecordingScreen& Screen() { return static_cast<RecordingScreen&>(*display); }

    // std::to_string writes six decimals, hence entries such as "update 0.250000".
    void OnUpdate(NorvFloat const& dt) override { g_log.push_back("update " + std::to_string(dt)); }
    void OnRender(Surface*) override { g_log.push_back(g_gfxOpsPermitted ? "render" : "render outside frame"); }
    void PrivateRender(Surface*) override { g_log.push_back(g_gfxOpsPermitted ? "private render" : "private render outside frame"); }
    void OnFocusChange(bool focused) override { g_log.push_back(focused ? "focus gained" : "focus lost"); }
    void OnKeyPress(KeyCode key) override { g_log.push_back("key " + std::to_string(key)); }
    void OnKeyRelease(KeyCode key) override { g_log.push_back("release " + std::to_string(key)); }
    void OnTouchDown(int x, int y, int id) override { g_log.push_back(Touch("down", x, y, id)); }
    void OnTouchUp(int x, int y, int id) override { g_log.push_back(Touch("up", x, y, id)); }
    void OnTouchMove(int x, int y, int id) override { g_log.push_back(Touch("move", x, y, id)); }

    // Sends one event of each kind through the Private entry points, so a test sees which of them
    // reach the On handlers. If all do, the log gains exactly kInput.
    void SendInput()
    {
        PrivateKeyPress(KEY_A);
        PrivateKeyRelease(KEY_A);
        PrivateTouchDown(1, 2, 0);
        PrivateTouchMove(3, 4, -1);
        PrivateTouchUp(5, 6, 0);
    }

private:
    static std::string Touch(char const* what, int x, int y, int id)
    {
        return std::string(what) + " " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(id);
    }
};

using Log = std::vector<std::string>;
Log const kInput = {"key 40", "release 40", "down 1,2 0", "move 3,4 -1", "up 5,6 0"};
// The entries of one complete frame; an open console adds its draw between "render" and "private
// render".
Log const kFrame = {"lock", "render", "private render", "unlock"};

Log Concat(std::initializer_list<Log> parts)
{
    Log all;
    for (Log const& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class AbstractAppTest : public testing::Test {
protected:
    // The log and the time skew are globals that outlive a test, so each test must start by
    // resetting them.
    void SetUp() override
    {
        g_log.clear();
        g_timeSkew = 1.0f;
    }
    void TearDown() override
    {
        // The hooks are global too; replacing them here, even after a failed check, keeps one
        // test's recorder out of the next.
        EngineSingletons::InstallMixer(nullptr);
        EngineSingletons::InstallConsole(nullptr);
        g_timeSkew = 1.0f;
    }
};

// Three ticks of 0.5 with skews 1, 0.5 and 0 must update by 0.5, 0.25 and 0, and each draws a full
// frame. Drawing must be forbidden again once the ticks are over.
TEST_F(AbstractAppTest, TickUpdatesWithSkewedTimeThenDrawsAFrame)
{
    SmartPtr<RecordingApp> app(new RecordingApp(0x1400));
    app->PrivateTick(0.5f);
    g_timeSkew = 0.5f;
    app->PrivateTick(0.5f);
    g_timeSkew = 0.0f;  // frozen, but still drawn
    app->PrivateTick(0.5f);
    EXPECT_EQ(g_log, Concat({{"update 0.500000"}, kFrame, {"update 0.250000"}, kFrame, {"update 0.000000"}, kFrame}));
    EXPECT_FALSE(g_gfxOpsPermitted);
}

// The log must end at "lock": a refused lock brings neither a render nor an unlock.
TEST_F(AbstractAppTest, NoFrameIsRenderedWhenTheScreenCannotBeLocked)
{
    SmartPtr<RecordingApp> app(new RecordingApp(0));
    app->Screen().lockSucceeds = false;
    app->PrivateTick(0.25f);
    EXPECT_EQ(g_log, Log({"update 0.250000", "lock"}));
}

TEST_F(AbstractAppTest, AChangeTheScreenOnlyComparedIsDrawnAgainInTheSameTickOnce)
{
    SmartPtr<RecordingApp> app(new RecordingApp(0));
    // Even a screen that finds a change again in the second pass gets no
    // third in that tick.
    app->Screen().changesLeftUndrawn = 2;
    app->PrivateTick(0.25f);
    app->PrivateTick(0.25f);
    EXPECT_EQ(g_log, Concat({{"update 0.250000"}, kFrame, kFrame, {"update 0.250000"}, kFrame}));
}

// The tick and the input sent while paused must leave no entry at all. The mixer is told before
// the application's handler, on loss and on return. The log is compared while the application
// still lives, so no "mixer released" appears.
TEST_F(AbstractAppTest, FocusLossPausesEverythingAndTheMixer)
{
    EngineSingletons::InstallMixer(new RecordingMixer);
    SmartPtr<RecordingApp> app(new RecordingApp(0x1400));
    app->PrivateFocusChange(false);
    EXPECT_TRUE(app->IsPaused());
    app->PrivateTick(0.1f);
    app->SendInput();
    app->PrivateFocusChange(false);  // the same state again repeats the calls
    app->PrivateFocusChange(true);
    app->PrivateTick(0.1f);
    EXPECT_EQ(g_log, Concat({{"mixer 1 pause", "focus lost", "mixer 1 pause", "focus lost", "mixer 1 resume",
                              "focus gained", "update 0.100000"},
                             kFrame}));
}

// Here the mixer pauses as before, but the input and the tick sent without focus all come through.
TEST_F(AbstractAppTest, WithKeepRunningFocusLossOnlyPausesTheMixer)
{
    EngineSingletons::InstallMixer(new RecordingMixer);
    SmartPtr<RecordingApp> app(new RecordingApp(AbstractApp::KeepRunningUnfocused));
    app->PrivateFocusChange(false);
    EXPECT_FALSE(app->IsPaused());
    app->SendInput();
    app->PrivateTick(0.1f);
    EXPECT_EQ(g_log, Concat({{"mixer 1 pause", "focus lost"}, kInput, {"update 0.100000"}, kFrame}));
}

// No "update" appears though the frame is still drawn, and of the input only the key press is
// missing: its release and the touches reach the application.
TEST_F(AbstractAppTest, AnOpenConsoleHoldsTheGameAndTakesKeyPresses)
{
    EngineSingletons::InstallConsole(new OpenConsole);
    SmartPtr<RecordingApp> app(new RecordingApp(0));
    app->PrivateTick(0.1f);
    app->SendInput();
    EXPECT_EQ(g_log, Log({"lock", "render", "console draw", "private render", "unlock", "release 40", "down 1,2 0",
                          "move 3,4 -1", "up 5,6 0"}));
}

TEST_F(AbstractAppTest, DestructionReleasesTheSingletonsInOrder)
{
    EngineSingletons::InstallConsole(new OpenConsole);
    EngineSingletons::InstallMixer(new RecordingMixer);
    {
        SmartPtr<RecordingApp> app(new RecordingApp(0));
        EXPECT_EQ(AbstractApp::s_application, app.Get());
        // Stops the test on null, as the next line dereferences the pointer.
        ASSERT_NE(AppGlobals::Get(), nullptr);
        AppGlobals::Get()->languageCode = "en-GB";
        EXPECT_EQ(AbstractApp::GetOsLanguageCode(), "en-GB");
        EXPECT_EQ(AbstractApp::GetDeviceId(), 0);
    }
    // The mixer must go before the console, and the static lookups must then answer null or an
    // empty string.
    EXPECT_EQ(g_log, Log({"mixer released", "console released"}));
    EXPECT_EQ(AbstractApp::s_application, nullptr);
    EXPECT_EQ(AppGlobals::Get(), nullptr);
    EXPECT_EQ(AbstractApp::GetOsLanguageCode(), "");
}

} // namespace
