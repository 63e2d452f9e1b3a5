// The game window tests' shared steps.
#include "tests/qrvl/main/GameWindowFixture.h"

#include "tests/harness/ExternalTool.h"
#include "tests/support/PageSteps.h"
#include "tests/support/RecordedSound.h"

#include "norv/vfs/Vfs.h"
#include "qrvl/original/rules/BarMessageQueue.h"
#include "qrvl/port/MapProjection.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace GameWindow {

namespace {

// The player's settings for a recording: the music silent, effects at full
// volume.
constexpr char const* kRecordingSettings = R"(<?xml version="1.0" encoding="utf-8"?>
<registry>
	<node name="/qrvl/settings">
		<key name="MusicVolume" type="int">0</key>
		<key name="SfxVolume" type="int">100</key>
	</node>
</registry>
)";
// How far (in frames) around where a sound seems to start it is looked for:
// a soft start sets off later than the sound.
constexpr long kSoundSearchFrames = 2048;
// Presses on a HUD bar that left as it was pressed, before giving up.
constexpr int kPressesOnALeavingBar = 3;
// Strokes of a mouse's flick sent before giving up.
constexpr int kStrokesAtMost = 3;

// The report's lines in the order written, as game clock and event text.
std::vector<std::pair<long long, std::string>> ReportLines(std::string const& path)
{
    std::vector<std::pair<long long, std::string>> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        long long wallMs = 0, gameMs = 0;
        if (!(words >> wallMs >> gameMs))
            continue;
        std::string text;
        std::getline(words, text);
        lines.emplace_back(gameMs, text.substr(text.find_first_not_of(' ')));
    }
    return lines;
}

} // namespace

using NorvTest::Image;
using NorvTest::OutputPath;
using NorvTest::ProgramPath;

std::filesystem::path BuiltResources()
{
    return std::filesystem::path(ProgramPath("quorvel")).parent_path().parent_path() / "Resources";
}

bool PersonsMoney(NorvTest::GameReport::Event const& event)
{
    return event.Is("hud money") && event.words.size() == 4 && event.words[3] == kPersonsName;
}

std::vector<std::string> MoneyStepsAwayFromCash(std::string const& path)
{
    std::map<std::string, long long> cash;
    std::string shownName;
    long long shown = 0;
    std::vector<std::string> wrong;
    for (auto const& [gameMs, text] : ReportLines(path)) {
        std::istringstream words(text);
        std::string first, second, name;
        long long amount = 0;
        if (!(words >> first))
            continue;
        bool const isCash = first == "cash" && words >> amount;
        bool const isMoney = first == "hud" && words >> second && second == "money" && words >> amount;
        if (!isCash && !isMoney)
            continue;
        std::getline(words >> std::ws, name);
        if (isCash) {
            cash[name] = amount;
            continue;
        }
        // A player newly shown starts anywhere: the bar takes their name
        // before the transfer overlay their figures.
        bool const known = cash.count(name) != 0;
        long long const real = known ? cash[name] : amount;
        if (name == shownName && known && (amount < std::min(shown, real) || amount > std::max(shown, real)))
            wrong.push_back(std::to_string(gameMs) + ": " + std::to_string(shown) + " -> " + std::to_string(amount)
                            + " for " + name + " with " + std::to_string(real));
        shownName = name;
        shown = amount;
    }
    return wrong;
}

namespace {

bool IsFigureDigit(std::string const& text, size_t at)
{
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
}

// Whether a digit group goes on at `at`: a digit, or a separator and a digit.
bool FigureGoesOn(std::string const& text, size_t at)
{
    return IsFigureDigit(text, at)
        || (at < text.size() && (text[at] == ',' || text[at] == '.') && IsFigureDigit(text, at + 1));
}

} // namespace

std::string FirstFigure(std::string const& text)
{
    size_t const start = text.find_first_of("0123456789");
    if (start == std::string::npos)
        return {};
    size_t end = start + 1;
    while (FigureGoesOn(text, end))
        ++end;
    return text.substr(start, end - start);
}

bool HoldsFigure(std::string const& text, std::string const& figure)
{
    for (size_t at = text.find(figure); at != std::string::npos; at = text.find(figure, at + 1)) {
        bool const before = at > 0
            && (IsFigureDigit(text, at - 1)
                || (at > 1 && IsFigureDigit(text, at - 2) && (text[at - 1] == ',' || text[at - 1] == '.')));
        if (!before && !FigureGoesOn(text, at + figure.size()))
            return true;
    }
    return false;
}

