// The game program as a user starts it: its window shows the first mode,
// Alt+F4, a request to end or a closed terminal ends it cleanly and the
// settings are saved for the next run; a command line it does not take
// opens no window.
#include "WholeFile.h"
#include "tests/harness/ChildProcess.h"
#include "tests/harness/ExternalTool.h"
#include "tests/harness/GameReport.h"
#include "tests/harness/TestWindow.h"

#include "norv/base/KeyCode.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace NorvTest;

constexpr double kExitTimeoutSeconds = 10.0;
// The splash's blue around its logo, and the tolerance for the display's rounding.
constexpr Rgb kFirstModeColour = {0x1e, 0x5a, 0x8c};
constexpr int kColourTolerance = 2;
// The smallest window the game plays in; a smaller one gets its message
// over the splash instead.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// The notice's cream card, in the middle of the window below its title.
constexpr Rgb kNoticeColour = {0xff, 0xfa, 0xf0};
constexpr double kMenuTimeoutSeconds = 40.0;
// The ".bad" copies the game keeps of one file at most.
constexpr int kDamagedCopies = 9;
// How long of the game's clock it plays on after a key, which an exit
// asked for by the key would have cut short.
constexpr long long kPlaysOnMs = 1000;

// Every file below `folder` with its size and time of change.
std::string Listing(std::filesystem::path const& folder)
{
    std::ostringstream listing;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(folder))
        listing << entry.path() << ' ' << (entry.is_regular_file() ? entry.file_size() : 0) << ' '
                << entry.last_write_time().time_since_epoch().count() << '\n';
    return listing.str();
}

size_t Occurrences(std::string const& text, std::string const& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class QuorvelProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        dataHome = std::filesystem::path(OutputPath("quorvel-data-home"));
        std::filesystem::remove_all(dataHome);
        std::filesystem::create_directories(dataHome);
        report.Reset(OutputPath("quorvel-program-report.txt"));
    }

    bool Start(char const* language) { return Start(game, window, language); }

    bool Start(ChildProcess& process, TestWindow& view, char const* language)
    {
        return process.Start({ProgramPath("quorvel"), "-w", std::to_string(kWidth), "-h", std::to_string(kHeight)},
                             {{"SDL_AUDIODRIVER", "dummy"},
                              {"XDG_DATA_HOME", dataHome.c_str()},
                              {"LANGUAGE", nullptr},
                              {"LC_ALL", nullptr},
                              {"LC_MESSAGES", nullptr},
                              {"LANG", language},
                              {"QUORVEL_TEST_REPORT", report.Path().c_str()}})
            && view.Find("^Quorvel$", process.Pid()) && view.WaitForSize(kWidth, kHeight);
    }

    std::filesystem::path dataHome;
    GameReport report;
    ChildProcess game;
    TestWindow window;
};

TEST_F(QuorvelProgramTest, ShowsTheFirstModeAndSavesTheSettingsOnAltF4)
{
    ASSERT_TRUE(Start("de_DE.UTF-8")) << game.Output();
    std::string const shot = OutputPath("quorvel-first-mode.png");
    Image image;
    ASSERT_TRUE(WaitUntil([&] { return window.Screenshot(shot) && image.Load(shot)
                                    && image.RegionIs(0, 0, 40, 40, kFirstModeColour, kColourTolerance); },
                          kExitTimeoutSeconds))
        << "the first mode is not on screen; see " << shot << "\n" << game.Output();
    ASSERT_TRUE(window.Key("alt+F4"));
    EXPECT_EQ(game.WaitForExit(kExitTimeoutSeconds), 0) << game.Output();

    std::string const registry = ReadFile(dataHome / "Quorvel" / "registry.xml");
    EXPECT_NE(registry.find("<key name=\"Language\" type=\"string\">de</key>"), std::string::npos) << registry;
}

