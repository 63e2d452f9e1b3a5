// Every front-end screen in every language at a normal and a large window:
// the game logs each text that its box cannot hold (the typesetter's extent
// against the control's rectangle), so a sweep through the screens must log
// none. The screenshots stay in the build's test output for review.
#include "tests/harness/ChildProcess.h"
#include "tests/harness/ExternalTool.h"
#include "tests/harness/GameReport.h"
#include "tests/harness/Image.h"
#include "tests/harness/TestWindow.h"
#include "tests/support/PageSteps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace {

using namespace NorvTest;
using namespace PageSteps;

constexpr double kScreenWaitSeconds = 30.0;
constexpr int kColourTolerance = 6;
// The logo badge and the buttons share one sunny orange.
constexpr Rgb kLogoOrange = {0xff, 0xb5, 0x2e};
// The splash's blue behind the publisher's logo.
constexpr Rgb kSplashLogoBlue = {0x1e, 0x5a, 0x8c};
// What the game logs for a text too big for its box.
constexpr char const* kOverflowLog = "ColorText: ";

struct Sweep {
    char const* language; // the system language the game starts in
    char const* name;
    int width;
    int height;
    double scale; // the menus' S: 1 with normal art, 1.4 with large
};

void PrintTo(Sweep const& sweep, std::ostream* out)
{
    *out << sweep.name << " at " << sweep.width << "x" << sweep.height;
}

class FrontEndSweepTest : public testing::TestWithParam<Sweep> {
protected:
    void SetUp() override
    {
        dataHome = OutputPath(std::string("quorvel-sweep-data-home-") + GetParam().name);
        std::filesystem::remove_all(dataHome);
        std::filesystem::create_directories(dataHome);
    }

    // The screen's picture, kept for review.
    void Shoot(std::string const& screen)
    {
        std::string const name = ShotName(screen);
        EXPECT_TRUE(window.Screenshot(OutputPath(name))) << name;
    }

    std::string ShotName(std::string const& screen) const
    {
        Sweep const& sweep = GetParam();
        return std::string("quorvel-sweep-") + sweep.name + "-" + std::to_string(sweep.width) + "x"
            + std::to_string(sweep.height) + "-" + screen + ".png";
    }

    // Waits until the screen satisfies the check; its picture is kept for
    // review.
    bool ShootWhen(std::string const& screen, std::function<bool(Image const&)> const& check)
    {
        std::string const path = OutputPath(ShotName(screen));
        Image shot;
        return WaitUntil([&] { return window.Screenshot(path) && shot.Load(path) && check(shot); }, kScreenWaitSeconds);
    }

    // Opens (or closes) a page with the control the game reports by that
    // name, waiting for its mode, then keeps the page's picture when
    // `screen` names it.
    void PressTo(std::string const& control, std::string const& change, std::string const& screen = {})
    {
        ASSERT_TRUE(PressFor(window, report, control, change)) << report.Tail();
        if (!screen.empty())
            Shoot(screen);
    }
    void Escape(std::string const& change) { ASSERT_TRUE(KeyFor(window, report, "Escape", change)) << report.Tail(); }

    std::string dataHome;
    ChildProcess game;
    GameReport report;
    TestWindow window;
};