std::vector<std::string> MoneyMovesUnshown(std::string const& path)
{
    // An amount told, waiting for a message that names it to leave the bar
    // having been read.
    struct Told {
        std::string when;
        std::string words;
        std::string figure;
    };
    std::vector<Told> unread;
    // Replaced before they were read: read all the same if the message
    // after names them too, as the amount then stays on the bar.
    std::vector<std::pair<Told, std::string>> replacedUnread;
    std::vector<Told> skipped;
    std::vector<std::string> meanwhile;
    std::map<std::string, std::string> cash;
    std::string bar;
    std::string changed;
    std::vector<std::string> unshown;
    for (auto const& [gameMs, text] : ReportLines(path)) {
        std::string const when = std::to_string(gameMs) + ": ";
        int stoodMs = 0;
        char why[16] = {};
        if (std::sscanf(text.c_str(), "bar message left after %d ms, %15[a-z ]", &stoodMs, why) == 2) {
            std::string const leaving = why;
            bool const read = stoodMs >= BarMessageQueue::kReadMs || leaving == "key";
            auto const namedOnTheBar = [&bar](Told const& told) { return HoldsFigure(bar, told.figure); };
            for (Told const& told : unread) {
                if (!namedOnTheBar(told) || read)
                    continue;
                std::string const cut = told.when + "\"" + told.words + "\" stood " + std::to_string(stoodMs)
                    + " ms in \"" + bar + "\" (" + leaving + ")";
                if (leaving == "skip")
                    skipped.push_back(told);
                else if (leaving == "replaced")
                    replacedUnread.emplace_back(told, cut);
                else
                    unshown.push_back(cut);
            }
            unread.erase(std::remove_if(unread.begin(), unread.end(), namedOnTheBar), unread.end());
            continue;
        }
        if (text == "message gone") {
            bar.clear();
            for (auto const& [told, cut] : replacedUnread)
                unshown.push_back(cut);
            replacedUnread.clear();
            continue;
        }
        if (text.rfind("message ", 0) == 0) {
            bar = text.substr(std::strlen("message "));
            for (auto const& [told, cut] : replacedUnread) {
                if (HoldsFigure(bar, told.figure))
                    unread.push_back(told);
                else
                    unshown.push_back(cut);
            }
            replacedUnread.clear();
            continue;
        }
        if (text.rfind("meanwhile ", 0) == 0) {
            meanwhile.push_back(text.substr(std::strlen("meanwhile ")));
            continue;
        }
        if (text.rfind("cash ", 0) == 0) {
            std::istringstream words(text.substr(std::strlen("cash ")));
            std::string figure, name;
            words >> figure;
            std::getline(words >> std::ws, name);
            if (cash.count(name) && cash[name] != figure && changed.empty())
                changed = when + text;
            cash[name] = figure;
            continue;
        }
        if (text.rfind("money ", 0) == 0) {
            changed.clear();
            std::string const told = text.substr(std::strlen("money "));
            std::string const amount = FirstFigure(told);
            if (amount.empty())
                unshown.push_back(when + "\"" + told + "\" names no amount");
            else
                unread.push_back({when, told, amount});
            continue;
        }
        if (!changed.empty()) {
            unshown.push_back(changed + " with no words of its move");
            changed.clear();
        }
    }
    for (auto const& [told, cut] : replacedUnread)
        unshown.push_back(cut);
    // The message on the bar as the game ended is read there still.
    for (Told const& told : unread)
        if (!HoldsFigure(bar, told.figure))
            unshown.push_back(told.when + "\"" + told.words + "\" never on the bar");
    for (Told const& told : skipped) {
        bool const listed = std::any_of(meanwhile.begin(), meanwhile.end(),
                                        [&told](std::string const& line) { return HoldsFigure(line, told.figure); });
        if (!listed)
            unshown.push_back(told.when + "\"" + told.words + "\" skipped with no line of Meanwhile...");
    }
    return unshown;
}

std::vector<std::string> CountsUnsaid(std::string const& path)
{
    std::string bar;
    // The last messages the player pressed on from: a count of their
    // amounts may start under the messages after them.
    std::deque<std::string> pressedOn;
    constexpr size_t kPressedOnKept = 3;
    bool skipping = false;
    std::vector<std::string> unsaid;
    for (auto const& [gameMs, text] : ReportLines(path)) {
        if (text == "skip on" || text == "skip off")
            skipping = text == "skip on";
        else if (text.rfind("bar message left after ", 0) == 0 && text.size() > 5
                 && text.compare(text.size() - 5, 5, ", key") == 0) {
            pressedOn.push_back(bar);
            if (pressedOn.size() > kPressedOnKept)
                pressedOn.pop_front();
        } else if (text == "message gone")
            bar.clear();
        else if (text.rfind("message ", 0) == 0)
            bar = text.substr(std::strlen("message "));
        else if (text.rfind("hud count ", 0) == 0 && !skipping) {
            std::string const amount = FirstFigure(text.substr(std::strlen("hud count ")));
            bool const readEarly = std::any_of(pressedOn.begin(), pressedOn.end(),
                                               [&](std::string const& left) { return HoldsFigure(left, amount); });
            if (!HoldsFigure(bar, amount) && !readEarly)
                unsaid.push_back(std::to_string(gameMs) + ": " + text + " under \"" + bar + "\"");
        }
    }
    return unsaid;
}

// The game's own messages come before the bar's step in a tick and hold
// it; a tap's (a space's name) may come after that step, and turns the bar
// back at once.
std::vector<std::string> MessagesOnALeavingBar(std::string const& path)
{
    std::map<long long, std::vector<std::string>> ticks;
    for (auto const& [gameMs, text] : ReportLines(path))
        ticks[gameMs].push_back(text);
    std::string const leaving = std::string("sliding out ") + kHudBar;
    std::string const back = std::string("sliding in ") + kHudBar;
    std::vector<std::string> lost;
    for (auto const& [gameMs, texts] : ticks) {
        long lastLeaving = -1, lastBack = -1, lastMessage = -1;
        for (size_t i = 0; i < texts.size(); ++i) {
            long const at = static_cast<long>(i);
            lastLeaving = texts[i] == leaving ? at : lastLeaving;
            lastBack = texts[i] == back ? at : lastBack;
            lastMessage = texts[i].rfind("message ", 0) == 0 ? at : lastMessage;
        }
        if (lastLeaving < 0 || lastMessage < 0 || (lastBack > lastLeaving && lastBack > lastMessage))
            continue;
        for (std::string const& text : texts)
            if (text.rfind("message ", 0) == 0)
                lost.push_back(std::to_string(gameMs) + ": " + text);
    }
    return lost;
}

