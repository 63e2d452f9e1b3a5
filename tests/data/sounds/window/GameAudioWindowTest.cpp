// The game's sound as a player hears it: SDL's disk audio driver records the
// real program's mix through the splash and the main menu, and the recording
// holds the title tune from its first note, and the menu's click on top of
// it when a button is pressed, each at the volume the player's settings give;
// a new language chosen in the settings starts the tune again on the way back.
#include "tests/harness/ChildProcess.h"
#include "tests/harness/ExternalTool.h"
#include "tests/harness/GameReport.h"
#include "tests/harness/Image.h"
#include "tests/harness/TestWindow.h"
#include "tests/support/MainMenuSpots.h"
#include "tests/support/PageSteps.h"
#include "tests/support/RecordedSound.h"

#include "norv/vfs/Vfs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using namespace NorvTest;
using namespace SoundTest;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kWaitSeconds = 30.0;
// How far (in frames) a sound is looked for around where it seems to start.
constexpr long kSearch = 4096;
// A recorded sample this far from what was expected is a change.
constexpr double kChanged = 2000;
// The settings' panel, at a spot left of its buttons.
constexpr int kPanelX = MainMenuSpots::kButtonX - 300;
constexpr int kPanelY = 500;
constexpr NorvTest::Rgb kPanel = {0xff, 0xfa, 0xf0};
constexpr int kPanelTolerance = 6;
// Half a second into the tune the way back's short sound is over.
constexpr long kPastBackSound = 44100 / 2;
// The player's settings: music at half volume, which the game plays an
// eighth as loud (three bits quieter), and effects at full volume.
constexpr char const* kSettings = R"(<?xml version="1.0" encoding="utf-8"?>
<registry>
	<node name="/qrvl/settings">
		<key name="MusicVolume" type="int">50</key>
		<key name="SfxVolume" type="int">100</key>
	</node>
</registry>
)";
constexpr double kMusicGain = 1.0 / 8;
constexpr std::uintmax_t kSecondBytes = kRecordedBytesPerSecond;
constexpr double kEffectsGain = 1.0;
constexpr double kGainTolerance = 0.02;

class GameAudioWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        dataHome = OutputPath("quorvel-sound-data-home");
        recording = OutputPath("quorvel-sound.raw");
        report.Reset(OutputPath("quorvel-sound-report.txt"));
        std::filesystem::remove_all(dataHome);
        std::filesystem::create_directories(dataHome + "/Quorvel");
        std::ofstream(dataHome + "/Quorvel/registry.xml") << kSettings;
        std::filesystem::remove(recording);
        Norv::Vfs::Initialize();
        ASSERT_TRUE(Norv::MountPak(QUORVEL_RESOURCES_DIR "/sound.pak", "", 0));
    }
    void TearDown() override { Norv::Vfs::Shutdown(); }

    bool WaitForShot(std::string const& name, std::function<bool(Image const&)> const& check)
    {
        std::string const path = OutputPath(name);
        Image shot;
        return WaitUntil([&] { return window.Screenshot(path) && shot.Load(path) && check(shot); }, kWaitSeconds);
    }

    // The game started with its sound recorded, past the splash to the
    // main menu.
    void StartToMainMenu()
    {
        ASSERT_TRUE(game.Start({ProgramPath("quorvel"), "-w", std::to_string(kWidth), "-h", std::to_string(kHeight)},
                               {{"SDL_AUDIODRIVER", "disk"},
                                {"SDL_DISKAUDIOFILE", recording.c_str()},
                                {"SDL_DISKAUDIODELAY", kDiskDelayMs},
                                {"XDG_DATA_HOME", dataHome.c_str()},
                                {"QUORVEL_TEST_REPORT", report.Path().c_str()}}));
        ASSERT_TRUE(window.Find("^Quorvel$", game.Pid()) && window.WaitForSize(kWidth, kHeight)) << game.Output();
        ASSERT_TRUE(window.Click(kWidth / 2, kHeight / 2));
        ASSERT_TRUE(window.Click(kWidth / 2, kHeight / 2));
        ASSERT_TRUE(WaitForShot("quorvel-sound-main.png", MainMenuSpots::Shown)) << game.Output();
    }

    // Waits until that much more sound has been recorded.
    bool recordFor(std::uintmax_t bytes) const
    {
        std::uintmax_t const until = RecordedBytes() + bytes;
        return WaitUntil([&] { return RecordedBytes() >= until; }, kWaitSeconds);
    }

    std::uintmax_t RecordedBytes() const
    {
        std::error_code error;
        std::uintmax_t const size = std::filesystem::file_size(recording, error);
        return error ? 0 : size;
    }

    // Presses the control the game reports by that name.
    bool Press(std::string const& name) { return PageSteps::Press(window, report, name); }

    std::string dataHome;
    std::string recording;
    ChildProcess game;
    // Where the game reports its pages' controls, for the presses.
    GameReport report;
    TestWindow window;
};