TEST_P(FrontEndSweepTest, NoTextLeavesItsControl)
{
    Sweep const& sweep = GetParam();
    int const x = sweep.width / 2;
    report.Reset(OutputPath("quorvel-sweep-report.txt"));
    ASSERT_TRUE(
        game.Start({ProgramPath("quorvel"), "-w", std::to_string(sweep.width), "-h", std::to_string(sweep.height)},
                   {{"SDL_AUDIODRIVER", "dummy"},
                    {"XDG_DATA_HOME", dataHome.c_str()},
                    {"LANGUAGE", sweep.language},
                    {"LC_ALL", nullptr},
                    {"LC_MESSAGES", nullptr},
                    {"LANG", nullptr},
                    {"QUORVEL_TEST_REPORT", report.Path().c_str()}}));
    ASSERT_TRUE(window.Find("^Quorvel$", game.Pid()) && window.WaitForSize(sweep.width, sweep.height))
        << game.Output();
    // The splash fades in on its blue.
    EXPECT_TRUE(ShootWhen("splash", [](Image const& shot) {
        return shot.RegionIs(0, 0, 60, 60, kSplashLogoBlue, kColourTolerance);
    })) << game.Output();
    ASSERT_TRUE(window.Click(x, sweep.height / 2));
    ASSERT_TRUE(window.Click(x, sweep.height / 2));
    // A spot in the logo badge, right of its name, marks the main menu.
    ASSERT_TRUE(ShootWhen("main", [&](Image const& shot) {
        return shot.RegionIs(int(x + 218 * sweep.scale), int(84 * sweep.scale), 4, 4, kLogoOrange, kColourTolerance);
    })) << game.Output();

    // Help and about: the menu, the about page, the game help and a topic.
    ASSERT_NO_FATAL_FAILURE(PressTo("HelpButton", Push(kHelpAndAboutPage), "help-and-about"));
    ASSERT_NO_FATAL_FAILURE(PressTo("AboutButton", Push(kInfoPage), "about"));
    ASSERT_NO_FATAL_FAILURE(Escape(Pop(kInfoPage)));
    ASSERT_NO_FATAL_FAILURE(PressTo("GameHelpButton", Push(kGameHelpPage), "help"));
    ASSERT_NO_FATAL_FAILURE(PressTo("ShareTheWealthButton", Push(kInfoPage), "help-topic"));
    ASSERT_NO_FATAL_FAILURE(Escape(Pop(kInfoPage)));
    ASSERT_NO_FATAL_FAILURE(Escape(Pop(kGameHelpPage)));
    ASSERT_NO_FATAL_FAILURE(Escape(Pop(kHelpAndAboutPage)));

    // Settings, with each volume stepped once, and the high scores.
    ASSERT_NO_FATAL_FAILURE(PressTo("SettingsButton", Push(kSettingsPage)));
    ASSERT_TRUE(Press(window, report, "MusicButton"));
    ASSERT_TRUE(Press(window, report, "EffectsButton"));
    Shoot("settings");
    ASSERT_NO_FATAL_FAILURE(Escape(Pop(kSettingsPage)));
    ASSERT_NO_FATAL_FAILURE(PressTo("HighScoresButton", Push(kHighScoresPage), "high-scores"));
    ASSERT_NO_FATAL_FAILURE(Escape(Pop(kHighScoresPage)));

    // The exit question, and yes once its key shows its orange left of its
    // label.
    ASSERT_NO_FATAL_FAILURE(PressTo("ExitGameButton", Push(kQuestionPage)));
    GameReport::Control yes;
    ASSERT_TRUE(report.WaitForControl("YesKey", yes)) << report.Tail();
    ASSERT_TRUE(ShootWhen("exit-question", [&](Image const& shot) {
        return shot.RegionIs(yes.left + int(60 * sweep.scale), yes.CentreY() + int(4 * sweep.scale), 40, 4, kLogoOrange,
                             40);
    })) << game.Output();
    ASSERT_TRUE(Press(window, report, "YesKey"));
    EXPECT_EQ(game.WaitForExit(kScreenWaitSeconds), 0) << game.Output();

    EXPECT_EQ(game.Output().find(kOverflowLog), std::string::npos) << game.Output();
}

Sweep const kSweeps[] = {
    {"en_US", "english", 1024, 768, 1.0}, {"de_DE", "german", 1024, 768, 1.0},
#if !defined(__SANITIZE_ADDRESS__)
    // Which text fits is the same in both builds, and the large art's layouts
    // are the same code at another scale: the sanitizer build, several times
    // slower, opens every screen in two languages and leaves the rest to the
    // normal build.
    {"en_GB", "englishUK", 1024, 768, 1.0}, {"fr_FR", "french", 1024, 768, 1.0},
    {"it_IT", "italian", 1024, 768, 1.0},   {"es_ES", "spanish", 1024, 768, 1.0},
    {"en_GB", "englishUK", 1920, 1080, 1.4}, {"en_US", "english", 1920, 1080, 1.4},
    {"fr_FR", "french", 1920, 1080, 1.4},    {"de_DE", "german", 1920, 1080, 1.4},
    {"it_IT", "italian", 1920, 1080, 1.4},   {"es_ES", "spanish", 1920, 1080, 1.4},
#endif
};

INSTANTIATE_TEST_SUITE_P(EveryLanguageAndSize, FrontEndSweepTest, testing::ValuesIn(kSweeps),
                         [](testing::TestParamInfo<Sweep> const& info) {
                             return std::string(info.param.name) + "_" + std::to_string(info.param.width);
                         });

} // namespace