void GameWindowFixture::SetUp()
{
    dataHome = std::filesystem::path(OutputPath("quorvel-game-data-home"));
    std::filesystem::remove_all(dataHome);
    std::filesystem::create_directories(dataHome);
}

void GameWindowFixture::StartToMainMenu(char const* resources,
                                        std::vector<NorvTest::ChildProcess::EnvChange> const& environment,
                                        std::vector<std::string> const& arguments)
{
    report.Reset(OutputPath("quorvel-game-report.txt"));
    std::vector<NorvTest::ChildProcess::EnvChange> settings = {
        {"SDL_AUDIODRIVER", "dummy"},           {"XDG_DATA_HOME", dataHome.c_str()},
        {"QUORVEL_RESOURCES", resources},       {"QUORVEL_SEED", seed},
        {"QUORVEL_TEST_TIME_SCALE", timeScale}, {"QUORVEL_TEST_REPORT", report.Path().c_str()}};
    settings.insert(settings.end(), environment.begin(), environment.end());
    std::vector<std::string> command = {ProgramPath("quorvel"), "-w", std::to_string(kWidth), "-h",
                                        std::to_string(kHeight)};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ASSERT_TRUE(game.Start(command, settings));
    ASSERT_TRUE(window.Find("^Quorvel$", game.Pid()) && window.WaitForSize(kWidth, kHeight)) << game.Output();
    // Below the menu's buttons, so that a tap the splash no longer needs is
    // harmless.
    ASSERT_TRUE(window.Click(kWidth / 2, kBelowMenuY));
    ASSERT_TRUE(window.Click(kWidth / 2, kBelowMenuY));
    // A notice the start has for the player (a save kept aside) stands over
    // the menu, which it darkens.
    ASSERT_TRUE(WaitForShot("quorvel-game-menu.png",
                            [](Image const& shot) { return MainMenuShown(shot) || PanelShown(shot); }))
        << game.Output();
}

