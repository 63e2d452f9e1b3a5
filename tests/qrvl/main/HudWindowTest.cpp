// The HUD over a running game, used as a player uses it: Escape opens the
// pause menu and closes it again, the Pause key holds the game's picture
// under its sign until Escape or a click, and the quit question over it shows no
// HUD bar, which comes back with the game after no; while the computer
// players take their turns, the fast-forward key offers to stop, and the
// skip key runs their turns undrawn until the person's.
#include "tests/qrvl/main/GameWindowFixture.h"

#include "tests/harness/ExternalTool.h"
#include "tests/support/PageSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace GameWindow;
using NorvTest::Image;
using NorvTest::OutputPath;

// The computer-turn overlay's keys at the top of the board: a spot on each
// key's body right of its label, and the fast-forward key's label.
constexpr int kForwardKeyX = 512 - 250 + 220, kForwardKeyY = 16 + 26;
constexpr Rgb kForwardPurple = {0x9b, 0x6b, 0xd6};
constexpr int kSkipKeyBodyX = 512 + 10 + 220, kSkipKeyBodyY = 16 + 26;
constexpr int kForwardLabelX = 512 - 250 + 40, kForwardLabelY = 16 + 4;
constexpr int kForwardLabelWidth = 190, kForwardLabelHeight = 44;
// The game's clock runs three times faster while the computers' turns are
// fast-forwarded; a busy machine whose frames come slowly gains less, as
// the engine caps each tick. At half the game's top test speed the ticks
// stay below the cap on slow frames too.
constexpr char const* kForwardTimeScale = "2";
constexpr double kLeastSpeedUp = 1.5;
// How long a press of a key on the overlay may take to reach the game: a
// press on a key still sliding in is lost, and pressed again.
constexpr double kPressSeconds = 5.0;
// A game left to the computers: a minute of its clock with no input, in
// which the clock never stands still for long. The main loop rests at most
// half a second between ticks, and a frame takes a few seconds at worst on
// a loaded machine; a loop waiting for input alone stands still for good.
constexpr long long kLeftAloneMs = 60000;
constexpr double kClockStillSeconds = 20.0;
// A person and five computers, whose turns a skip pressed in one of them
// covers up to the person's; each takes about a second of the game's clock
// at most, as nothing is drawn and every message and wait ends at once.
constexpr int kSkippedGamePlayers = 6;
constexpr long long kSkippedTurnMs = 1000;

bool ComputersTurnShown(Image const& shot)
{
    return shot.RegionIs(kForwardKeyX, kForwardKeyY, 4, 4, kForwardPurple, kTolerance)
        && shot.RegionIs(kSkipKeyBodyX, kSkipKeyBodyY, 4, 4, kSkipOrange, kTolerance);
}

// The white of the label's letters over the key's purple.
int LabelInk(Image const& shot)
{
    int ink = 0;
    for (int y = kForwardLabelY; y < kForwardLabelY + kForwardLabelHeight; ++y)
        for (int x = kForwardLabelX; x < kForwardLabelX + kForwardLabelWidth; ++x)
            ink += NorvTest::SameColour(shot.Pixel(x, y), {0xff, 0xff, 0xff}, 40) ? 1 : 0;
    return ink;
}

// The time the game itself ran between two of its events, on the wall's
// clock and its own: a screen pushed over the game (a question put to the
// person) holds the turn until it is answered, at the game's plain pace.
struct GameInFront {
    double wallMs = 0.0;
    double gameMs = 0.0;
};

GameInFront TimeInFront(std::vector<NorvTest::GameReport::Event> const& events)
{
    GameInFront time;
    int screensOver = 0;
    for (size_t i = 1; i < events.size(); ++i) {
        if (screensOver == 0) {
            time.wallMs += static_cast<double>(events[i].wallMs - events[i - 1].wallMs);
            time.gameMs += static_cast<double>(events[i].gameMs - events[i - 1].gameMs);
        }
        if (events[i].Is("mode push"))
            ++screensOver;
        else if (events[i].Is("mode pop") && screensOver > 0)
            --screensOver;
    }
    return time;
}

// What an event says from its word `from` on ("money Max pays £5,000 to
// Ann." from 1: "Max pays £5,000 to Ann.").
std::string ReportedText(NorvTest::GameReport::Event const& event, size_t from)
{
    std::string text;
    for (size_t i = from; i < event.words.size(); ++i)
        text += (text.empty() ? "" : " ") + event.words[i];
    return text;
}