TEST_F(QuorvelProgramTest, ARequestToEndOrAClosedTerminalEndsTheGameSavingTheSettings)
{
    for (int signal : {SIGTERM, SIGHUP}) {
        std::filesystem::remove_all(dataHome / "Quorvel");
        ChildProcess run;
        TestWindow view;
        ASSERT_TRUE(Start(run, view, "it_IT.UTF-8")) << run.Output();
        ASSERT_EQ(kill(run.Pid(), signal), 0);
        EXPECT_EQ(run.WaitForExit(kExitTimeoutSeconds), 0) << signal << "\n" << run.Output();
        std::string const registry = ReadFile(dataHome / "Quorvel" / "registry.xml");
        EXPECT_NE(registry.find("<key name=\"Language\" type=\"string\">it</key>"), std::string::npos) << signal << "\n"
                                                                                                       << registry;
    }
}

TEST_F(QuorvelProgramTest, CommandQQuitsWhileQAloneReachesTheGame)
{
    ASSERT_TRUE(Start("en_GB.UTF-8")) << game.Output();
    ASSERT_TRUE(window.Key("q"));
    ASSERT_TRUE(report.WaitFor("key " + std::to_string(Norv::KEY_Q))) << report.Tail();
    EXPECT_TRUE(report.WaitForGameTime(report.GameMs(), kPlaysOnMs)) << report.Tail();
    EXPECT_TRUE(game.IsRunning());
    ASSERT_TRUE(window.Key("super+q"));
    EXPECT_EQ(game.WaitForExit(kExitTimeoutSeconds), 0) << game.Output();
}

TEST_F(QuorvelProgramTest, ThePlayersLanguageHoldsUntilTheSystemLanguageChanges)
{
    std::filesystem::path const file = dataHome / "Quorvel" / "registry.xml";
    auto runOnce = [&](char const* systemLanguage) {
        ChildProcess run;
        TestWindow view;
        ASSERT_TRUE(Start(run, view, systemLanguage)) << run.Output();
        ASSERT_TRUE(view.Key("alt+F4"));
        ASSERT_EQ(run.WaitForExit(kExitTimeoutSeconds), 0) << run.Output();
    };
    auto language = [&](char const* key) { return "<key name=\"Language\" type=\"string\">" + std::string(key) + "</key>"; };

    // A first start on a language the game lacks speaks British English.
    runOnce("pt_BR.UTF-8");
    EXPECT_NE(ReadFile(file).find(language("en")), std::string::npos);
    runOnce("fr_FR.UTF-8");
    // The player picks German; the system stays French.
    std::string registry = ReadFile(file);
    size_t const at = registry.find(language("fr"));
    ASSERT_NE(at, std::string::npos) << registry;
    registry.replace(at, language("fr").size(), language("de"));
    std::ofstream(file) << registry;
    runOnce("fr_FR.UTF-8");
    EXPECT_NE(ReadFile(file).find(language("de")), std::string::npos);
    // A language the game lacks changes nothing; a new supported one wins.
    runOnce("pt_BR.UTF-8");
    EXPECT_NE(ReadFile(file).find(language("de")), std::string::npos);
    runOnce("it_IT.UTF-8");
    EXPECT_NE(ReadFile(file).find(language("it")), std::string::npos);
}

TEST_F(QuorvelProgramTest, AnUnwritableUserFolderSavesNothingAndSaysSoOnce)
{
    // The data home is a file, so the game's folder cannot be made in it.
    std::filesystem::remove_all(dataHome);
    std::ofstream(dataHome) << "not a folder";
    std::filesystem::path const resources =
        std::filesystem::path(ProgramPath("quorvel")).parent_path().parent_path() / "Resources";
    std::string const shipped = Listing(resources);

    ASSERT_TRUE(Start("en_GB.UTF-8")) << game.Output();
    std::string const shot = OutputPath("quorvel-cannot-save.png");
    Image image;
    EXPECT_TRUE(WaitUntil([&] { return window.Screenshot(shot) && image.Load(shot)
                                    && image.RegionIs(kWidth / 2 - 40, kHeight / 2 + 60, 80, 40, kNoticeColour,
                                                      kColourTolerance); },
                          kMenuTimeoutSeconds))
        << "no notice over the main menu; see " << shot << "\n" << game.Output();
    ASSERT_TRUE(window.Key("alt+F4"));
    EXPECT_EQ(game.WaitForExit(kExitTimeoutSeconds), 0) << game.Output();

    EXPECT_EQ(Occurrences(game.Output(), "cannot be written"), 1u) << game.Output();
    EXPECT_EQ(Occurrences(game.Output(), "cannot write"), 0u) << game.Output();
    EXPECT_EQ(Listing(resources), shipped);
    EXPECT_EQ(ReadFile(dataHome), "not a folder");
}