void GameWindowFixture::StartRecordingToMainMenu()
{
    recording = OutputPath("quorvel-game-sound.raw");
    std::filesystem::remove(recording);
    std::filesystem::create_directories(dataHome / "Quorvel");
    std::ofstream(dataHome / "Quorvel" / "registry.xml") << kRecordingSettings;
    StartToMainMenu(
        nullptr,
        {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", recording.c_str()}, {"SDL_DISKAUDIODELAY", SoundTest::kDiskDelayMs}});
}

std::uintmax_t GameWindowFixture::RecordedBytes() const
{
    std::error_code error;
    std::uintmax_t const bytes = std::filesystem::file_size(recording, error);
    return error ? 0 : bytes;
}

long GameWindowFixture::FindRecordedSound(char const* file, long after) const
{
    std::filesystem::path const pak = BuiltResources() / "sound.pak";
    SoundTest::Signal sound;
    Norv::Vfs::Initialize();
    if (Norv::MountPak(pak.c_str(), "", 0))
        sound = SoundTest::DecodeSound(file);
    Norv::Vfs::Shutdown();
    if (sound.empty())
        return -1;
    // With the music silent, every sound starts out of near silence: look
    // for it wherever the recording sets off.
    SoundTest::Signal const recorded = SoundTest::ReadRecording(recording);
    for (long from = after;;) {
        long const onset = SoundTest::FirstLouderThan(recorded, from, SoundTest::kSilence);
        if (onset < 0)
            return -1;
        SoundTest::Match const found = SoundTest::FindSound(recorded, sound, onset, kSoundSearchFrames);
        if (found.correlation > SoundTest::kFound)
            return found.at;
        from = onset + kSoundSearchFrames;
    }
}

bool GameWindowFixture::Press(std::string const& name)
{
    return PageSteps::Press(window, report, name);
}

bool GameWindowFixture::PressFirstOf(std::vector<std::string> const& names, double seconds)
{
    NorvTest::GameReport::Control control;
    bool const reported = NorvTest::WaitUntil(
        [&] {
            std::map<std::string, NorvTest::GameReport::Control> const controls = report.Controls();
            for (std::string const& name : names) {
                auto const found = controls.find(name);
                if (found != controls.end()) {
                    control = found->second;
                    return true;
                }
            }
            return false;
        },
        seconds);
    return reported && window.Click(control.CentreX(), control.CentreY());
}

void GameWindowFixture::SetUpNewGame(int players)
{
    ASSERT_TRUE(Press(kNewGameButton));
    AnswerSetUp(players);
}

void GameWindowFixture::AnswerSetUp(int players)
{
    ASSERT_TRUE(WaitForShot("quorvel-game-colours.png", [](Image const& shot) {
        return shot.RegionIs(kRedColourX, kRedColourY, 6, 6, kRed, kTolerance);
    })) << game.Output();
    ASSERT_TRUE(Press(kPurpleColour));
    ASSERT_TRUE(WaitForShot("quorvel-game-characters.png", [](Image const& shot) {
        return !shot.RegionIs(kRedColourX, kRedColourY, 6, 6, kRed, kTolerance);
    })) << game.Output();
    // The set-up's pages follow one another within its mode, each with the
    // click on the one before: the game takes the keys and clicks in turn.
    ASSERT_TRUE(Press(kSixthCharacter));
    for (char const* key : {"z", "o", "e"})
        ASSERT_TRUE(window.Key(key));
    ASSERT_TRUE(Press(kOkKey));
    report.Mark();
    ASSERT_TRUE(Press(PlayersButton(players)));
    // The opponents are presented on a page of their own; Return accepts
    // them.
    ASSERT_TRUE(report.WaitFor("mode push ModeChoosePlayer")) << report.Tail();
    ASSERT_TRUE(window.Key("Return"));
}

GameWindowFixture::SavedPlayers GameWindowFixture::ReadSavedPlayers() const
{
    SavedGame const saved = Saved();
    return {saved.read ? static_cast<int>(saved.players.size()) : -1, saved.Find(kPersonsName) != nullptr};
}

void GameWindowFixture::SpinForTheFirstTurnAndExpectTheSave()
{
    ASSERT_TRUE(window.Key("space"));
    ASSERT_TRUE(NorvTest::WaitUntil([&] { return SavedGameBytes() > 0; }, kWaitSeconds)) << game.Output();
    SavedPlayers const saved = ReadSavedPlayers();
    EXPECT_EQ(saved.count, 3);
    EXPECT_TRUE(saved.holdsTypedName);
}

void GameWindowFixture::PlayToTheWheelAfterTheFirstPopup(std::string const& shots)
{
    ASSERT_TRUE(PlayUntil(shots + "-popup.png", [&](Image const&) { return report.Last("popup S_1ST_ACTION_I3D"); }))
        << report.Tail();
    auto const atTheWheelAfterThePopup = [&] {
        NorvTest::GameReport::Event latest;
        return report.Last(
                   [](NorvTest::GameReport::Event const& event) {
                       return event.Is("popup S_1ST_ACTION_I3D") || event.Is("wheel ready");
                   },
                   &latest)
            && latest.Is("wheel ready");
    };
    ASSERT_TRUE(TapUntil(kOffWheelX, kOffWheelY, shots + "-popup-closed.png",
                         [&](Image const&) { return atTheWheelAfterThePopup(); }))
        << "the first action's popup did not lead to the wheel\n"
        << report.Tail();
    ASSERT_TRUE(WaitForBarAtRest(kTapBar)) << report.Tail();
    ASSERT_TRUE(WaitForShot(shots + "-at-the-wheel.png", [](Image const& shot) {
        return WheelInTheMiddle(shot) && TapBarShown(shot);
    })) << game.Output();
}

void GameWindowFixture::BuyANumberAtTheWheel(int index)
{
    // The numbers' page takes taps from its push.
    ASSERT_TRUE(PressOnTheHudBar(kInvestButton, "mode push ModeSpin2Win")) << report.Tail();
    report.Mark();
    ASSERT_TRUE(Press(SpinToWinNumber(index)));
    ASSERT_TRUE(report.WaitFor("numbers 1 of 1", nullptr, kWaitSeconds)) << report.Tail();
    ASSERT_TRUE(Press(kOkKey));
    ASSERT_TRUE(report.WaitFor("mode pop ModeSpin2Win", nullptr, kWaitSeconds)) << report.Tail();
}

SavedGame GameWindowFixture::Saved() const
{
    return ReadSavedGame(dataHome / "Quorvel" / "quorvel.sav");
}

std::uintmax_t GameWindowFixture::SavedGameBytes() const
{
    std::error_code error;
    std::uintmax_t const bytes = std::filesystem::file_size(dataHome / "Quorvel" / "quorvel.sav", error);
    return error ? 0 : bytes;
}

int GameWindowFixture::SavedHouse() const
{
    SavedGame const saved = Saved();
    SavedPlayer const* person = saved.Find(kPersonsName);
    return person ? person->house : -1;
}

bool GameWindowFixture::PersonsHudShown(Image const& shot)
{
    return shot.RegionIs(kTabX, kTabY, 4, 4, kPersonsTab, kTolerance);
}

bool GameWindowFixture::BarShown(Image const& shot)
{
    return shot.RegionIs(kBarX, kBarY, 4, 4, kBarBlue, kBarTolerance);
}

bool GameWindowFixture::PauseMenuShown(Image const& shot)
{
    return shot.RegionIs(kPauseTitleX, kPauseTitleY, 8, 8, kRibbonBlue, kTolerance);
}

bool GameWindowFixture::PanelShown(Image const& shot)
{
    return shot.RegionIs(kPanelX, kPanelY, 10, 10, kPanel, kTolerance) ||
           shot.RegionIs(kPanelX, kPopupPanelY, 10, 10, kPanel, kTolerance);
}

bool GameWindowFixture::BackdropToTheCorners(Image const& shot)
{
    // The backdrop's sky at its top and its grass at its foot; it grows with
    // the window, which shades the corners a little.
    constexpr Rgb kSky = {0x3a, 0x9b, 0xe8};
    constexpr Rgb kGrass = {0x4f, 0xae, 0x3a};
    constexpr int kCorner = 4;
    constexpr int kShading = 16;
    int const right = shot.Width() - kCorner;
    int const bottom = shot.Height() - kCorner;
    return shot.RegionIs(0, 0, kCorner, kCorner, kSky, kShading)
        && shot.RegionIs(right, 0, kCorner, kCorner, kSky, kShading)
        && shot.RegionIs(0, bottom, kCorner, kCorner, kGrass, kShading)
        && shot.RegionIs(right, bottom, kCorner, kCorner, kGrass, kShading);
}

bool GameWindowFixture::PauseShown(Image const& shot)
{
    std::map<std::string, NorvTest::GameReport::Control> const controls = report.Controls();
    auto const exit = controls.find(kExitGameButton);
    return PanelShown(shot) && exit != controls.end() && ButtonShown(shot, exit->second);
}

bool GameWindowFixture::ButtonShown(Image const& shot, NorvTest::GameReport::Control const& button)
{
    return shot.RegionIs(button.left + kButtonEdge, button.CentreY(), 8, 8, kButtonOrange, kButtonTolerance);
}

bool GameWindowFixture::WaitForButtonShown(std::string const& shotName, std::string const& name)
{
    NorvTest::GameReport::Control button;
    if (!report.WaitForControl(name, button))
        return false;
    return WaitForShot(shotName, [&](Image const& shot) { return ButtonShown(shot, button); });
}

bool GameWindowFixture::WaitForShot(std::string const& name, std::function<bool(Image const&)> const& check,
                                    double seconds, std::function<void()> const& meanwhile)
{
    std::string const path = OutputPath(name);
    Image shot;
    return WaitWhileTheGameMoves(
        [&] {
            if (window.Screenshot(path) && shot.Load(path) && check(shot))
                return true;
            if (meanwhile)
                meanwhile();
            return false;
        },
        seconds);
}

bool GameWindowFixture::WaitWhileTheGameMoves(std::function<bool()> const& condition, double seconds)
{
    return report.WaitWhileMoving(condition, std::max(seconds, NorvTest::GameReport::kStallSeconds));
}

bool GameWindowFixture::Grab(Image& frame)
{
    if (!haveOrigin)
        haveOrigin = window.Origin(&origin.first, &origin.second);
    return haveOrigin && grabber.Grab(origin.first, origin.second, kWidth, kHeight, frame);
}

bool GameWindowFixture::WaitForFrame(std::string const& name, std::function<bool(Image const&)> const& check,
                                     double seconds, std::function<void(Image const&)> const& meanwhile)
{
    Image frame;
    bool const satisfied = NorvTest::WaitUntil(
        [&] {
            if (!Grab(frame))
                return false;
            if (check(frame))
                return true;
            if (meanwhile)
                meanwhile(frame);
            return false;
        },
        seconds);
    frame.Save(OutputPath(name));
    return satisfied;
}

bool GameWindowFixture::WaitForFrameWhileTheGameMoves(std::string const& name,
                                                      std::function<bool(Image const&)> const& check)
{
    Image frame;
    bool const satisfied = WaitWhileTheGameMoves([&] { return Grab(frame) && check(frame); }, kWaitSeconds);
    frame.Save(OutputPath(name));
    return satisfied;
}

bool GameWindowFixture::TapUntil(int x, int y, std::string const& name, std::function<bool(Image const&)> const& check,
                                 double seconds)
{
    return WaitForShot(name, check, seconds, [&] { window.Click(x, y); });
}

GameWindowFixture::Choice GameWindowFixture::ChoiceShown(Image const& shot)
{
    if (shot.RegionIs(kSecondRowNumberX, kSecondRowNumberRimY, 2, 1, kCardBack, kTolerance)
        && shot.RegionIs(kSecondRowNumberX - 20, kSecondRowNumberY, 3, 3, kPanel, kTolerance))
        return Choice::SpinToWin;
    // A question or message on its panel, whose blue ribbon could pass for
    // the backs of cards.
    if (PanelShown(shot))
        return Choice::None;
    // A carousel's cards leave a gap where the left of two cards stands.
    if (shot.RegionIs(kLeftCardX, kTwoCardsY, 3, 3, kCard, kTolerance)
        && shot.RegionIs(kCarouselGapX, kTwoCardsY, 3, 3, kCard, kTolerance))
        return Choice::TwoCards;
    if (shot.RegionIs(kMiddleCardX, kMiddleCardY, 3, 3, kCard, kTolerance))
        return Choice::OneCard;
    if (!FanCards(shot).empty())
        return Choice::Fan;
    return Choice::None;
}

// A row of up to three cards across the middle, or two rows. The blue
// alone is not enough: the board has it too (the blue pegs, water, blue
// spaces), and a tap sent there lands on whatever screen comes next, such
// as a way of a fork that is sliding in.
std::vector<std::pair<int, int>> GameWindowFixture::FanCards(Image const& shot)
{
    std::vector<std::pair<int, int>> cards;
    for (int y : kFanRowsY) {
        for (int x = 0; x + kFanCardWidth / 2 < kWidth; ++x) {
            int const middle = x + kFanCardWidth / 2 - kFanEdge;
            if (!NorvTest::SameColour(shot.Pixel(x, y), kCardBack, kTolerance)
                || !shot.RegionIs(middle, y, 3, 3, kCardCoin, kTolerance))
                continue;
            cards.emplace_back(middle, y);
            x += kFanCardWidth;
        }
    }
    return cards;
}

bool GameWindowFixture::Choose(Image const& shot)
{
    switch (ChoiceShown(shot)) {
    case Choice::TwoCards: return PressFirstOf({std::begin(kRightWays), std::end(kRightWays)});
    case Choice::OneCard: return PressFirstOf({std::begin(kCardKeys), std::end(kCardKeys)});
    case Choice::Fan: return PressFanCard();
    case Choice::SpinToWin: {
        // A played Share the Wealth card may ask for more than one number:
        // every look picks one more, a number not picked before, and once
        // the game reports enough picked, OK takes the person on to the
        // stake, whose OK stands at the same place.
        int const number = luckyPicks++ % kNumbersInRow;
        NorvTest::GameReport::Event picked;
        report.Mark();
        if (!Press(SpinToWinNumber(number)) || !report.WaitFor("numbers", &picked, kWaitSeconds))
            return false;
        if (picked.Number(1) < picked.Number(3))
            return true;
        return Press(kOkKey) && report.WaitFor("stake", nullptr, kWaitSeconds) && Press(kOkKey);
    }
    case Choice::None: break;
    }
    return false;
}

// Any face-down card will do: the cards in turn, once the screen reports
// them at rest; the game ignores a press on a card picked before.
bool GameWindowFixture::PressFanCard()
{
    std::map<std::string, NorvTest::GameReport::Control> const controls = report.Controls();
    int cards = 0;
    while (controls.count(FanCard(cards)) > 0)
        ++cards;
    return cards > 0 && PressFirstOf({FanCard(fanPicks++ % cards)});
}

bool GameWindowFixture::ForkShown(Image const& shot)
{
    return ChoiceShown(shot) == Choice::TwoCards && shot.RegionIs(kStopSignX, kStopSignY, 3, 3, kStopRed, kTolerance);
}

bool GameWindowFixture::HousesShown(Image const& shot)
{
    return ChoiceShown(shot) == Choice::OneCard && shot.RegionIs(kNextHouseX, kMiddleCardY, 3, 3, kCard, kTolerance);
}

bool GameWindowFixture::WaitForChoiceAtRest(double seconds)
{
    return NorvTest::WaitUntil(
        [&] {
            NorvTest::GameReport::Event pushed, slid;
            return report.Last("mode push", &pushed) && pushed.words.size() > 2
                && report.Last("slide in " + pushed.words[2], &slid) && slid.wallMs >= pushed.wallMs;
        },
        seconds);
}

bool GameWindowFixture::LastSlideOf(std::string const& bar, NorvTest::GameReport::Event& last)
{
    return report.Last(
        [&](NorvTest::GameReport::Event const& event) {
            return (event.Is("slide") || event.Is("sliding")) && event.words.back() == bar;
        },
        &last);
}

bool GameWindowFixture::PressOnTheHudBar(char const* key, char const* answer)
{
    std::string const hudBarLeaving = std::string("sliding out ") + kHudBar;
    for (int attempt = 0; attempt < kPressesOnALeavingBar; ++attempt) {
        NorvTest::GameReport::Event hudBar;
        if (!WaitForBarsStill())
            return false;
        if (!LastSlideOf(kHudBar, hudBar) || !hudBar.Is(kHudBarIn)) {
            if (!WaitForBarAtRest(kTapBar))
                return false;
            report.Mark();
            if (!Press(kTapToPlayButton) || !report.WaitFor(kHudBarIn, nullptr, kWaitSeconds))
                continue;
        }
        report.Mark();
        if (!Press(key))
            return false;
        NorvTest::GameReport::Event seen;
        auto const answeredOrLeaving = [&](NorvTest::GameReport::Event const& event) {
            return event.Is(answer) || event.Is(hudBarLeaving);
        };
        if (!report.WaitFor(answeredOrLeaving, &seen, kWaitSeconds))
            return false;
        if (seen.Is(answer))
            return true;
        // The bar left as the key was pressed: the answer, if the press
        // counted, comes by the end of the slide.
        std::string const hudBarGone = std::string("slide out ") + kHudBar;
        auto const answeredOrGone = [&](NorvTest::GameReport::Event const& event) { return event.Is(answer) || event.Is(hudBarGone); };
        if (report.WaitFor(answeredOrGone, &seen, kWaitSeconds) && (seen.Is(answer) || report.Seen(answer)))
            return true;
    }
    return false;
}

bool GameWindowFixture::WaitForBarAtRest(char const* bar, double seconds)
{
    std::string const name(bar);
    return NorvTest::WaitUntil(
        [&] {
            NorvTest::GameReport::Event last;
            return LastSlideOf(name, last) && last.Is("slide in " + name);
        },
        seconds);
}

// Cards with a key or a way each are looked at again once their screen
// reports it has slid in. Any face-down card will do, so a fan is answered
// at once.
bool GameWindowFixture::WaitChoosing(std::string const& name, std::function<bool(Image const&)> const& check,
                                     double seconds, std::function<void(Image const&)> const& meanwhile)
{
    std::string const path = OutputPath(name);
    Image shot;
    auto look = [&] { return window.Screenshot(path) && shot.Load(path); };
    return WaitWhileTheGameMoves(
        [&] {
            if (!look())
                return false;
            if (check(shot))
                return true;
            Choice const shown = ChoiceShown(shot);
            if (shown == Choice::None) {
                if (meanwhile)
                    meanwhile(shot);
                return false;
            }
            if (shown != Choice::OneCard && shown != Choice::TwoCards) {
                Choose(shot);
                return false;
            }
            WaitForChoiceAtRest();
            if (!look())
                return false;
            if (check(shot))
                return true;
            Choose(shot);
            return false;
        },
        seconds);
}

bool GameWindowFixture::WaitForHud(std::string const& name, std::function<bool(Image const&)> const& check)
{
    // The taps miss the wheel, which a tap would spin.
    return WaitChoosing(name, check, kHudSeconds, [&](Image const&) { window.Click(kOffWheelX, kOffWheelY); });
}

bool GameWindowFixture::WaitingToSpin(Image const& shot)
{
    return TapBarShown(shot) || shot.RegionIs(kSpinButtonX, kSpinButtonY, 2, 2, kSpinOrange, kTolerance)
           || SpinButtonGlows(shot);
}

// In free look (a tap on the board brings it) the spin button glows, its
// orange pulsing toward white, until a press brings the person back to the
// wheel.
bool GameWindowFixture::SpinButtonGlows(Image const& shot)
{
    Rgb const seen = shot.Pixel(kSpinButtonX, kSpinButtonY);
    double const towardWhite = static_cast<double>(seen.green - kSpinOrange.green) / (255 - kSpinOrange.green);
    Rgb const glowing = {255, seen.green,
                         kSpinOrange.blue + static_cast<int>(towardWhite * (255 - kSpinOrange.blue) + 0.5)};
    return towardWhite > 0.05 && towardWhite < kSpinGlowMost && NorvTest::SameColour(seen, glowing, kTolerance);
}

bool GameWindowFixture::TapBarShown(Image const& shot)
{
    return shot.RegionIs(kTapBarX, kTapBarY, 2, 2, kBarBlue, kBarTolerance);
}

bool GameWindowFixture::ExploreButtonShown(Image const& shot)
{
    return shot.RegionIs(kExploreGreenX, kExploreY, 3, 3, kExploreGreen, kTolerance);
}

bool GameWindowFixture::WheelInTheMiddle(Image const& shot)
{
    for (int y = kWheelY; y < kWheelY + 120; ++y)
        for (int x = kClickerX - 6; x <= kClickerX + 6; ++x)
            if (NorvTest::SameColour(shot.Pixel(x, y), kClickerRed, kBoardTolerance))
                return true;
    return false;
}

namespace {

// Turns the wheel from where the hand grabs it, this far from its centre, by
// the given steps, each taking the given time.
bool TurnTheWheel(NorvTest::TestWindow& window, int steps, double stepRadians, double stepSeconds)
{
    constexpr double kGrabRadius = 150.0;
    std::vector<std::pair<int, int>> points;
    for (int step = 0; step <= steps; ++step) {
        double const angle = stepRadians * step;
        points.emplace_back(kWheelX + int(std::lround(kGrabRadius * std::cos(angle))),
                            kWheelY + int(std::lround(kGrabRadius * std::sin(angle))));
    }
    return window.Drag(points, 1, stepSeconds);
}

} // namespace

bool GameWindowFixture::FlickTheWheel()
{
    // More than a turn in quick steps, a step a frame: the wheel's speed is
    // that of its last frames before the release.
    return TurnTheWheel(window, 30, 0.4, 0.016);
}

bool GameWindowFixture::DragTheWheelSlowly()
{
    // Half a radian in half a second, a twentieth of the least spin's speed.
    return TurnTheWheel(window, 10, 0.05, 0.05);
}

bool GameWindowFixture::FlickLikeAMouse()
{
    // A mouse reports its place every 8 ms; the hand lets go nine tenths of
    // the way along.
    constexpr double kReportSeconds = 0.008;
    constexpr double kStrokeSeconds = 0.25;
    constexpr int kFromX = 120, kFromY = 60, kToY = -240;
    std::vector<std::pair<int, int>> points;
    for (double t = 0.0; t <= kStrokeSeconds * 0.9; t += kReportSeconds) {
        double const share = t / kStrokeSeconds;
        double const along = share * share * share * (10.0 + share * (-15.0 + 6.0 * share));
        points.emplace_back(kWheelX + kFromX, kWheelY + int(std::lround(kFromY + (kToY - kFromY) * along)));
    }
    for (int stroke = 0; stroke < kStrokesAtMost; ++stroke) {
        report.Mark();
        NorvTest::GameReport::Event released;
        if (!window.Drag(points, 1, kReportSeconds) || !report.WaitFor("wheel released", &released, kWaitSeconds))
            return false;
        if (released.words.back() == "spinning")
            return true;
        // The HUD bar asking for a harder flick moves the wheel up as it
        // comes.
        if (!WaitForBarAtRest(kHudBar) || !WaitForBarsStill())
            return false;
    }
    return false;
}

// A choice screen may come at any moment after a screenshot, so what is
// pressed without looking again must be harmless on it: taps off its keys
// and ways, and the space bar. Return is not: it buys the house or takes
// the career in view.
void GameWindowFixture::PlayOn(Image const& shot)
{
    NorvTest::GameReport::Event mode;
    if (report.Last("mode", &mode) && mode.Is("mode push ModeChoosePlayer")) {
        PressFirstOf({ListedPlayer(0)});
        return;
    }
    if (WaitingToSpin(shot)) {
        SpinAtTheWheel(shot);
        return;
    }
    // A tap on the board with no message to close starts a look round it,
    // which may hide the bar as well; Return comes back to the wheel once
    // the game reports the look round and a second look, with both bars at
    // rest, still shows nothing else. Only then: a choice screen arriving
    // meanwhile would take the Return as its answer.
    switch (plays++ % 3) {
    case 0:
        if (!PressFirstOf({kNoKey, kOkKey}, 0.0))
            window.Click(kOffWheelX, kOffWheelY);
        break;
    case 1: window.Click(kOffWheelX, kOffWheelY); break;
    default: {
        Image again;
        auto const lookingRound = [&] { return report.LastIs("camera", "camera free-look"); };
        if (lookingRound() && !BarShown(shot) && !PanelShown(shot) && WaitForBarsStill() && LookAgain(again)
            && !BarShown(again) && lookingRound())
            window.Key("Return");
        break;
    }
    }
}

void GameWindowFixture::SpinAtTheWheel(Image const& shot)
{
    using Event = NorvTest::GameReport::Event;
    // The game's latest word on the wheel is that it takes a spin: a space
    // spins it from there, whatever bar or card stands over it. A press at
    // the wheel let go without a flick (a tap meant for a message that had
    // just closed) leaves it waiting for a spin as well.
    auto wheelReady = [&] {
        Event wheel;
        return report.Last("wheel", &wheel)
               && (wheel.Is("wheel ready") || (wheel.Is("wheel released") && wheel.words.back() == "weak"));
    };
    // Looking round the board, Return (the spin button) is what brings the
    // wheel; otherwise the tap-to-play bar starts the turn, and its press
    // brings the wheel, a choice screen of the turn, or the HUD bar.
    bool const lookingRound = report.LastIs("camera", "camera free-look");
    if (!wheelReady() && !lookingRound && TapBarShown(shot) && WaitForBarAtRest(kTapBar)) {
        report.Mark();
        if (PressFirstOf({kTapToPlayButton}))
            report.WaitFor(
                [](Event const& event) {
                    return event.Is("wheel ready") || event.Is("mode push") || event.Is(kHudBarIn);
                },
                nullptr, kWaitSeconds);
    }
    // Return only once a second look still finds the person waiting at the
    // wheel: the bar may have shown while the car arrived at a choice.
    Image again;
    if (!LookAgain(again) || !WaitingToSpin(again))
        return;
    report.Mark();
    window.Key("Return");
    // A screen pushed first has the spin wait.
    bool ready = false;
    NorvTest::WaitUntil([&] { return (ready = wheelReady()) || report.Seen("mode push"); }, kWaitSeconds);
    if (ready)
        window.Key("space");
}

bool GameWindowFixture::WaitForBarsStill(double seconds)
{
    auto still = [&](std::string const& bar) {
        NorvTest::GameReport::Event last;
        return !LastSlideOf(bar, last) || last.Is("slide");
    };
    return NorvTest::WaitUntil([&] { return still(kHudBar) && still(kTapBar); }, seconds);
}

bool GameWindowFixture::LookAgain(Image& shot)
{
    std::string const path = OutputPath("quorvel-play-on.png");
    return window.Screenshot(path) && shot.Load(path) && ChoiceShown(shot) == Choice::None && !PanelShown(shot);
}

bool GameWindowFixture::PlayUntil(std::string const& name, std::function<bool(Image const&)> const& check)
{
    return WaitChoosing(name, check, kRoadSeconds, [&](Image const& shot) { PlayOn(shot); });
}

bool GameWindowFixture::MapShown(Image const& shot)
{
    return shot.RegionIs(kMapX + 818, kMapY + 68, 6, 6, kMapLake, kTolerance);
}

bool GameWindowFixture::OpenMap(std::string const& name)
{
    // A bar is pressed once the game reports it at rest: a tap on a bar
    // still arriving is lost. Explore opens the map, or first sends the
    // camera from the wheel out over the board; once the game reports the
    // map shown, a frame drawn before it is not pressed again, which would
    // close the map.
    auto mapReported = [&] { return report.LastIs("map", "map shown"); };
    return WaitForFrame(name, MapShown, kHudSeconds, [&](Image const& frame) {
        if (ExploreButtonShown(frame) && !mapReported()) {
            report.Mark();
            if (WaitForBarAtRest(kHudBar) && PressFirstOf({kExploreButton}))
                report.WaitFor(
                    [](NorvTest::GameReport::Event const& event) {
                        return event.Is("map shown") || event.Is("camera moving");
                    },
                    nullptr, kWaitSeconds);
        } else if (TapBarShown(frame) && PersonsHudShown(frame)) {
            // The tap brings the HUD bar.
            if (WaitForBarAtRest(kTapBar) && PressFirstOf({kTapToPlayButton}))
                WaitForBarAtRest(kHudBar);
        }
    });
}

bool GameWindowFixture::LookAt(float x, float z, std::string const& name)
{
    // The map's art is drawn for a 768-pixel-high layout.
    qrvl::MapProjection const map(kMapX, kMapY, kMapWidth, kMapHeight, qrvl::MapProjection::ArtHeight(0));
    qrvl::MapProjection::Vec2 const point = map.WorldToMap(x, z);
    return OpenMap(name) && window.Click(static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y)))
           && WaitForShot(name, [](Image const& shot) { return PersonsHudShown(shot) && !MapShown(shot); });
}