// Whether the event passes the turn to a computer ("turn 1 computer Max").
bool ComputersTurnStarts(NorvTest::GameReport::Event const& event)
{
    return event.Is("turn") && event.words.size() > 2 && event.words[2] == "computer";
}

class HudWindowTest : public GameWindowFixture {
protected:
    // Whether the turn last passed to a computer.
    bool ComputersTurnRunning()
    {
        NorvTest::GameReport::Event turn;
        return report.Last("turn", &turn) && ComputersTurnStarts(turn);
    }

    bool PersonsTurnRunning()
    {
        NorvTest::GameReport::Event turn;
        return report.Last("turn", &turn) && turn.Is("turn") && !ComputersTurnStarts(turn);
    }

    // Whether the latest skip has ended ("skip report" may follow its end).
    bool SkipEnded()
    {
        NorvTest::GameReport::Event skip;
        return report.Last(
                   [](NorvTest::GameReport::Event const& event) { return event.Is("skip on") || event.Is("skip off"); },
                   &skip)
            && skip.Is("skip off");
    }

    // Waits until the game's clock has gone `ms` on; false once it has
    // stood still for `stillSeconds` of the wall's.
    bool WaitWhileTheClockGoesOn(long long ms, double stillSeconds)
    {
        using Clock = std::chrono::steady_clock;
        long long const since = report.GameMs();
        long long last = since;
        Clock::time_point moved = Clock::now();
        while (last - since < ms) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            long long const now = report.GameMs();
            if (now != last) {
                last = now;
                moved = Clock::now();
            } else if (Clock::now() - moved > std::chrono::duration<double>(stillSeconds)) {
                return false;
            }
        }
        return true;
    }

    // Whether the computer's turn waits on a question put to the person.
    bool QuestionToThePerson()
    {
        NorvTest::GameReport::Event mode;
        return report.Last("mode", &mode) && mode.Is("mode push ModeYesNo");
    }

    // While a computer's turn runs, presses the key of its overlay of that
    // name until the game reports `reported`; false once the turn has passed
    // without it, or once it waits on a question to the person, which no
    // press of the key can pass and the player answers.
    bool PressInComputersTurn(char const* key, std::string const& reported,
                              NorvTest::GameReport::Event* found = nullptr)
    {
        report.Mark();
        while (ComputersTurnRunning() && !QuestionToThePerson()) {
            if (PageSteps::Press(window, report, key, kPressSeconds) && report.WaitFor(reported, found, kPressSeconds))
                return true;
        }
        return false;
    }

    // Plays on until a computer's turn shows its keys and a press of the key
    // of that name takes: a turn may pass before the press reaches the game.
    bool PressInAComputersTurn(std::string const& name, char const* key, std::string const& reported,
                               std::function<void(Image const&)> const& meanwhile,
                               NorvTest::GameReport::Event* found = nullptr)
    {
        return PlayUntil(name, [&](Image const& shot) {
            meanwhile(shot);
            return ComputersTurnRunning() && ComputersTurnShown(shot) && PressInComputersTurn(key, reported, found);
        });
    }
};