TEST_F(QuorvelProgramTest, DamagedSettingsAndSavesAreKeptAsideAndTheSaveIsToldOnScreen)
{
    std::filesystem::path const folder = dataHome / "Quorvel";
    std::filesystem::create_directories(folder);
    std::string const settings = "<registry><key name=\"Language\" type=\"string\">de</ke";
    std::ofstream(folder / "registry.xml") << settings;
    std::ofstream(folder / "quorvel.sav") << "damaged game";

    ASSERT_TRUE(Start("en_GB.UTF-8")) << game.Output();
    std::string const shot = OutputPath("quorvel-damaged-save.png");
    Image image;
    EXPECT_TRUE(WaitUntil(
        [&] {
            return window.Screenshot(shot) && image.Load(shot)
                && image.RegionIs(kWidth / 2 - 40, kHeight / 2 + 60, 80, 40, kNoticeColour, kColourTolerance);
        },
        kMenuTimeoutSeconds))
        << "no notice over the main menu; see " << shot << "\n"
        << game.Output();
    ASSERT_TRUE(window.Key("alt+F4"));
    EXPECT_EQ(game.WaitForExit(kExitTimeoutSeconds), 0) << game.Output();

    EXPECT_EQ(ReadFile(folder / "registry.xml.bad"), settings);
    EXPECT_EQ(ReadFile(folder / "quorvel.sav.bad"), "damaged game");
    EXPECT_EQ(ReadFile(folder / "quorvel.sav"), "");
}

TEST_F(QuorvelProgramTest, SettingsThatCannotBeReadNorMovedAsideAreNeverWrittenOver)
{
    // Too large to read (sparse, so it holds as root and costs no disk), and
    // every name it could be moved to is taken by an earlier copy.
    std::filesystem::path const folder = dataHome / "Quorvel";
    std::filesystem::create_directories(folder);
    std::filesystem::path const file = folder / "registry.xml";
    std::ofstream(file) << "x";
    std::filesystem::resize_file(file, kHugeBytes);
    for (int copy = 1; copy <= kDamagedCopies; ++copy)
        std::ofstream(folder / ("registry.xml.bad" + (copy > 1 ? std::to_string(copy) : ""))) << "an earlier copy";

    ASSERT_TRUE(Start("en_GB.UTF-8")) << game.Output();
    ASSERT_TRUE(window.Key("alt+F4"));
    EXPECT_EQ(game.WaitForExit(kExitTimeoutSeconds), 0) << game.Output();

    EXPECT_EQ(std::filesystem::file_size(file), kHugeBytes);
    EXPECT_EQ(ReadFile(folder / "registry.xml.bad9"), "an earlier copy");
    EXPECT_NE(game.Output().find("\"registry.xml\" cannot be read, nor moved aside"), std::string::npos)
        << game.Output();
}