void GameWindowFixture::LeaveTheGame()
{
    // The person may be asked for the road first; the pause menu opens
    // from the game itself.
    // A popup on the way closes on a tap beside the menu's buttons.
    int waits = 0;
    auto const pauseShown = [&](Image const& shot) { return PauseShown(shot); };
    ASSERT_TRUE(WaitChoosing("quorvel-game-pause.png", pauseShown, kWaitSeconds, [&](Image const& shot) {
        // Nothing while the menu comes in; and Escape not again while it
        // may be sliding in: it would close it.
        if (PauseMenuShown(shot))
            return;
        if (waits++ % 4 == 0)
            window.Key("Escape");
        else
            window.Click(kBesideMenuX, kBesideMenuY);
    })) << game.Output();
    ASSERT_TRUE(PageSteps::PressFor(window, report, kExitGameButton, PageSteps::Push(PageSteps::kQuestionPage)))
        << report.Tail();
    ASSERT_TRUE(WaitForButtonShown("quorvel-game-quit-question.png", kYesKey)) << game.Output();
    ASSERT_TRUE(PageSteps::PressFor(window, report, kYesKey, "mode push ModeMainMenu")) << report.Tail();
}

void GameWindowFixture::Quit()
{
    ASSERT_TRUE(window.Key("alt+F4"));
    EXPECT_EQ(game.WaitForExit(kWaitSeconds), 0) << game.Output();
}

} // namespace GameWindow