TEST_F(HudWindowTest, EscapeAndThePauseKeyHoldTheGameOverItsPictureUntilAsked)
{
    StartToMainMenu();
    SetUpNewGame();
    ASSERT_TRUE(WaitForHud("quorvel-hud-game.png", PersonsHudShown)) << game.Output();

    ASSERT_TRUE(PageSteps::KeyFor(window, report, "Escape", PageSteps::Push(kPauseMenu))) << report.Tail();
    ASSERT_TRUE(WaitForShot("quorvel-hud-paused.png", PauseMenuShown)) << game.Output();
    ASSERT_TRUE(PageSteps::KeyFor(window, report, "Escape", PageSteps::Pop(kPauseMenu))) << report.Tail();
    ASSERT_TRUE(WaitForShot("quorvel-hud-resumed.png", [](Image const& shot) {
        return PersonsHudShown(shot) && !PauseMenuShown(shot);
    })) << game.Output();

    // The Pause key holds the game on its picture as it stood, the sign and
    // how to go on over it; Escape lets it go on into the pause menu, as a
    // window that lost its focus does, and so does a click.
    for (char const* resume : {"Escape", "click"}) {
        SCOPED_TRACE(resume);
        ASSERT_TRUE(WaitForBarsStill()) << report.Tail();
        Image before;
        std::string const beforePath = OutputPath(std::string("quorvel-hud-before-hold-") + resume + ".png");
        ASSERT_TRUE(window.Screenshot(beforePath) && before.Load(beforePath));
        report.Mark();
        ASSERT_TRUE(window.Key("Pause"));
        ASSERT_TRUE(NorvTest::WaitUntil([&] { return window.Name() == kPausedCaption; }, kWaitSeconds))
            << game.Output();
        // Its hint says that the hold ends in the pause menu.
        EXPECT_TRUE(report.WaitFor("paused sign S_GAME_PAUSED_TO_MENU")) << report.Tail();
        Image held;
        std::string const heldPath = OutputPath(std::string("quorvel-hud-held-") + resume + ".png");
        ASSERT_TRUE(window.Screenshot(heldPath) && held.Load(heldPath));
        EXPECT_TRUE(held.RegionIs(kPauseTitleX, kPausedSignY, 4, 4, kRibbonBlue, kTolerance)) << "no sign";
        // The board beside the sign as it stood, but for the scenery that
        // moved in the frames before the hold.
        int changed = 0;
        Region const beside = {kWidth - 200, 120, 150, 150};
        for (int y = beside.top; y < beside.top + beside.height; ++y)
            for (int x = beside.left; x < beside.left + beside.width; ++x)
                changed += NorvTest::SameColour(held.Pixel(x, y), before.Pixel(x, y), kTolerance) ? 0 : 1;
        EXPECT_LT(changed, beside.width * beside.height / 10) << "the board beside the sign is gone";
        auto const white = [](Rgb const& pixel) { return NorvTest::SameColour(pixel, {0xff, 0xff, 0xff}, 40); };
        Region const hint = {kWidth / 2 - 300, kPausedHintTop, 600, kPausedHintHeight};
        EXPECT_GT(Count(held, hint, white), Count(before, hint, white) + 100) << "no line says how to go on";

        if (std::string(resume) == "Escape")
            ASSERT_TRUE(window.Key("Escape"));
        else
            ASSERT_TRUE(window.Click(kWidth / 2, kHeight / 2));
        ASSERT_TRUE(report.WaitFor(PageSteps::Push(kPauseMenu))) << report.Tail();
        ASSERT_TRUE(WaitForShot(std::string("quorvel-hud-after-hold-") + resume + ".png", PauseMenuShown))
            << game.Output();
        EXPECT_EQ(window.Name(), kRunningCaption);
        ASSERT_TRUE(PageSteps::KeyFor(window, report, "Escape", PageSteps::Pop(kPauseMenu))) << report.Tail();
        ASSERT_TRUE(WaitForShot(std::string("quorvel-hud-resumed-") + resume + ".png", [](Image const& shot) {
            return PersonsHudShown(shot) && !PauseMenuShown(shot);
        })) << game.Output();
    }
    Quit();
}

// The pause menu's panel above the question's panel, which starts 80
// lower: darkened while the question is asked, so that the menu reads as
// behind it rather than cut by it.
constexpr int kPauseAboveQuestionX = kPanelX, kPauseAboveQuestionY = 190;
constexpr int kCreamBrightness = 0xff + 0xfa + 0xf0;

int Brightness(Rgb colour)
{
    return colour.red + colour.green + colour.blue;
}

