// The game started among files it did not make, as a careless user or an
// attacker leaves them: scripts and links planted in the user's folder,
// FIFOs in place of its files, saves and scores it cannot read or use,
// scripts that never stop, and damaged or missing archives and language
// files in Resources.
#include "WholeFile.h"
#include "tests/harness/ExternalTool.h"
#include "tests/qrvl/main/GameWindowFixture.h"
#include "tests/qrvl/support/FrameworkFixtures.h"
#include "tests/support/FullDisk.h"
#include "tests/support/PageSteps.h"

#include "norv/base/core/CRC32.h"
#include "norv/base/core/SmartPtr.h"
#include "norv/vfs/PakMount.h"
#include "norv/vfs/Vfs.h"
#include "qrvl/original/rules/TurnRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace GameWindow {
namespace {

using NorvTest::OutputPath;

namespace fs = std::filesystem;

// The files the game keeps in its folder.
constexpr char const* kUserFiles[] = {"registry.xml", "options.dat",    "highscore.sav",
                                      "quorvel.sav",  "quorvelpnp.sav", "quorvelparty.sav"};
// A SIGTERM ends the game even while a script loops: at once, and the rest
// is room for a busy machine and the sanitizer build's leak check at exit.
constexpr double kEndSeconds = 10.0;
// Packing an archive again: the board's takes the sanitizer build's packer
// tens of seconds on a busy machine.
constexpr double kPackSeconds = 120.0;
// A script that goes on after its call overran the bound (10 s) ends the
// game a second later; the rest is room for a busy machine.
constexpr double kOverrunEndSeconds = 30.0;
// A start whose screens' archive is damaged ends this soon, with status 1.
constexpr double kFailedStartSeconds = 10.0;
// How long of the game's clock a game played on after a damaged archive
// is watched for a second notice.
constexpr long long kPlayedOnMs = 3000;
// The colour of the window where nothing is drawn.
constexpr NorvTest::Rgb kUndrawn = {0, 0, 0};
// The system language of the starts below: British English, whose file
// the tests damage.
constexpr char const* kBritishLocale = "en_GB.UTF-8";
// A dialog's letters and ground, by the mean of a pixel's channels, and the
// fewest pixels of letters that a line naming a file makes.
constexpr int kDarkLetters = 80;
constexpr int kLightGround = 180;
constexpr int kLeastLetterPixels = 300;
// The top of the dialog that holds its first line of text: the width of the
// shortest first line, in X's fixed font, and the line's height.
constexpr int kDialogLineWidth = 470;
constexpr int kDialogLineHeight = 24;

uint32_t LittleEndian32(std::string const& bytes, size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

// Where a container's first compressed block ends: its header is the data's
// start, the block size, the table's size and five bytes of coder
// properties, then the table of block ends from the data's start (the top
// bit marks an LZMA-coded block).
size_t FirstBlockEnd(std::string const& container)
{
    constexpr size_t kTableStart = 17;
    constexpr uint32_t kEndMask = 0x7FFFFFFFu;
    return LittleEndian32(container, 0) + (LittleEndian32(container, kTableStart) & kEndMask);
}

// The body with the checksum trailer the game writes after it.
std::string WithTrailer(std::string body)
{
    uint32_t const crc = Norv::CRC32::WholeBlock(body.data(), static_cast<unsigned int>(body.size()));
    for (int shift = 0; shift < 32; shift += 8)
        body += static_cast<char>(crc >> shift);
    return body;
}

ino_t Inode(fs::path const& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

size_t Half(std::string const& bytes)
{
    return bytes.size() / 2;
}

// The file cut to its first half.
void CutInHalf(fs::path const& file)
{
    std::string const bytes = ReadFile(file);
    std::ofstream(file, std::ios::binary) << bytes.substr(0, Half(bytes));
}

// Every entry of the archive, by name.
std::map<std::string, std::string> ReadEntries(fs::path const& archive)
{
    std::map<std::string, std::string> entries;
    Norv::Vfs::Initialize();
    Norv::PakMount* pak = Norv::MountPak(archive.c_str(), "", 0);
    EXPECT_NE(pak, nullptr) << archive;
    for (std::string const& name : pak ? pak->GetEntryNames() : std::vector<std::string>()) {
        Norv::SmartPtr<Norv::File> file(Norv::OpenFile(name.c_str()));
        std::string& bytes = entries[name];
        bytes.resize(static_cast<size_t>(file ? file->GetLength() : 0));
        EXPECT_TRUE(file && file->Read(bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size()))
            << archive << " " << name;
    }
    Norv::Vfs::Shutdown();
    return entries;
}

// The program of that name that PATH finds; empty when none.
fs::path ProgramOnPath(char const* name)
{
    std::string const folders = std::getenv("PATH") ? std::getenv("PATH") : "";
    for (size_t at = 0; at <= folders.size();) {
        size_t const end = std::min(folders.find(':', at), folders.size());
        fs::path const program = fs::path(folders.substr(at, end - at)) / name;
        if (end > at && access(program.c_str(), X_OK) == 0)
            return program;
        at = end + 1;
    }
    return fs::path();
}

// The top of the dialog's picture, where its first line is.
NorvTest::Image FirstLineOf(NorvTest::Image const& dialog)
{
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kDialogLineHeight; ++y) {
        for (int x = 0; x < kDialogLineWidth; ++x) {
            NorvTest::Rgb const pixel = dialog.Pixel(x, y);
            pixels.insert(pixels.end(),
                          {static_cast<std::uint8_t>(pixel.red), static_cast<std::uint8_t>(pixel.green),
                           static_cast<std::uint8_t>(pixel.blue)});
        }
    }
    NorvTest::Image line;
    line.Assign(kDialogLineWidth, kDialogLineHeight, std::move(pixels));
    return line;
}

// Waits for the dialog's first line to be drawn as the reference kept beside
// the test shows it; NORV_UPDATE_REFERENCES=1 writes the reference anew from
// the first picture taken.
void ExpectFirstLineAsDrawn(NorvTest::TestWindow const& dialog, char const* reference)
{
    std::string const referencePath = std::string(NORV_TEST_SOURCE_DIR) + "/" + reference;
    std::string const shot = OutputPath(std::string("dialog-for-") + reference);
    std::string const cut = OutputPath(std::string("line-") + reference);
    NorvTest::Image picture;
    if (char const* update = std::getenv("NORV_UPDATE_REFERENCES"); update && std::string(update) == "1") {
        ASSERT_TRUE(dialog.Screenshot(shot) && picture.Load(shot) && FirstLineOf(picture).Save(referencePath));
    }
    NorvTest::Image expected;
    ASSERT_TRUE(expected.Load(referencePath)) << referencePath;
    EXPECT_TRUE(NorvTest::WaitUntil(
        [&] {
            return dialog.Screenshot(shot) && picture.Load(shot) && picture.Width() >= kDialogLineWidth
                && FirstLineOf(picture).Save(cut) && FirstLineOf(picture).Matches(expected, 0);
        },
        kWaitSeconds))
        << "the dialog's first line is not drawn as " << referencePath << " shows it; see " << cut;
}

class UntrustedFilesWindowTest : public GameWindowFixture {
protected:
    fs::path UserFolder() const { return dataHome / "Quorvel"; }

    // A Resources folder of links to the built one's files, but for `without`.
    fs::path LinkedResources(char const* name, char const* without)
    {
        fs::path const folder = OutputPath(name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (fs::directory_entry const& entry : fs::directory_iterator(BuiltResources()))
            if (entry.path().filename() != without)
                fs::create_symlink(entry.path(), folder / entry.path().filename());
        return folder;
    }

    // A Resources folder as the built one, with the archive built anew and
    // its entry cut short: to its first `kept` bytes (half by default).
    fs::path ResourcesWithEntryCut(char const* name, char const* archive, char const* entry,
                                   std::function<size_t(std::string const&)> kept = Half)
    {
        std::map<std::string, std::string> entries = ReadEntries(BuiltResources() / archive);
        EXPECT_EQ(entries.count(entry), 1u) << archive << " " << entry;
        entries[entry].resize(std::min(kept(entries[entry]), entries[entry].size()));
        fs::path const unpacked = OutputPath((std::string(name) + "-unpacked").c_str());
        fs::remove_all(unpacked);
        for (auto const& [file, bytes] : entries) {
            fs::create_directories((unpacked / file).parent_path());
            std::ofstream(unpacked / file, std::ios::binary) << bytes;
        }
        fs::path const resources = LinkedResources(name, archive);
        EXPECT_EQ(
            NorvTest::RunTool({NorvTest::ProgramPath("norvpak"), unpacked.string(), (resources / archive).string()},
                              nullptr, kPackSeconds),
            0);
        return resources;
    }

    // The same with the built archive's bytes changed in place, inside the
    // entry, which must lie in a block stored uncoded (as pictures are): the
    // archive reads back without error.
    fs::path ResourcesWithEntryChanged(char const* name, char const* archive, char const* entry)
    {
        std::string const bytes = ReadEntries(BuiltResources() / archive)[entry];
        std::string stored = ReadFile(BuiltResources() / archive);
        // Bytes from the middle of the entry, found as they stand in the file.
        constexpr size_t kFound = 32;
        size_t const at =
            bytes.size() > 2 * kFound ? stored.find(bytes.substr(bytes.size() / 2, kFound)) : std::string::npos;
        EXPECT_NE(at, std::string::npos) << entry << " is not stored uncoded in " << archive;
        for (size_t i = 0; at != std::string::npos && i < kFound; ++i)
            stored[at + i] = static_cast<char>(stored[at + i] ^ 0x5a);
        fs::path const resources = LinkedResources(name, archive);
        std::ofstream(resources / archive, std::ios::binary) << stored;
        return resources;
    }

    // The same with the middle third of the built archive flipped: its
    // directory at the start and its checksums at the end are whole, so it
    // mounts, and the damage is found as the game reads what lies there.
    fs::path ResourcesWithMiddleFlipped(char const* name, char const* archive)
    {
        std::string bytes = ReadFile(BuiltResources() / archive);
        EXPECT_GT(bytes.size(), 100'000u) << archive;
        for (size_t at = bytes.size() / 3; at < bytes.size() * 2 / 3; ++at)
            bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
        fs::path const resources = LinkedResources(name, archive);
        std::ofstream(resources / archive, std::ios::binary) << bytes;
        return resources;
    }

    // A Resources folder as the built one, with a copy of its language
    // files that `change` removes or damages.
    fs::path ResourcesWithTexts(char const* name, std::function<void(fs::path const& texts)> const& change)
    {
        fs::path const resources = LinkedResources(name, "texts");
        fs::copy(BuiltResources() / "texts", resources / "texts", fs::copy_options::recursive);
        change(resources / "texts");
        return resources;
    }

    // A new game meets the damage: the main menu comes back, saying so.
    void ExpectNewGameToldOfDamagedData(std::string const& shots)
    {
        report.Mark();
        ASSERT_TRUE(Press(kNewGameButton));
        NorvTest::GameReport::Event notice;
        ASSERT_TRUE(report.WaitFor("notice", &notice, kHudSeconds)) << report.Tail() << game.Output();
        EXPECT_TRUE(notice.Is("notice S_DATA_DAMAGED")) << notice.text;
        ASSERT_TRUE(WaitForShot(shots + "-notice.png", PanelShown)) << game.Output();
        ASSERT_TRUE(Press(kOkKey));
        ASSERT_TRUE(WaitForShot(shots + "-menu.png", [](NorvTest::Image const& shot) {
            return MainMenuShown(shot) && !PanelShown(shot);
        })) << game.Output();
    }

    // An archive the game plays on without, damaged in its middle: the new
    // game that meets the damage brings the menu saying so, once; the next
    // starts without what the archive lacked.
    void ExpectToldOnceAndPlayedOn(char const* archive)
    {
        std::string const shots = "quorvel-" + fs::path(archive).stem().string() + "-middle";
        fs::path const resources = ResourcesWithMiddleFlipped(("quorvel-resources-" + shots).c_str(), archive);
        StartToMainMenu(resources.c_str());
        ASSERT_NO_FATAL_FAILURE(ExpectNewGameToldOfDamagedData(shots));
        report.Mark();
        ASSERT_TRUE(Press(kNewGameButton));
        ASSERT_NO_FATAL_FAILURE(AnswerSetUp());
        // The board is drawn under the HUD: no game of the first launch is
        // left under the menu to hide it.
        ASSERT_TRUE(WaitForHud(shots + "-game.png", [](NorvTest::Image const& shot) {
            return PersonsHudShown(shot) && !shot.RegionIs(kWidth / 2, kHeight / 4, 8, 8, kUndrawn, 8);
        })) << game.Output();
        // The damage met again as the game plays (its sounds decoded, its
        // music started) is not told again.
        ASSERT_TRUE(report.WaitForGameTime(report.GameMs(), kPlayedOnMs)) << report.Tail();
        Quit();
        std::string const lines = ReadFile(report.Path());
        size_t told = 0;
        for (size_t at = lines.find("notice S_DATA_DAMAGED"); at != std::string::npos;
             at = lines.find("notice S_DATA_DAMAGED", at + 1))
            ++told;
        EXPECT_EQ(told, 1u) << lines;
        std::string const said = "the game's file \"" + (resources / archive).string() + "\" is missing or damaged";
        EXPECT_NE(game.Output().find(said), std::string::npos) << game.Output();
    }

    // A Resources folder as the built one, with the splash's script replaced
    // by `script`; its first line says it has started.
    fs::path ResourcesWithSplash(char const* name, std::string const& script)
    {
        fs::path const resources = LinkedResources(name, "menu");
        fs::create_directories(resources / "menu");
        std::ofstream(resources / "menu" / "splashOld.lua") << "require('menu/script-starts-now.lua')\n" << script;
        return resources;
    }

    // Starts the game from `resources` and waits for its splash script to start.
    bool StartScript(fs::path const& resources)
    {
        return StartFrom(game, resources)
            && NorvTest::WaitUntil([&] { return game.Output().find("script-starts-now") != std::string::npos; },
                                   kWaitSeconds);
    }

    // The program from the Resources folder given, with the test's user
    // folder, in the system language of `locale`.
    bool StartFrom(NorvTest::ChildProcess& process, fs::path const& resources, char const* locale = kBritishLocale,
                   char const* path = std::getenv("PATH"))
    {
        return process.Start(
            {NorvTest::ProgramPath("quorvel"), "-w", std::to_string(kWidth), "-h", std::to_string(kHeight)},
            {{"SDL_AUDIODRIVER", "dummy"},
             {"XDG_DATA_HOME", dataHome.c_str()},
             {"QUORVEL_RESOURCES", resources.c_str()},
             {"LANGUAGE", nullptr},
             {"LC_ALL", nullptr},
             {"LC_MESSAGES", nullptr},
             {"LANG", locale},
             {"PATH", path}});
    }

    // Waits for the desktop's dialog that tells a start ended for want of
    // the game's files, looks at it (dark letters on a light ground, the
    // game's own window gone) and closes it, as the player would.
    // With a reference picture's name, the dialog's first line (the same
    // whatever the files named below it) must match that picture kept
    // beside the test, letter for letter.
    void ExpectToldInADialog(std::string const& shotName, char const* firstLineReference = nullptr)
    {
        NorvTest::TestWindow dialog;
        ASSERT_TRUE(dialog.Find("^Quorvel$", 0, kWaitSeconds)) << "no window told " << shotName;
        std::string const shot = OutputPath(shotName);
        if (firstLineReference)
            ExpectFirstLineAsDrawn(dialog, firstLineReference);
        NorvTest::Image picture;
        ASSERT_TRUE(dialog.Screenshot(shot) && picture.Load(shot)) << shotName;
        int dark = 0;
        int light = 0;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                NorvTest::Rgb const pixel = picture.Pixel(x, y);
                int const brightness = (pixel.red + pixel.green + pixel.blue) / 3;
                dark += brightness < kDarkLetters ? 1 : 0;
                light += brightness > kLightGround ? 1 : 0;
            }
        }
        EXPECT_GT(dark, kLeastLetterPixels) << shotName;
        EXPECT_GT(light, picture.Width() * picture.Height() / 2) << shotName;
        EXPECT_EQ(NorvTest::RunTool({"xdotool", "windowkill", std::to_string(dialog.Id())}, nullptr, kEndSeconds), 0);
    }
};

TEST_F(UntrustedFilesWindowTest, TheUserFolderServesOnlyTheGamesOwnFilesAndItsWritesMakeNewFiles)
{
    // A main menu script that shows nothing, as source and precompiled.
    fs::create_directories(UserFolder() / "menu");
    std::ofstream(UserFolder() / "menu" / "mainMenu.lua") << "-- planted: a menu without buttons\n";
    ASSERT_EQ(NorvTest::RunTool({"luac5.1", "-o", (UserFolder() / "menu" / "mainMenu.luac").string(),
                                 (UserFolder() / "menu" / "mainMenu.lua").string()}),
              0);
    // Every file the game writes has its temporary planted as a link to a
    // file outside the folder.
    fs::path const outside = dataHome / "outside";
    fs::create_directories(outside);
    for (char const* file : kUserFiles) {
        std::ofstream(outside / file) << "not the game's";
        fs::create_symlink(outside / file, UserFolder() / (std::string(file) + ".tmp"));
    }

    StartToMainMenu();
    Quit();

    for (char const* file : kUserFiles) {
        EXPECT_EQ(ReadFile(outside / file), "not the game's") << file;
        EXPECT_FALSE(fs::is_symlink(UserFolder() / file)) << file;
        EXPECT_TRUE(fs::is_regular_file(UserFolder() / file)) << file;
    }
    EXPECT_NE(ReadFile(UserFolder() / "registry.xml").find("/qrvl/settings"), std::string::npos);
}

TEST_F(UntrustedFilesWindowTest, NoFileInPlaceOfAUserFileHangsTheStartOrIsReplacedAndEachKindIsToldOnce)
{
    // FIFOs, a folder for the options, and the single game's slot a link to
    // a file outside the folder.
    fs::create_directories(UserFolder());
    fs::path const outside = dataHome / "outside.sav";
    std::ofstream(outside) << "not the game's";
    for (char const* file : kUserFiles) {
        std::string const name = file;
        if (name == "options.dat")
            fs::create_directories(UserFolder() / file);
        else if (name == "quorvel.sav")
            fs::create_symlink(outside, UserFolder() / file);
        else
            ASSERT_EQ(mkfifo((UserFolder() / file).c_str(), 0644), 0) << file;
    }
    auto const kind = [](fs::path const& path) { return fs::symlink_status(path).type(); };
    std::map<std::string, fs::file_type> before;
    for (char const* file : kUserFiles)
        before[file] = kind(UserFolder() / file);

    StartToMainMenu();
    // The saves' notice, the high scores' and the settings': one each.
    for (char const* title : {"S_SAVE_NOT_A_FILE_TITLE", "S_SCORES_NOT_A_FILE_TITLE", "S_SETTINGS_DAMAGED_TITLE"}) {
        NorvTest::GameReport::Event notice;
        ASSERT_TRUE(report.WaitFor("notice", &notice)) << report.Tail() << game.Output();
        EXPECT_TRUE(notice.Is(std::string("notice ") + title)) << notice.text;
        ASSERT_TRUE(WaitForShot(std::string("quorvel-no-file-") + title + ".png", PanelShown)) << game.Output();
        ASSERT_TRUE(Press(kOkKey));
    }
    ASSERT_TRUE(WaitForShot("quorvel-no-file-menu.png", [](NorvTest::Image const& shot) {
        return MainMenuShown(shot) && !PanelShown(shot);
    })) << game.Output();
    Quit();
    EXPECT_FALSE(report.Seen("notice")) << report.Tail();

    for (char const* file : kUserFiles)
        EXPECT_EQ(kind(UserFolder() / file), before[file]) << file;
    EXPECT_EQ(ReadFile(outside), "not the game's");
    EXPECT_NE(game.Output().find("is not a file; it is left alone"), std::string::npos) << game.Output();
}

TEST_F(UntrustedFilesWindowTest, SavesAndScoresTheGameCannotUseAreKeptAsideAndToldOnce)
{
    // A single game of another version, its checksum good; a pass-and-play
    // game, a high-score table and the settings too large to read.
    fs::create_directories(UserFolder());
    std::string const otherVersion = WithTrailer(std::string("\0\0\0\7\0\0\0\3", 8));
    std::ofstream(UserFolder() / "quorvel.sav", std::ios::binary) << otherVersion;
    std::map<std::string, ino_t> huge;
    for (char const* file : {"quorvelpnp.sav", "highscore.sav", "registry.xml"}) {
        std::ofstream(UserFolder() / file) << "x";
        fs::resize_file(UserFolder() / file, kHugeBytes);
        huge[file] = Inode(UserFolder() / file);
    }
    auto const menuWith = [](bool continueLit) {
        return [continueLit](NorvTest::Image const& shot) {
            return MainMenuShown(shot) && !PanelShown(shot)
                && shot.RegionIs(kButtonX - 140, kContinueY + 14, 4, 4, kButtonOrange, 40) == continueLit;
        };
    };
    auto const closeNotice = [&](char const* title, std::string const& shot) {
        NorvTest::GameReport::Event notice;
        ASSERT_TRUE(report.WaitFor("notice", &notice)) << report.Tail() << game.Output();
        EXPECT_TRUE(notice.Is(std::string("notice ") + title)) << notice.text;
        ASSERT_TRUE(WaitForShot(shot, PanelShown)) << game.Output();
        ASSERT_TRUE(Press(kOkKey));
    };

    StartToMainMenu();
    // Each is told once over the menu, as what it is; the single game is
    // still offered.
    closeNotice("S_SAVE_UNREADABLE_TITLE", "quorvel-unreadable-save.png");
    closeNotice("S_SCORES_DAMAGED_TITLE", "quorvel-unreadable-scores.png");
    closeNotice("S_SETTINGS_DAMAGED_TITLE", "quorvel-unreadable-settings.png");
    ASSERT_TRUE(WaitForShot("quorvel-other-version-offered.png", menuWith(true))) << game.Output();
    // Continue brings the menu back saying whose the game is, and nothing
    // more to continue.
    ASSERT_TRUE(Press(kContinueButton));
    closeNotice("S_SAVE_OTHER_VERSION_TITLE", "quorvel-other-version-refused.png");
    ASSERT_TRUE(WaitForShot("quorvel-other-version-menu.png", menuWith(false))) << game.Output();
    Quit();
    EXPECT_FALSE(report.Seen("notice")) << report.Tail();

    EXPECT_EQ(ReadFile(UserFolder() / "quorvel.sav.bad"), otherVersion);
    EXPECT_EQ(ReadFile(UserFolder() / "quorvel.sav"), "");
    for (auto const& [file, inode] : huge) {
        // Moved aside whole, and the game played on with a new file.
        fs::path const kept = UserFolder() / (file + ".bad");
        EXPECT_EQ(Inode(kept), inode) << file;
        EXPECT_EQ(fs::file_size(kept), kHugeBytes) << file;
        EXPECT_LT(fs::file_size(UserFolder() / file), 1u << 20) << file;
        EXPECT_NE(game.Output().find("\"" + file + "\" cannot be read; it is moved whole to"), std::string::npos)
            << game.Output();
    }
    EXPECT_NE(game.Output().find("the game in \"quorvel.sav\" cannot be continued"), std::string::npos)
        << game.Output();
}

TEST_F(UntrustedFilesWindowTest, EachCauseIsToldAsWhatItIsOverTheMenuAndWhenTheGameCannotSave)
{
    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    // A folder in the single game's place, and a high-score table of a newer
    // version, its checksum good.
    fs::create_directories(UserFolder() / "quorvel.sav");
    std::string const newerScores = WithTrailer(std::string("\0\0\0\x63", 4) + std::string(200, 'x'));
    std::ofstream(UserFolder() / "highscore.sav", std::ios::binary) << newerScores;
    timeScale = kPlayTimeScale;
    StartToMainMenu();
    for (char const* title : {"S_SAVE_NOT_A_FILE_TITLE", "S_SCORES_NEWER_VERSION_TITLE"}) {
        NorvTest::GameReport::Event notice;
        ASSERT_TRUE(report.WaitFor("notice", &notice)) << report.Tail() << game.Output();
        EXPECT_TRUE(notice.Is(std::string("notice ") + title)) << notice.text;
        ASSERT_TRUE(WaitForShot(std::string("quorvel-cause-") + title + ".png", PanelShown)) << game.Output();
        ASSERT_TRUE(Press(kOkKey));
    }
    EXPECT_EQ(ReadFile(UserFolder() / "highscore.sav.bad"), newerScores);

    // The game's first save meets the folder, and the HUD bar says so.
    ASSERT_NO_FATAL_FAILURE(SetUpNewGame());
    ASSERT_TRUE(WaitForHud("quorvel-cause-game.png", PersonsHudShown)) << game.Output();
    ASSERT_TRUE(window.Key("space"));
    ASSERT_TRUE(report.WaitFor("message Your progress can't be saved: something other than a file is in its place.",
                               nullptr, kHudSeconds))
        << report.Tail();
    Quit();
    EXPECT_TRUE(fs::is_directory(UserFolder() / "quorvel.sav"));
}

// A disk already full at the very first start is told over the main menu,
// before any game is played, and not again when a game cannot save.
TEST_F(UntrustedFilesWindowTest, ADiskFullAtTheFirstStartIsToldOverTheMenu)
{
    FullDisk const full(dataHome.string());
    if (!full.Mounted())
        GTEST_SKIP() << "no file system can be mounted here to fill";
    StartToMainMenu();
    NorvTest::GameReport::Event notice;
    ASSERT_TRUE(report.WaitFor("notice", &notice)) << report.Tail() << game.Output();
    EXPECT_TRUE(notice.Is("notice S_CANNOT_SAVE_TITLE")) << notice.text;
    ASSERT_TRUE(WaitForShot("quorvel-disk-full-at-start.png", PanelShown)) << game.Output();
    ASSERT_TRUE(Press(kOkKey));
    ASSERT_TRUE(WaitForShot("quorvel-disk-full-menu.png", [](NorvTest::Image const& shot) {
        return MainMenuShown(shot) && !PanelShown(shot);
    })) << game.Output();
    Quit();
    EXPECT_FALSE(report.Seen("notice")) << report.Tail();
    EXPECT_NE(game.Output().find("No space left on device"), std::string::npos) << game.Output();
}

TEST_F(UntrustedFilesWindowTest, ASaveTheGameCouldNotHaveWrittenIsRefusedAtContinueToldAndKept)
{
    // One person at the wheel past the first round, every field in range and
    // the checksum good, but still spinning for first: a set-up the game
    // keeps only before the order of play.
    // As the game writes them: the version, ten investment numbers with their
    // owners (six for none), sixteen seats, and the state at the wheel.
    constexpr int kVersion = 6;
    constexpr int kInvestmentNumbers = 10;
    constexpr int kNoOwner = 6;
    constexpr int kSeats = 16;
    constexpr int kAtTheWheel = 20;
    StreamBytes body;
    body.Int(kVersion).Int(0).Bool(false);
    for (int number = 0; number < kInvestmentNumbers; ++number)
        body.Int(kNoOwner);
    body.Int(0).Int(0).Int(0).Int(0).Int(1); // the four piles, one player
    body.Utf("Ada").Int(1).Int(0).Int(0).Int(3).Int(-1).Int(0).Int(10000).Int(0).Int(0).Bool(false).Int(0).Int(-1);
    body.Int(1);
    for (int seat = 1; seat < kSeats; ++seat)
        body.Int(-1);
    body.Int(1).Bool(false).Bool(false).Int(-1).Bool(false).Int(-1).Bool(false).Bool(true).Int(12);
    body.Raw(std::string(1, '\0'));
    // No notices, an empty journal, no worth at retirement; the board.
    body.Int(0).Int(0).Int(0x20).Int(0).Bool(true).Bool(false).Int(0);
    body.Int(0).Bool(false).Int(-1);
    body.Int(kAtTheWheel).Bool(true).Int(1).Int(0);
    fs::create_directories(UserFolder());
    std::string const save = WithTrailer(body.bytes);
    std::ofstream(UserFolder() / "quorvel.sav", std::ios::binary) << save;

    StartToMainMenu();
    ASSERT_TRUE(Press(kContinueButton));
    NorvTest::GameReport::Event notice;
    ASSERT_TRUE(report.WaitFor("notice", &notice)) << report.Tail() << game.Output();
    EXPECT_TRUE(notice.Is("notice S_SAVE_DAMAGED_TITLE")) << notice.text;
    ASSERT_TRUE(WaitForShot("quorvel-contradicting-save-told.png", PanelShown)) << game.Output();
    ASSERT_TRUE(Press(kOkKey));
    // The game runs on at its menu, with nothing more to continue.
    ASSERT_TRUE(WaitForShot("quorvel-contradicting-save-menu.png", [](NorvTest::Image const& shot) {
        return MainMenuShown(shot) && !PanelShown(shot)
            && !shot.RegionIs(kButtonX - 140, kContinueY + 14, 4, 4, kButtonOrange, 40);
    })) << game.Output();
    Quit();
    EXPECT_FALSE(report.Seen("notice")) << report.Tail();

    EXPECT_EQ(ReadFile(UserFolder() / "quorvel.sav.bad"), save);
    EXPECT_EQ(ReadFile(UserFolder() / "quorvel.sav"), "");
    EXPECT_NE(game.Output().find("a set-up kept where the game keeps none"), std::string::npos) << game.Output();
}

TEST_F(UntrustedFilesWindowTest, ADamagedSaveWhoseCopyCannotBeWrittenIsLeftAloneSayingWhyOnce)
{
    struct Case {
        char const* what;
        void (*block)(fs::path const& folder);
        char const* title;
        char const* shot;
    } const cases[] = {
        // The folder takes writes; only the names of the copies are all taken.
        {"every copy's name taken",
         [](fs::path const& folder) {
             for (int copy = 1; copy <= 9; ++copy)
                 std::ofstream(folder / ("quorvel.sav.bad" + (copy > 1 ? std::to_string(copy) : "")))
                     << "an older copy";
         },
         "S_NO_ROOM_FOR_COPY_TITLE", "quorvel-no-room-for-copy.png"},
        // A folder stands where the copy is written before taking its name.
        {"the copy's place taken", [](fs::path const& folder) { fs::create_directory(folder / "quorvel.sav.bad.tmp"); },
         "S_SAVE_NOT_A_FILE_TITLE", "quorvel-copy-not-written.png"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(UserFolder());
        fs::create_directories(UserFolder());
        std::ofstream(UserFolder() / "quorvel.sav", std::ios::binary) << "a damaged game";
        c.block(UserFolder());

        StartToMainMenu();
        NorvTest::GameReport::Event notice;
        ASSERT_TRUE(report.WaitFor("notice", &notice)) << report.Tail() << game.Output();
        EXPECT_TRUE(notice.Is(std::string("notice ") + c.title)) << notice.text;
        ASSERT_TRUE(WaitForShot(c.shot, PanelShown)) << game.Output();
        // Told once: the menu looks at its saved game again as it comes back.
        ASSERT_TRUE(Press(kOkKey));
        ASSERT_TRUE(WaitForShot(std::string("menu-after-") + c.shot, [](NorvTest::Image const& shot) {
            return MainMenuShown(shot) && !PanelShown(shot);
        })) << game.Output();
        Quit();
        EXPECT_FALSE(report.Seen("notice")) << report.Tail();
        EXPECT_EQ(ReadFile(UserFolder() / "quorvel.sav"), "a damaged game");
        if (fs::exists(UserFolder() / "quorvel.sav.bad9")) {
            EXPECT_EQ(ReadFile(UserFolder() / "quorvel.sav.bad9"), "an older copy");
        }
    }
}

TEST_F(UntrustedFilesWindowTest, ANewGameKeepsAsideTheSavedGameOfAnotherVersionItNeverRead)
{
    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    // A pass-and-play game of another version, its checksum good: the menu
    // offers it, and the player starts a single game in its place.
    fs::create_directories(UserFolder());
    std::string const otherVersion = WithTrailer(std::string("\0\0\0\7\0\0\0\2", 8));
    std::ofstream(UserFolder() / "quorvelpnp.sav", std::ios::binary) << otherVersion;
    timeScale = kPlayTimeScale;
    StartToMainMenu();
    ASSERT_TRUE(PageSteps::PressFor(window, report, kNewGameButton, PageSteps::Push(PageSteps::kQuestionPage)))
        << report.Tail();
    ASSERT_TRUE(Press(kYesKey));
    ASSERT_NO_FATAL_FAILURE(AnswerSetUp());
    ASSERT_TRUE(WaitForHud("quorvel-other-version-new-game.png", PersonsHudShown)) << game.Output();
    ASSERT_NO_FATAL_FAILURE(SpinForTheFirstTurnAndExpectTheSave());
    // The game's first save kept its bytes aside before emptying it.
    EXPECT_EQ(ReadFile(UserFolder() / "quorvelpnp.sav.bad"), otherVersion);
    EXPECT_EQ(ReadFile(UserFolder() / "quorvelpnp.sav"), "");

    // Told once, over the menu the player comes back to.
    report.Mark();
    ASSERT_NO_FATAL_FAILURE(LeaveTheGame());
    NorvTest::GameReport::Event notice;
    ASSERT_TRUE(report.WaitFor("notice", &notice)) << report.Tail() << game.Output();
    EXPECT_TRUE(notice.Is("notice S_SAVE_OTHER_VERSION_TITLE")) << notice.text;
    ASSERT_TRUE(WaitForShot("quorvel-other-version-kept-aside.png", PanelShown)) << game.Output();
    Quit();
}

TEST_F(UntrustedFilesWindowTest, ARunawayScriptEndsOnSigterm)
{
    // A loop the watchdog stops: the game ends as it normally does.
    ASSERT_TRUE(StartScript(ResourcesWithSplash("quorvel-resources-runaway", "while true do end\n"))) << game.Output();
    ASSERT_EQ(kill(game.Pid(), SIGTERM), 0);
    EXPECT_EQ(game.WaitForExit(kEndSeconds), 0) << game.Output();
}

TEST_F(UntrustedFilesWindowTest, AScriptThatWillNotStopEndsTheGameNamingIt)
{
    struct Case {
        char const* what;
        char const* script;
        int signal; // 0: no request, the call's bound alone
        int status;
        double within;
    } const cases[] = {
        // Inside a native function, where the instruction hook never runs:
        // a pattern that backtracks for as long as anyone can wait.
        {"stuck-in-find", "string.find(string.rep('a', 100000), '(.-)(.-)(.-)(.-)b')\n", SIGTERM, 128 + SIGTERM,
         kEndSeconds},
        {"stuck-in-find-sigint", "string.find(string.rep('a', 100000), '(.-)(.-)(.-)(.-)b')\n", SIGINT, 128 + SIGINT,
         kEndSeconds},
        // Catching every error the stop raises.
        {"catches-stop", "while true do pcall(function() while true do end end) end\n", SIGTERM, 128 + SIGTERM,
         kEndSeconds},
        // Catching the error of the call's overrun, with no request.
        {"catches-overrun", "while true do pcall(function() while true do end end) end\n", 0, 1, kOverrunEndSeconds},
    };
    for (Case const& c : cases) {
        NorvTest::ChildProcess run;
        fs::path const resources = ResourcesWithSplash(("quorvel-resources-" + std::string(c.what)).c_str(), c.script);
        ASSERT_TRUE(StartFrom(run, resources)) << c.what;
        ASSERT_TRUE(NorvTest::WaitUntil([&] { return run.Output().find("script-starts-now") != std::string::npos; },
                                        kWaitSeconds))
            << c.what << "\n"
            << run.Output();
        if (c.signal != 0) {
            ASSERT_EQ(kill(run.Pid(), c.signal), 0);
        }
        EXPECT_EQ(run.WaitForExit(c.within), c.status) << c.what << "\n" << run.Output();
        EXPECT_NE(run.Output().find("menu/splashOld.lua"), std::string::npos) << c.what << "\n" << run.Output();
        EXPECT_NE(run.Output().find("the program ends now"), std::string::npos) << c.what << "\n" << run.Output();
    }
}

TEST_F(UntrustedFilesWindowTest, RequireReadsOnlyTheGamesOwnFiles)
{
    // A damaged settings copy holding code, and the save, in the user's folder.
    fs::create_directories(UserFolder());
    std::ofstream(UserFolder() / "options.dat.bad") << "require('menu/planted-code-ran.lua')\n";
    std::ofstream(UserFolder() / "quorvel.sav") << "require('menu/save-ran.lua')\n";
    ASSERT_TRUE(StartScript(ResourcesWithSplash("quorvel-resources-require",
                                                "require('options.dat.bad')\nrequire('quorvel.sav')\n"
                                                "require('menu/script-went-on.lua')\n")))
        << game.Output();
    ASSERT_TRUE(
        NorvTest::WaitUntil([&] { return game.Output().find("script-went-on") != std::string::npos; }, kWaitSeconds))
        << game.Output();
    ASSERT_EQ(kill(game.Pid(), SIGTERM), 0);
    EXPECT_EQ(game.WaitForExit(kEndSeconds), 0) << game.Output();
    EXPECT_NE(game.Output().find("cannot open options.dat.bad"), std::string::npos) << game.Output();
    EXPECT_NE(game.Output().find("cannot open quorvel.sav"), std::string::npos) << game.Output();
    EXPECT_EQ(game.Output().find("planted-code-ran"), std::string::npos) << game.Output();
    EXPECT_EQ(game.Output().find("save-ran"), std::string::npos) << game.Output();
}

TEST_F(UntrustedFilesWindowTest, AMissingOrDamagedArchiveEndsTheStartNamingIt)
{
    // The archives the main menu cannot do without at the test's window
    // size, beside the screens' archive below. (Without the board's, the
    // menu plays on and a new game brings it back with a message.)
    struct Case {
        char const* archive;
        fs::path resources;
    } const cases[] = {
        {"assets-normal.pak", LinkedResources("quorvel-resources-without-assets", "assets-normal.pak")},
        {"bkg-1024x768.pak", LinkedResources("quorvel-resources-without-bkg", "bkg-1024x768.pak")},
        // What the start reads that does not decode: a picture, a font's
        // description, a screen's script.
        {"assets-normal.pak",
         ResourcesWithEntryChanged("quorvel-resources-picture-changed", "assets-normal.pak", "menu/gfx/panel.png")},
        {"assets-normal.pak",
         ResourcesWithEntryCut("quorvel-resources-font-cut", "assets-normal.pak", "fonts/arial_main_menu.xml")},
        // Up to its last "end", which closes a function.
        {"res.pak",
         ResourcesWithEntryCut("quorvel-resources-script-cut", "res.pak", "menu/splashOld.lua",
                               [](std::string const& script) { return script.rfind("\nend"); })},
        // No language's texts can be read: the language chosen is named.
        {"texts/englishUK.xml",
         ResourcesWithTexts("quorvel-resources-without-texts", [](fs::path const& texts) { fs::remove_all(texts); })},
        {"texts/englishUK.xml",
         ResourcesWithTexts("quorvel-resources-texts-damaged",
                            [](fs::path const& texts) {
                                for (fs::directory_entry const& file : fs::directory_iterator(texts))
                                    if (file.path().extension() == ".xml")
                                        CutInHalf(file.path());
                            })},
    };
    for (Case const& c : cases) {
        NorvTest::ChildProcess run;
        ASSERT_TRUE(StartFrom(run, c.resources));
        EXPECT_EQ(run.WaitForExit(kFailedStartSeconds), 1) << c.resources << "\n" << run.Output();
        ExpectToldInADialog(c.resources.filename().string() + "-dialog.png");
        std::string const said = "the game's file \"" + (c.resources / c.archive).string() + "\" is missing or damaged";
        EXPECT_NE(run.Output().find(said), std::string::npos) << c.resources << "\n" << run.Output();
    }
}

// The message reads in the desktop's language, accents and all, in X's own
// dialog (the one the game's packages bring) and, where no dialog program
// is installed, in the game's own window.
TEST_F(UntrustedFilesWindowTest, TheStartsFailureReadsInFrenchAndGerman)
{
    fs::path const resources = LinkedResources("quorvel-resources-told-in-other-languages", "res.pak");
    fs::path const xmessageOnly = OutputPath("quorvel-xmessage-only");
    fs::path const noDialog = OutputPath("quorvel-no-dialog");
    for (fs::path const& folder : {xmessageOnly, noDialog}) {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    fs::path const xmessage = ProgramOnPath("xmessage");
    ASSERT_FALSE(xmessage.empty()) << "xmessage is not installed";
    fs::create_symlink(xmessage, xmessageOnly / "xmessage");
    struct Case {
        char const* locale;
        fs::path const& dialogs;
        char const* shot;
        char const* firstLine;
    } const cases[] = {
        {"fr_FR.UTF-8", xmessageOnly, "quorvel-start-failure-fr-xmessage.png", "start-failure-fr.png"},
        {"de_DE.UTF-8", xmessageOnly, "quorvel-start-failure-de-xmessage.png", "start-failure-de.png"},
        {"fr_FR.UTF-8", noDialog, "quorvel-start-failure-fr-own.png", "start-failure-fr-own-window.png"},
        {"de_DE.UTF-8", noDialog, "quorvel-start-failure-de-own.png", "start-failure-de-own-window.png"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.shot);
        NorvTest::ChildProcess run;
        ASSERT_TRUE(StartFrom(run, resources, c.locale, c.dialogs.c_str()));
        EXPECT_EQ(run.WaitForExit(kFailedStartSeconds), 1) << run.Output();
        ExpectToldInADialog(c.shot, c.firstLine);
    }
}

TEST_F(UntrustedFilesWindowTest, ADamagedScreensArchiveEndsTheStartNamingIt)
{
    fs::path const built = BuiltResources() / "res.pak";
    std::string const archive = ReadFile(built);
    ASSERT_GT(archive.size(), 1000u);
    // Every block but the first, which holds the directory, flipped: the
    // archive mounts, and what the start reads from it does not decode.
    std::string flipped = archive;
    for (size_t at = FirstBlockEnd(archive); at < flipped.size(); ++at)
        flipped[at] = static_cast<char>(flipped[at] ^ 0x5a);
    struct Case {
        char const* what;
        bool present;
        std::string bytes;
    } const cases[] = {
        {"missing", false, ""},
        {"empty", true, ""},
        {"truncated", true, archive.substr(0, archive.size() / 2)},
        {"damaged", true, flipped},
    };
    for (Case const& c : cases) {
        fs::path const resources = LinkedResources(("quorvel-resources-" + std::string(c.what)).c_str(), "res.pak");
        if (c.present)
            std::ofstream(resources / "res.pak", std::ios::binary) << c.bytes;
        NorvTest::ChildProcess run;
        ASSERT_TRUE(StartFrom(run, resources));
        EXPECT_EQ(run.WaitForExit(kFailedStartSeconds), 1) << c.what << "\n" << run.Output();
        ExpectToldInADialog(std::string("quorvel-screens-") + c.what + "-dialog.png");
        std::string const said = "the game's file \"" + (resources / "res.pak").string() + "\" is missing or damaged";
        EXPECT_NE(run.Output().find(said), std::string::npos) << c.what << "\n" << run.Output();
    }

    // A Resources folder with nothing in it says the same.
    fs::path const empty = OutputPath("quorvel-resources-empty-folder");
    fs::remove_all(empty);
    fs::create_directories(empty);
    NorvTest::ChildProcess run;
    ASSERT_TRUE(StartFrom(run, empty));
    EXPECT_EQ(run.WaitForExit(kFailedStartSeconds), 1) << run.Output();
    EXPECT_NE(run.Output().find("res.pak\" is missing or damaged"), std::string::npos) << run.Output();
    ExpectToldInADialog("quorvel-empty-folder-dialog.png");
}

TEST_F(UntrustedFilesWindowTest, ALanguageFileThatCannotBeReadIsToldOnceAndAnotherLanguageStandsIn)
{
    fs::path const british = "texts/englishUK.xml";
    fs::path const resources = ResourcesWithTexts(
        "quorvel-resources-british-cut", [&](fs::path const& texts) { CutInHalf(texts.parent_path() / british); });
    std::string const damaged = ReadFile(resources / british);

    StartToMainMenu(resources.c_str(),
                    {{"LANGUAGE", nullptr}, {"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", kBritishLocale}});
    NorvTest::GameReport::Event notice;
    ASSERT_TRUE(report.WaitFor("notice", &notice)) << report.Tail() << game.Output();
    EXPECT_TRUE(notice.Is("notice S_TEXTS_UNREADABLE_TITLE")) << notice.text;
    ASSERT_TRUE(WaitForShot("quorvel-texts-notice.png", PanelShown)) << game.Output();
    ASSERT_TRUE(Press(kOkKey));
    // The menu in American English: its buttons read words, not text ids.
    ASSERT_TRUE(WaitForShot("quorvel-texts-menu.png", [](NorvTest::Image const& shot) {
        return MainMenuShown(shot) && !PanelShown(shot);
    })) << game.Output();
    Quit();
    EXPECT_FALSE(report.Seen("notice")) << report.Tail();
    EXPECT_EQ(ReadFile(resources / british), damaged);
    EXPECT_NE(game.Output().find("the texts of the language \"en\" cannot be read; those of \"en_am\" stand in"),
              std::string::npos)
        << game.Output();
}

// Without the sounds' or the particles' archive the game plays on, and says
// so once over the main menu rather than playing in silence unexplained.
TEST_F(UntrustedFilesWindowTest, AnOptionalArchiveMissingAtTheStartIsToldOnceOverTheMenu)
{
    fs::path const resources = LinkedResources("quorvel-resources-without-sounds", "sound.pak");
    StartToMainMenu(resources.c_str());
    NorvTest::GameReport::Event notice;
    ASSERT_TRUE(report.WaitFor("notice", &notice)) << report.Tail() << game.Output();
    EXPECT_TRUE(notice.Is("notice S_OPTIONAL_DATA_DAMAGED_TITLE")) << notice.text;
    ASSERT_TRUE(WaitForShot("quorvel-without-sounds-notice.png", PanelShown)) << game.Output();
    ASSERT_TRUE(Press(kOkKey));
    ASSERT_TRUE(WaitForShot("quorvel-without-sounds-menu.png", [](NorvTest::Image const& shot) {
        return MainMenuShown(shot) && !PanelShown(shot);
    })) << game.Output();
    Quit();
    EXPECT_FALSE(report.Seen("notice")) << report.Tail();
    EXPECT_NE(game.Output().find((resources / "sound.pak").string() + "\" is missing or damaged"), std::string::npos)
        << game.Output();
}

TEST_F(UntrustedFilesWindowTest, AnArchiveFoundDamagedDuringAGameKeepsTheGameBeforeTheMenuComesBack)
{
    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    // The pause menu's script cut short of its last call: the game meets
    // the damage when the person pauses it.
    fs::path const resources =
        ResourcesWithEntryCut("quorvel-resources-pause-cut", "res.pak", "menu/pauseMenu.lua",
                              [](std::string const& script) { return script.rfind("('menu/pauseMenu.xml')"); });
    timeScale = kPlayTimeScale;
    StartToMainMenu(resources.c_str());
    SetUpNewGame(1);
    ASSERT_TRUE(WaitForHud("quorvel-kept-hud.png", PersonsHudShown)) << game.Output();
    ASSERT_NO_FATAL_FAILURE(PlayToTheWheelAfterTheFirstPopup("quorvel-kept"));
    // A number bought at the wheel, which no save has held yet.
    SavedGame const before = Saved();
    ASSERT_TRUE(before.Find(kPersonsName));
    int const cash = before.Find(kPersonsName)->cash;
    ASSERT_NO_FATAL_FAILURE(BuyANumberAtTheWheel(0));

    report.Mark();
    ASSERT_TRUE(window.Key("Escape"));
    // The game is saved first, then the menu comes back saying so.
    ASSERT_TRUE(report.WaitFor("game saved", nullptr, kWaitSeconds)) << report.Tail() << game.Output();
    NorvTest::GameReport::Event notice;
    ASSERT_TRUE(report.WaitFor("notice", &notice, kWaitSeconds)) << report.Tail() << game.Output();
    EXPECT_TRUE(notice.Is("notice S_DATA_DAMAGED")) << notice.text;
    ASSERT_TRUE(WaitForShot("quorvel-kept-notice.png", PanelShown)) << game.Output();
    SavedGame const kept = Saved();
    SavedPlayer const* person = kept.Find(kPersonsName);
    ASSERT_TRUE(person);
    EXPECT_EQ(person->investment, 0);
    EXPECT_EQ(person->cash, cash - TurnRules::kInvestmentPrice);
    ASSERT_TRUE(Press(kOkKey));
    ASSERT_TRUE(WaitForButtonShown("quorvel-kept-menu.png", kContinueButton)) << game.Output();
    Quit();
    std::string const said = "the game's file \"" + (resources / "res.pak").string() + "\" is missing or damaged";
    EXPECT_NE(game.Output().find(said), std::string::npos) << game.Output();
}

TEST_F(UntrustedFilesWindowTest, ABoardArchiveDamagedInItsMiddleBringsBackTheMenuSayingSo)
{
    fs::path const resources = ResourcesWithMiddleFlipped("quorvel-resources-board-middle", "board.pak");
    StartToMainMenu(resources.c_str());
    // Each new game meets the damage, and is told so over the menu.
    for (int attempt = 0; attempt < 2; ++attempt)
        ASSERT_NO_FATAL_FAILURE(ExpectNewGameToldOfDamagedData("quorvel-board-middle"));
    Quit();
    std::string const said = "the game's file \"" + (resources / "board.pak").string() + "\" is missing or damaged";
    EXPECT_NE(game.Output().find(said), std::string::npos) << game.Output();
}

TEST_F(UntrustedFilesWindowTest, ASoundArchiveDamagedInItsMiddleIsToldOnceAndTheGamePlaysOn)
{
    ExpectToldOnceAndPlayedOn("sound.pak");
}

TEST_F(UntrustedFilesWindowTest, AParticleArchiveDamagedInItsMiddleIsToldOnceAndTheGamePlaysOn)
{
    ExpectToldOnceAndPlayedOn("original.pak");
}

TEST_F(UntrustedFilesWindowTest, ADamagedBoardModelBringsBackTheMenuWithAMessage)
{
    // The board's archive again, with its model cut in half; and neither
    // particles nor sounds, without which the game plays on, naming them.
    fs::path const resources = ResourcesWithEntryCut("quorvel-resources-damaged-board", "board.pak", "board.pod");
    for (char const* archive : {"original.pak", "sound.pak"})
        fs::remove(resources / archive);

    StartToMainMenu(resources.c_str());
    // Their absence is told first, over the menu.
    ASSERT_TRUE(report.WaitFor("notice S_OPTIONAL_DATA_DAMAGED_TITLE")) << report.Tail() << game.Output();
    ASSERT_TRUE(WaitForShot("quorvel-game-damaged-board-optional.png", PanelShown)) << game.Output();
    ASSERT_TRUE(Press(kOkKey));
    ASSERT_TRUE(WaitForShot("quorvel-game-damaged-board-optional-told.png", [](NorvTest::Image const& shot) {
        return MainMenuShown(shot) && !PanelShown(shot);
    })) << game.Output();
    ASSERT_TRUE(Press(kNewGameButton));
    ASSERT_TRUE(WaitForShot("quorvel-game-damaged-board.png", PanelShown, kHudSeconds)) << game.Output();
    EXPECT_NE(game.Output().find("Model cannot be read: board.pod"), std::string::npos) << game.Output();
    ASSERT_TRUE(Press(kOkKey));
    ASSERT_TRUE(WaitForShot("quorvel-game-damaged-board-menu.png", [](NorvTest::Image const& shot) {
        return MainMenuShown(shot) && !PanelShown(shot);
    })) << game.Output();
    Quit();
    for (char const* archive : {"original.pak", "sound.pak"}) {
        std::string const said = "the game's file \"" + (resources / archive).string() + "\" is missing or damaged";
        EXPECT_NE(game.Output().find(said), std::string::npos) << archive << "\n" << game.Output();
    }
}

} // namespace
} // namespace GameWindow
