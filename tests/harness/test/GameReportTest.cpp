// The game's report is read while the game writes it: a line counts once its
// newline is written, each wait goes on from the event the last one found, and
// what stands now is the latest event of its kind.
#include "tests/harness/GameReport.h"
#include "tests/harness/TestWindow.h"
#include "tests/support/PageSteps.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using NorvTest::GameReport;

// Long enough for a file just written to be read; a wait that must fail
// takes this long.
constexpr double kShortWait = 0.2;

void Append(std::string const& path, char const* text)
{
    std::ofstream(path, std::ios::app) << text;
}

TEST(GameReport, ReadsWholeLinesAsTheGameWritesThemAndWaitsOnFromTheLastFound)
{
    GameReport report;
    report.Reset(NorvTest::OutputPath("game-report-test.txt"));
    EXPECT_FALSE(report.WaitFor("mode", nullptr, kShortWait)) << "no report written yet";

    Append(report.Path(), "10 40 mode push ModeGame\n25 100 turn 1 comp");
    GameReport::Event found;
    EXPECT_FALSE(report.WaitFor("turn", nullptr, kShortWait)) << "half a line read";
    Append(report.Path(), "uter Max\n30 120 wheel rest 7\nnot a line\n");
    ASSERT_TRUE(report.WaitFor("turn 1 computer", &found, kShortWait));
    EXPECT_EQ(found.wallMs, 25);
    EXPECT_EQ(found.gameMs, 100);
    EXPECT_EQ(found.Number(1), 1);
    EXPECT_EQ(found.Number(2), -1);
    EXPECT_EQ(found.Number(9), -1);
    EXPECT_FALSE(report.Seen("mode push")) << "an event before the last found was looked at again";
    EXPECT_FALSE(report.Seen("skip"));
    ASSERT_TRUE(report.Seen("wheel rest", &found)) << "a look that found nothing passed over events";
    EXPECT_EQ(found.Number(2), 7);
    EXPECT_FALSE(report.Seen("wheel")) << "one event found twice";
    EXPECT_FALSE(report.Seen("not")) << "a line without its clocks read as an event";

    // What stands now is the latest event of its kind, looked at again.
    Append(report.Path(), "40 130 camera moving\n");
    EXPECT_FALSE(report.WaitUntilLast("camera", "camera wheel", kShortWait));
    Append(report.Path(), "50 150 camera wheel\n");
    EXPECT_TRUE(report.WaitUntilLast("camera", "camera wheel", kShortWait));
    ASSERT_TRUE(report.Last("mode", &found));
    EXPECT_EQ(found.text, "10 40 mode push ModeGame");
    GameReport::Event turn, moving;
    ASSERT_TRUE(report.Last("turn", &turn));
    ASSERT_TRUE(report.Last("camera moving", &moving));
    std::vector<GameReport::Event> const between = report.Between(turn, moving);
    ASSERT_EQ(between.size(), 3u);
    EXPECT_EQ(between.front().text, turn.text);
    EXPECT_EQ(between[1].text, "30 120 wheel rest 7");
    EXPECT_EQ(between.back().text, moving.text);
    // A line written twice in one tick is two events: the span ends at the
    // one found, not at the first written alike.
    Append(report.Path(), "55 150 skip report line Sam gets £5,000.\n55 150 skip report line Sam gets £5,000.\n");
    GameReport::Event secondLine;
    ASSERT_TRUE(report.Last("skip report line", &secondLine));
    EXPECT_EQ(report.Between(turn, secondLine).size(), 6u);
    EXPECT_EQ(report.Between(secondLine, turn).size(), 0u) << "a span that ends before it starts";

    // What the game does after a mark, and nothing before it.
    Append(report.Path(), "60 160 wheel rest 3\n");
    report.Mark();
    Append(report.Path(), "70 170 wheel released 120 spinning\n");
    EXPECT_FALSE(report.Seen("wheel rest")) << "an event before the mark";
    EXPECT_TRUE(report.Seen("wheel released"));

    // A new run of the game starts a new report.
    report.Reset(report.Path());
    Append(report.Path(), "5 0 mode push ModeSplash\n");
    EXPECT_TRUE(report.WaitFor("mode push ModeSplash", nullptr, kShortWait));
    EXPECT_NE(report.Tail().find("ModeSplash"), std::string::npos);
}