// The quit question hangs over the pause menu alone, which it darkens:
// neither bar at the bottom slides up under it, for the time both would
// take to come; after no, the game comes back with its HUD.
TEST_F(HudWindowTest, TheQuitQuestionOverThePauseMenuShowsNoHudBar)
{
    StartToMainMenu();
    SetUpNewGame();
    ASSERT_TRUE(WaitForHud("quorvel-hud-quit-game.png", PersonsHudShown)) << game.Output();
    ASSERT_TRUE(PageSteps::KeyFor(window, report, "Escape", PageSteps::Push(kPauseMenu))) << report.Tail();
    ASSERT_TRUE(WaitForShot("quorvel-hud-quit-paused.png", [&](Image const& shot) { return PauseShown(shot); }))
        << game.Output();
    ASSERT_TRUE(PageSteps::PressFor(window, report, kExitGameButton, PageSteps::Push(PageSteps::kQuestionPage)))
        << report.Tail();
    NorvTest::GameReport::Control yes;
    ASSERT_TRUE(report.WaitForControl(kYesKey, yes)) << report.Tail();
    auto questionShown = [&](Image const& shot) { return ButtonShown(shot, yes); };
    ASSERT_TRUE(WaitForFrame("quorvel-hud-quit-question.png", questionShown)) << game.Output();
    Image paused, asked;
    ASSERT_TRUE(paused.Load(OutputPath("quorvel-hud-quit-paused.png")));
    ASSERT_TRUE(asked.Load(OutputPath("quorvel-hud-quit-question.png")));
    EXPECT_TRUE(paused.RegionIs(kPauseAboveQuestionX, kPauseAboveQuestionY, 8, 8, kPanel, kTolerance));
    EXPECT_LT(Brightness(asked.Pixel(kPauseAboveQuestionX, kPauseAboveQuestionY)), kCreamBrightness * 3 / 4)
        << "the pause menu is not darkened under the question";
    // Watched for as long as both bars would take to come: the time is the
    // check, as a bar that never comes sends no report; one that sets off
    // reports its start.
    report.Mark();
    auto const watchedUntil = std::chrono::steady_clock::now() + kBarsChange;
    int frames = 0;
    Image frame;
    while (std::chrono::steady_clock::now() < watchedUntil) {
        ASSERT_TRUE(Grab(frame));
        ++frames;
        ASSERT_TRUE(questionShown(frame));
        ASSERT_FALSE(BarShown(frame) || TapBarShown(frame) || PersonsHudShown(frame))
            << "a bar under the question, frame " << frames;
    }
    frame.Save(OutputPath("quorvel-hud-quit-no-bar.png"));
    EXPECT_GT(frames, 1);
    EXPECT_FALSE(report.Seen("sliding in")) << report.Tail();

    // No keeps the pause menu; back in the game the HUD state takes charge
    // of the bars again (the question had set it aside), and the person's
    // HUD is up.
    ASSERT_TRUE(PageSteps::PressFor(window, report, kNoKey, PageSteps::Pop(PageSteps::kQuestionPage)))
        << report.Tail();
    ASSERT_TRUE(PageSteps::KeyFor(window, report, "Escape", PageSteps::Pop(kPauseMenu))) << report.Tail();
    EXPECT_TRUE(report.WaitFor("hud overlay shown", nullptr, kWaitSeconds)) << report.Tail();
    ASSERT_TRUE(WaitForShot("quorvel-hud-quit-no.png", PersonsHudShown)) << game.Output();
    Quit();
}