TEST_F(GameAudioWindowTest, TheMainMenuPlaysTheThemeAndClicksOnAButtonAtTheSettingsVolumes)
{
    Signal const theme = DecodeSound("theme_music.ogg");
    Signal const click = DecodeSound("fe_select.wav");
    ASSERT_FALSE(theme.empty() || click.empty());

    ASSERT_NO_FATAL_FAILURE(StartToMainMenu());

    // Two seconds of the tune alone, the click, and the tune going on.
    ASSERT_TRUE(recordFor(2 * kSecondBytes)) << "the disk driver records nothing";
    long const clickedAfter = static_cast<long>(RecordedBytes() / 4);
    ASSERT_TRUE(Press("HelpButton")) << report.Tail();
    ASSERT_TRUE(recordFor(2 * kSecondBytes));
    game.Stop();

    Signal const recorded = ReadRecording(recording);
    long const firstSound = FirstLouderThan(recorded, 0, kSilence);
    ASSERT_GE(firstSound, 0) << "the recording is silent";
    // The tune starts where the recording first makes a sound (its first
    // samples are near silence, so look round about).
    Match const tune = FindSound(recorded, theme, firstSound, kSearch);
    EXPECT_GT(tune.correlation, kFound) << "no title tune in the recording";
    ASSERT_GE(tune.at, 0);

    double const gain = GainAt(recorded, tune.at, theme);
    EXPECT_NEAR(gain, kMusicGain, kGainTolerance) << "the music volume setting is not applied";

    // Take the tune away at its recorded volume; what stays is the click.
    Signal rest(recorded.size(), 0.0);
    for (long i = tune.at; i < static_cast<long>(recorded.size()); ++i)
        rest[i] = recorded[i] - gain * theme[(i - tune.at) % static_cast<long>(theme.size())];
    long const clickStart = FirstLouderThan(rest, clickedAfter, 2000);
    ASSERT_GE(clickStart, 0) << "nothing but the tune after the button was pressed";
    Match const clicked = FindSound(rest, click, clickStart, kSearch);
    EXPECT_GT(clicked.correlation, kFound) << "no menu click in the recording";
    EXPECT_NEAR(GainAt(rest, clicked.at, click), kEffectsGain, kGainTolerance) << "the effects volume is not applied";
}

// A new language in the settings starts the main menu again on the way
// back, and with it the title tune from its beginning.
TEST_F(GameAudioWindowTest, ANewLanguageStartsTheThemeAgainOnTheWayBack)
{
    Signal const theme = DecodeSound("theme_music.ogg");
    ASSERT_FALSE(theme.empty());
    ASSERT_NO_FATAL_FAILURE(StartToMainMenu());
    ASSERT_TRUE(recordFor(kSecondBytes)) << "the disk driver records nothing";

    // The settings, once they stand still; the language button's label
    // changes when it is pressed.
    ASSERT_TRUE(PageSteps::PressFor(window, report, "SettingsButton", PageSteps::Push(PageSteps::kSettingsPage)))
        << report.Tail();
    Image settled;
    bool seen = false;
    ASSERT_TRUE(WaitForShot("quorvel-sound-settings.png", [&](Image const& shot) {
        bool const still = seen && shot.RegionIs(kPanelX, kPanelY, 4, 4, kPanel, kPanelTolerance) &&
                           shot.Matches(settled, 0);
        settled = shot;
        seen = true;
        return still;
    })) << game.Output();
    ASSERT_TRUE(Press("LanguageButton")) << report.Tail();
    ASSERT_TRUE(WaitForShot("quorvel-sound-language.png", [&](Image const& shot) {
        return !shot.Matches(settled, 0);
    })) << game.Output();
    long const backAt = static_cast<long>(RecordedBytes() / 4);
    ASSERT_TRUE(window.Key("Escape"));
    ASSERT_TRUE(WaitForShot("quorvel-sound-back.png", MainMenuSpots::Shown)) << game.Output();
    ASSERT_TRUE(recordFor(2 * kSecondBytes));
    game.Stop();

    Signal const recorded = ReadRecording(recording);
    Match const tune = FindSound(recorded, theme, FirstLouderThan(recorded, 0, kSilence), kSearch);
    ASSERT_GT(tune.correlation, kFound) << "no title tune in the recording";
    double const gain = GainAt(recorded, tune.at, theme);
    // Where the first tune would have gone on, what differs from it is the
    // way back: its sound and the tune played again.
    Signal rest(recorded.size(), 0.0);
    for (long i = tune.at; i < static_cast<long>(recorded.size()); ++i)
        rest[i] = recorded[i] - gain * theme[(i - tune.at) % static_cast<long>(theme.size())];
    long const back = FirstLouderThan(rest, backAt, kChanged);
    ASSERT_GE(back, 0) << "nothing changed on the way back";
    // Past the way back's own sound, the tune plays as from its start at
    // that moment.
    Signal const later(theme.begin() + kPastBackSound, theme.end());
    Match const again = FindSound(recorded, later, back + kPastBackSound, kSearch);
    EXPECT_GT(again.correlation, kFound) << "the tune did not start again";
}

} // namespace