TEST(GameReport, ClockLinesMoveTheGamesTimeOnButAreNoProgress)
{
    GameReport report;
    report.Reset(NorvTest::OutputPath("game-report-clock-test.txt"));
    Append(report.Path(), "10 1000 wheel rest 4\n");
    long long const since = report.GameMs();
    EXPECT_EQ(since, 1000);
    // Half a second of the game's clock, counted from where it may have
    // stood past the latest line.
    Append(report.Path(), "20 1200 clock\n30 1400 clock\n40 1800 clock\n");
    EXPECT_FALSE(report.WaitForGameTime(since, 500, kShortWait));
    EXPECT_EQ(report.GameMs(), 1800);
    Append(report.Path(), "50 1900 clock\n");
    EXPECT_TRUE(report.WaitForGameTime(since, 500, kShortWait));
    EXPECT_FALSE(report.Seen("clock")) << "a clock line read as an event";
    EXPECT_EQ(report.Tail().find("clock"), std::string::npos);

    // A game whose clock goes on but whose play has stopped stands still.
    EXPECT_FALSE(report.WaitWhileMoving(
        [&] {
            Append(report.Path(), "60 2900 clock\n");
            return false;
        },
        kShortWait));
}

// A control is pressed where the latest page to report its name put it; a
// name nobody reported, a line cut short, or one from before the latest
// change of mode gives no place.
TEST(GameReport, AControlStandsWhereItsLatestLineSays)
{
    GameReport report;
    report.Reset(NorvTest::OutputPath("game-report-controls-test.txt"));
    GameReport::Control control;
    EXPECT_FALSE(report.WaitForControl("OKKey", control, kShortWait)) << "no control reported yet";
    Append(report.Path(),
           "10 40 control OKKey 352 400 320 52\n20 60 control BackButton 352 470 320 52\n"
           "30 80 control Wheel1 296 304\n");
    ASSERT_TRUE(report.WaitForControl("OKKey", control, kShortWait));
    EXPECT_EQ(control.CentreX(), 512);
    EXPECT_EQ(control.CentreY(), 426);
    EXPECT_FALSE(report.WaitForControl("OK", control, kShortWait)) << "a name matched by its start";
    EXPECT_FALSE(report.WaitForControl("Wheel1", control, kShortWait)) << "a line without its size";
    Append(report.Path(), "40 100 control OKKey 452 300 100 40\n");
    ASSERT_TRUE(report.WaitForControl("OKKey", control, kShortWait));
    EXPECT_EQ(control.left, 452);
    EXPECT_EQ(control.top, 300);
    EXPECT_EQ(control.width, 100);
    EXPECT_EQ(control.height, 40);
    EXPECT_EQ(report.Controls().size(), 2u) << "OKKey once, at its latest place, and BackButton";
    EXPECT_EQ(report.Controls()["OKKey"].left, 452);
    Append(report.Path(), "50 120 mode push ModeYesNo\n");
    EXPECT_FALSE(report.WaitForControl("OKKey", control, kShortWait)) << "a control of a page covered since";
    EXPECT_TRUE(report.Controls().empty());
}

// A tap sent after a look the game had already passed (the ranking's OK
// pressed while the test still saw the statement before it) opens the page
// the next step means to open: the step finds that change, made since the
// page it stands on was shown, and presses nothing on the new page; a change
// a wait has found already is not found again.
TEST(GameReport, AStepFindsTheChangeAnInputInFlightMade)
{
    GameReport report;
    report.Reset(NorvTest::OutputPath("game-report-in-flight-test.txt"));
    Append(report.Path(),
           "10 40 mode push ModeEndgame\n20 60 slide in ModeEndgame\n"
           "30 80 control OKKey 352 400 320 52\n");
    ASSERT_TRUE(report.WaitFor("slide in ModeEndgame", nullptr, kShortWait));
    // The page beneath the new one reports its keys again after the push.
    Append(report.Path(), "285 100 mode push ModeJournal\n290 110 control OKKey 352 400 320 52\n");
    // A window never found: a press would fail.
    NorvTest::TestWindow const noWindow;
    EXPECT_TRUE(PageSteps::PressFor(noWindow, report, "OKKey", "mode push ModeJournal")) << report.Tail();
    report.MarkPage();
    EXPECT_FALSE(report.Seen("mode")) << "a change a wait found, looked at again";

    // Events before the page's change belong to the page before.
    Append(report.Path(), "300 120 control BackButton 10 10 50 50\n310 130 mode pop ModeJournal\n");
    report.MarkPage();
    EXPECT_FALSE(report.Seen("control")) << "an event of the page before";
    EXPECT_TRUE(report.Seen("mode pop ModeJournal"));
}

} // namespace