TEST_F(HudWindowTest, TheComputersTurnsFastForwardAndSkipUndrawnToThePersonsTurn)
{
    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    timeScale = kForwardTimeScale;
    StartToMainMenu();
    SetUpNewGame();
    ASSERT_TRUE(WaitForHud("quorvel-hud-start.png", PersonsHudShown)) << game.Output();

    // Fast forward, pressed while a computer's turn certainly runs: the key
    // then offers to stop, a label of other letters, and the next whole
    // computer's turn takes less time than the game's clock says it lasts
    // (what is left of the turn pressed in can be a frame or two on a busy
    // machine, too short to time). Unpressed, the clock runs at most the
    // test's time scale faster than the wall's, so the same turn would take
    // at least its clock's time over that scale. The computer may put a
    // question to the person (whether to use an exemption card), which the
    // person answers no; the turn waits for the answer, a time left out.
    Image before;
    ASSERT_TRUE(PressInAComputersTurn("quorvel-hud-computers-turn.png", "ForwardKey", "fast-forward on",
                                      [&](Image const& shot) { before = shot; }))
        << report.Tail();
    bool relabelled = false;
    auto offersToStop = [&](Image const& shot) {
        relabelled = relabelled || (ComputersTurnShown(shot) && LabelInk(shot) != LabelInk(before));
    };
    NorvTest::GameReport::Event started, passed;
    ASSERT_TRUE(WaitChoosing(
        "quorvel-hud-fast-forward.png",
        [&](Image const& shot) {
            offersToStop(shot);
            bool const timing = !started.words.empty() || report.WaitFor(ComputersTurnStarts, &started, 0.0);
            return timing && report.Seen("turn", &passed);
        },
        kRoadSeconds, [&](Image const& shot) { PlayOn(shot); }))
        << report.Tail();
    GameInFront const ran = TimeInFront(report.Between(started, passed));
    double const unpressedMs = ran.gameMs / std::atof(kForwardTimeScale);
    EXPECT_LT(ran.wallMs * kLeastSpeedUp, unpressedMs)
        << "the fast-forwarded turn ran " << ran.wallMs << " ms, against at least " << unpressedMs << " ms unpressed\n"
        << report.Tail();

    // Skip, in a computer's turn (fast forward stays on): nothing is drawn
    // until the person's turn (or a question put to the person), so the
    // picture stays as it was when the skip took hold; then the person's
    // HUD, a question put to the person, or the report of what the
    // computers did shows, and no other frame of a computer's turn was
    // drawn on the way.
    ASSERT_TRUE(PressInAComputersTurn("quorvel-hud-computers-turn-again.png", "SkipKey", "skip on", offersToStop))
        << report.Tail();
    EXPECT_TRUE(relabelled) << "the fast-forward key never offered to stop";
    Image frozen;
    ASSERT_TRUE(Grab(frozen));
    EXPECT_TRUE(frozen.Save(OutputPath("quorvel-hud-skipping.png")));
    // A frame grabbed before the report tells of the skip's end was drawn,
    // if at all, while skipping.
    bool computersTurnDrawn = false;
    ASSERT_TRUE(WaitForFrame("quorvel-hud-skip-ended.png", [&](Image const& frame) {
        if (report.Seen("skip off"))
            return true;
        computersTurnDrawn = computersTurnDrawn || (!frame.Matches(frozen, 0) && ComputersTurnShown(frame));
        return false;
    }, NorvTest::GameReport::kGenerousSeconds)) << report.Tail();
    EXPECT_FALSE(computersTurnDrawn) << "a computer's turn was drawn while skipped";
    ASSERT_TRUE(WaitForShot(
        "quorvel-hud-skipped.png",
        [&](Image const& shot) {
            return PersonsHudShown(shot) || PanelShown(shot) || ChoiceShown(shot) != Choice::None;
        },
        kRoadSeconds))
        << game.Output();
    // The report of what the computers did is answered as a player does,
    // and the game goes on from it.
    if (report.Seen("skip report")) {
        report.Mark();
        ASSERT_TRUE(PressFirstOf({kOkKey})) << report.Tail();
        ASSERT_TRUE(report.WaitFor([](NorvTest::GameReport::Event const&) { return true; })) << report.Tail();
    }
    Quit();
}

