// The person's first turns in the real program: looking round the board
// while spinning for first, the space bar brings the wheel back and spins
// it; after the first action's popup the turn waits at the wheel, in view;
// an investment number bought there outlives the program told to end, and
// Continue brings it back, charged once, kept again as the window closes,
// and asks for the spin once.
#include "tests/qrvl/main/GameWindowFixture.h"

#include "qrvl/original/rules/TurnRules.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace GameWindow;
using NorvTest::Image;
using WheelReportEvent = NorvTest::GameReport::Event;

// The investment number bought: the first.
constexpr int kFirstNumber = 0;

class TurnAtTheWheelWindowTest : public GameWindowFixture {
protected:
    SavedPlayer SavedPerson() const
    {
        SavedGame const saved = Saved();
        SavedPlayer const* person = saved.Find(kPersonsName);
        return person ? *person : SavedPlayer{};
    }

    std::filesystem::file_time_type SavedAt() const
    {
        return std::filesystem::last_write_time(dataHome / "Quorvel" / "quorvel.sav");
    }
};

TEST_F(TurnAtTheWheelWindowTest, TheFirstTurnWaitsAtTheWheelAndANumberBoughtThereOutlivesTheProgram)
{
    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    timeScale = kPlayTimeScale;
    StartToMainMenu();
    SetUpNewGame(1);
    ASSERT_TRUE(WaitForHud("quorvel-turn-hud.png", PersonsHudShown)) << game.Output();

    // Spinning for first, the person looks round the board; the space bar
    // brings the wheel back and spins it.
    ASSERT_TRUE(PressOnTheHudBar(kExploreButton, "camera moving")) << report.Tail();
    ASSERT_TRUE(report.WaitFor("camera free-look", nullptr, kWaitSeconds)) << report.Tail();
    report.Mark();
    ASSERT_TRUE(window.Key("space"));
    ASSERT_TRUE(report.WaitFor("wheel spinning", nullptr, kWaitSeconds))
        << "the space bar did not spin from looking round\n"
        << report.Tail();

    // College or a career, and the career's cards; then the first action's
    // popup, and once it is closed the turn waits at the wheel.
    ASSERT_NO_FATAL_FAILURE(PlayToTheWheelAfterTheFirstPopup("quorvel-turn"));

    // The number bought at the wheel outlives the program told to end.
    SavedPlayer const before = SavedPerson();
    ASSERT_EQ(before.investment, -1);
    ASSERT_NO_FATAL_FAILURE(BuyANumberAtTheWheel(kFirstNumber));
    ASSERT_EQ(kill(game.Pid(), SIGTERM), 0);
    ASSERT_EQ(game.WaitForExit(kWaitSeconds), 0) << game.Output();
    // The first turn's popup asks for the spin itself: no message went to a
    // HUD bar that leaves for it or is not there to read.
    WheelReportEvent popup;
    ASSERT_TRUE(report.Last("popup S_1ST_ACTION_I3D", &popup));
    WheelReportEvent unread;
    // The last turn's message going is no message written.
    auto const written = [&](WheelReportEvent const& event) {
        return event.gameMs == popup.gameMs && event.Is("message") && !event.Is("message gone");
    };
    EXPECT_FALSE(report.Last(written, &unread))
        << unread.text;
    for (std::string const& lost : MessagesOnALeavingBar(report.Path()))
        ADD_FAILURE() << "written as the HUD bar leaves, at " << lost;
    SavedPlayer const bought = SavedPerson();
    EXPECT_EQ(bought.investment, kFirstNumber);
    EXPECT_EQ(bought.cash, before.cash - TurnRules::kInvestmentPrice);
    EXPECT_EQ(bought.loans, before.loans);

    // Continue: at the wheel, the investment key says the number is held;
    // the window closed there keeps it, charged once.
    StartToMainMenu();
    ASSERT_TRUE(Press(kContinueButton));
    ASSERT_TRUE(report.WaitFor("wheel ready", nullptr, kHudSeconds)) << report.Tail();
    // The continued turn asks for the spin once.
    std::ifstream lines(report.Path());
    int asked = 0;
    for (std::string line; std::getline(lines, line);)
        asked += line.find(" message Your turn! Spin the wheel.") != std::string::npos ? 1 : 0;
    EXPECT_EQ(1, asked) << report.Tail();
    ASSERT_TRUE(PressOnTheHudBar(kInvestButton, "mode push ModeStatus")) << report.Tail();
    WheelReportEvent answer;
    ASSERT_TRUE(report.WaitFor(
        [](WheelReportEvent const& event) { return event.Is("mode push ModeYesNo") || event.Is("mode push ModeSpin2Win"); },
        &answer, kWaitSeconds))
        << report.Tail();
    EXPECT_TRUE(answer.Is("mode push ModeYesNo")) << "the number bought was offered again\n" << report.Tail();
    ASSERT_TRUE(WaitForShot("quorvel-turn-already-invested.png", PanelShown)) << game.Output();
    auto const savedBeforeClosing = SavedAt();
    Quit();
    EXPECT_GT(SavedAt(), savedBeforeClosing) << "closing the window at the wheel saved nothing";
    SavedPlayer const kept = SavedPerson();
    EXPECT_EQ(kept.investment, kFirstNumber);
    EXPECT_EQ(kept.cash, bought.cash);
    EXPECT_EQ(kept.loans, bought.loans);
}

} // namespace