// Two copies would write the same files: the second says at once that the
// game is running, in the desktop's language, and ends; a first copy that
// crashed holds nothing back.
TEST_F(QuorvelProgramTest, ASecondCopySaysTheGameIsRunningAndEndsWhileTheFirstRuns)
{
    // A stand-in for the desktop's dialog, recording its text.
    std::filesystem::path const dialogs = dataHome / "dialogs";
    std::filesystem::create_directories(dialogs);
    std::filesystem::path const said = dialogs / "said";
    std::ofstream(dialogs / "xmessage") << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << said
                                        << ".part && /bin/mv " << said << ".part " << said << "\n";
    std::filesystem::permissions(dialogs / "xmessage", std::filesystem::perms::owner_all);

    ASSERT_TRUE(Start("fr_FR.UTF-8")) << game.Output();
    ASSERT_TRUE(report.WaitFor("mode push")) << report.Tail() << game.Output();
    ChildProcess second;
    ASSERT_TRUE(second.Start({ProgramPath("quorvel"), "-w", std::to_string(kWidth), "-h", std::to_string(kHeight)},
                             {{"SDL_AUDIODRIVER", "dummy"},
                              {"XDG_DATA_HOME", dataHome.c_str()},
                              {"LANGUAGE", nullptr},
                              {"LC_ALL", nullptr},
                              {"LC_MESSAGES", nullptr},
                              {"LANG", "fr_FR.UTF-8"},
                              {"PATH", dialogs.c_str()}}));
    EXPECT_EQ(second.WaitForExit(kExitTimeoutSeconds), 1) << second.Output();
    EXPECT_NE(second.Output().find("another copy of the game is running"), std::string::npos) << second.Output();
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(said); }, kExitTimeoutSeconds));
    EXPECT_NE(ReadFile(said).find("Quorvel est d\u00e9j\u00e0 ouvert."), std::string::npos) << ReadFile(said);
    EXPECT_TRUE(game.IsRunning());

    // Killed, the first copy leaves the lock to the next.
    ASSERT_EQ(kill(game.Pid(), SIGKILL), 0);
    EXPECT_EQ(game.WaitForExit(kExitTimeoutSeconds), 128 + SIGKILL);
    std::string const reportPath = report.Path();
    report.Reset(reportPath);
    ChildProcess third;
    TestWindow view;
    ASSERT_TRUE(Start(third, view, "fr_FR.UTF-8")) << third.Output();
    ASSERT_TRUE(report.WaitFor("mode push")) << report.Tail() << third.Output();
    ASSERT_TRUE(view.Key("alt+F4"));
    EXPECT_EQ(third.WaitForExit(kExitTimeoutSeconds), 0) << third.Output();
}

TEST_F(QuorvelProgramTest, ACommandLineItDoesNotTakeIsRefusedBeforeAWindowOpens)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::vector<char const*> said;
    } const cases[] = {
        {{"-w", "1", "-h", "1"}, 2, {"-w wants a whole number from 1024 to 16384, not \"1\""}},
        // Larger than an int: not wrapped round to 1.
        {{"-w", "4294967297", "-h", "768"}, 2, {"not \"4294967297\""}},
        {{"-w", "-100", "-h", "50"}, 2, {"not \"-100\""}},
        {{"--width", "1024", "--height", "767"}, 2, {"--height wants a whole number from 768"}},
        {{"-w", "100000"}, 2, {"not \"100000\""}},
        {{"-w", "1280px"}, 2, {"not \"1280px\""}},
        {{"-w"}, 2, {"-w wants a whole number"}},
        {{"-aa", "1000"}, 2, {"-aa wants a whole number from 0 to 32"}},
        {{"-aa", "3"}, 2, {"-aa wants 0 (none), 2, 4, 8, 16 or 32 samples, not \"3\""}},
        {{"--windowed"}, 2, {"unknown option \"--windowed\""}},
        {{"-w", "1", "--help"}, 0, {"--width", "--height", "--fullscreen", "--no-vsync", "--no-shaders", "-aa"}},
    };
    for (Case const& c : cases) {
        std::vector<std::string> command = c.arguments;
        command.insert(command.begin(), ProgramPath("quorvel"));
        std::string label;
        for (std::string const& argument : c.arguments)
            label += argument + " ";
        ChildProcess run;
        ASSERT_TRUE(run.Start(command, {{"SDL_AUDIODRIVER", "dummy"}, {"XDG_DATA_HOME", dataHome.c_str()}})) << label;
        EXPECT_EQ(run.WaitForExit(kExitTimeoutSeconds), c.status) << label << "\n" << run.Output();
        for (char const* part : c.said)
            EXPECT_NE(run.Output().find(part), std::string::npos) << label << "\n" << run.Output();
        // Nothing was started: not even the user's folder was made.
        EXPECT_FALSE(std::filesystem::exists(dataHome / "Quorvel")) << label;
    }
}

} // namespace