// Left with no input at all from a computer's turn on, the game goes on
// through the rests between its frames, whether the computers play or wait
// on a question put to the person: its clock never stands still, however
// the timers fall. A skip pressed in a computer's turn after the person's
// then runs every computer's turn up to the person's in about a second of
// the game's clock each, their messages ending at once as their waits do,
// and the report of what they did follows: every amount they moved, page
// after page, each shown by the space bar.
TEST_F(HudWindowTest, LeftAloneTheComputersPlayOnAndASkipRunsTheirTurnsAtOnce)
{
    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    timeScale = kForwardTimeScale;
    StartToMainMenu();
    SetUpNewGame(kSkippedGamePlayers);
    ASSERT_TRUE(WaitForHud("quorvel-hud-alone-start.png", PersonsHudShown)) << game.Output();
    ASSERT_TRUE(PlayUntil("quorvel-hud-alone-computers.png", [&](Image const&) { return ComputersTurnRunning(); }))
        << report.Tail();
    EXPECT_TRUE(WaitWhileTheClockGoesOn(kLeftAloneMs, kClockStillSeconds))
        << "the game's clock stood still for " << kClockStillSeconds << " s\n"
        << report.Tail();
    Image alone;
    ASSERT_TRUE(Grab(alone));
    EXPECT_TRUE(alone.Save(OutputPath("quorvel-hud-alone-minute.png")));

    ASSERT_TRUE(PlayUntil("quorvel-hud-alone-person.png", [&](Image const&) { return PersonsTurnRunning(); }))
        << report.Tail();
    NorvTest::GameReport::Event before, on, off;
    ASSERT_TRUE(report.Last("turn", &before));
    ASSERT_TRUE(PressInAComputersTurn(
        "quorvel-hud-skip-first.png", "SkipKey", "skip on", [](Image const&) {}, &on))
        << report.Tail();
    // A question put to the person holds the skip until it is answered; the
    // person's turn ends it, and its report comes in the same tick: nothing
    // is played on from there, which could press the report's OK.
    ASSERT_TRUE(PlayUntil("quorvel-hud-skip-all.png", [&](Image const&) { return SkipEnded() && PersonsTurnRunning(); }))
        << report.Tail();
    ASSERT_TRUE(report.Last("skip off", &off));
    // The press takes in the first computer's turn unless that turn ended
    // before it reached the game; the skip then runs the turns from the one
    // it took hold in to the person's.
    int skippedSeat = -1;
    for (NorvTest::GameReport::Event const& event : report.Between(before, on))
        skippedSeat = event.Is("turn") ? event.Number(1) : skippedSeat;
    NorvTest::GameReport::Event personsTurn;
    ASSERT_TRUE(report.Last("turn", &personsTurn) && skippedSeat >= 0) << report.Tail();
    int const computersLeft = (personsTurn.Number(1) - skippedSeat + kSkippedGamePlayers) % kSkippedGamePlayers;
    int turns = 1;
    long long skippingMs = 0;
    long long skipFrom = -1;
    for (NorvTest::GameReport::Event const& event : report.Between(on, off)) {
        turns += ComputersTurnStarts(event) ? 1 : 0;
        if (event.Is("skip on")) {
            skipFrom = event.gameMs;
        } else if (event.Is("skip off") && skipFrom >= 0) {
            skippingMs += event.gameMs - skipFrom;
            skipFrom = -1;
        }
    }
    EXPECT_EQ(turns, computersLeft) << report.Tail();
    EXPECT_LE(skippingMs, kSkippedTurnMs * turns) << turns << " computers' turns skipped\n" << report.Tail();

    // The report of those turns tells every amount they moved, in the words
    // the HUD bar would have said or in the rules' line of its cause that
    // names it, page after page; the space bar shows each page and plays on
    // from the last.
    std::vector<std::string> moved;
    for (NorvTest::GameReport::Event const& event : report.Between(on, off))
        if (event.Is("money"))
            moved.push_back(ReportedText(event, 1));
    ASSERT_FALSE(moved.empty()) << "no money moved in " << turns << " turns\n" << report.Tail();
    for (int page = 1;; ++page) {
        NorvTest::GameReport::Event shown;
        ASSERT_TRUE(report.WaitWhileMoving(
            [&] { return report.Last("skip report page", &shown) && shown.Number(3) == page; }))
            << "page " << page << "\n" << report.Tail();
        ASSERT_TRUE(WaitForShot("quorvel-hud-skip-report-" + std::to_string(page) + ".png", PanelShown))
            << report.Tail();
        ASSERT_TRUE(window.Key("space"));
        if (page == shown.Number(5))
            break;
    }
    ASSERT_TRUE(WaitForShot("quorvel-hud-skip-report-read.png", [](Image const& shot) {
        return !PanelShown(shot) && (PersonsHudShown(shot) || TapBarShown(shot));
    })) << report.Tail();
    NorvTest::GameReport::Event lastLine;
    ASSERT_TRUE(report.Last("skip report line", &lastLine)) << report.Tail();
    std::vector<std::string> lines;
    int showings = 0;
    for (NorvTest::GameReport::Event const& event : report.Between(off, lastLine)) {
        if (event.Is("skip report line"))
            lines.push_back(ReportedText(event, 3));
        showings += event.words.size() == 2 && event.Is("skip report") ? 1 : 0;
    }
    // Shown again, it would have gone back to its first page.
    EXPECT_EQ(showings, 1) << report.Tail();
    // A cause's line may tell several moves (everyone's gifts), so the next
    // move is looked for from it on.
    std::set<std::string> const ownWords(moved.begin(), moved.end());
    auto line = lines.begin();
    for (std::string const& words : moved) {
        std::string const figure = FirstFigure(words);
        line = std::find_if(line, lines.end(), [&](std::string const& shown) {
            return shown == words || (!ownWords.count(shown) && HoldsFigure(shown, figure));
        });
        ASSERT_NE(line, lines.end()) << "\"" << words << "\" is not on a page in its order\n" << report.Tail();
        line += *line == words ? 1 : 0;
    }
    Quit();
}

} // namespace
