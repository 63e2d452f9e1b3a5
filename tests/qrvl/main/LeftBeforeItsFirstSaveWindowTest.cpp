// A new game left before its first save, by the real program: left at the
// welcome popup over a fresh folder, it leaves no game to continue and no
// file of it; left over its first screen after a game was kept, it leaves
// that game's file byte for byte and Continue brings that game back.
#include "tests/qrvl/main/GameWindowFixture.h"
#include "tests/qrvl/main/WholeFile.h"

#include "tests/support/PageSteps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

using namespace GameWindow;
using NorvTest::Image;

// The saved games of the three kinds of game, as the user's folder names
// them.
constexpr char const* kEverySaveFile[] = {"quorvel.sav", "quorvelpnp.sav", "quorvelparty.sav"};
// The popup of the first set-up's welcome, and the last one before the
// spins for the order of play, by which the set-up is kept.
constexpr char const* kWelcomePopup = "popup S_GAME_START_I3D";
constexpr char const* kFirstSpinPopup = "popup S_1st_SPIN_I3D";

class LeftBeforeItsFirstSaveWindowTest : public GameWindowFixture {
protected:
    // Escape over whatever stands over the board, then the pause menu's
    // exit and yes: the main menu replaces the game.
    void LeaveAtOnce(std::string const& shots)
    {
        report.Mark();
        ASSERT_TRUE(window.Key("Escape"));
        ASSERT_TRUE(report.WaitFor("mode push ModePause")) << report.Tail();
        ASSERT_TRUE(PageSteps::PressFor(window, report, kExitGameButton, PageSteps::Push(PageSteps::kQuestionPage)))
            << report.Tail();
        ASSERT_TRUE(WaitForButtonShown(shots + "-question.png", kYesKey)) << game.Output();
        ASSERT_TRUE(PageSteps::PressFor(window, report, kYesKey, "mode push ModeMainMenu")) << report.Tail();
    }

    // Whether the main menu, drawn again, offers a game to continue.
    bool MenuOffersContinue(std::string const& shot)
    {
        NorvTest::GameReport::Control exit;
        EXPECT_TRUE(report.WaitForControl(kExitGameButton, exit)) << report.Tail();
        EXPECT_TRUE(WaitForShot(shot, MainMenuShown)) << game.Output();
        return report.Controls().count(kContinueButton) != 0;
    }

    // Every file of the user's folder whose name begins with a saved game's,
    // with its size: the saves and any copy set aside.
    std::string SaveFilesAndSizes() const
    {
        std::set<std::string> files;
        for (auto const& entry : std::filesystem::directory_iterator(dataHome / "Quorvel"))
            for (char const* save : kEverySaveFile)
                if (entry.path().filename().string().rfind(save, 0) == 0)
                    files.insert(entry.path().filename().string() + " " + std::to_string(entry.file_size()) + "\n");
        std::string listed;
        for (std::string const& file : files)
            listed += file;
        return listed;
    }
};

TEST_F(LeftBeforeItsFirstSaveWindowTest, ItLeavesNoGameOrTheGameKeptBeforeItUntouched)
{
    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    timeScale = kPlayTimeScale;
    StartToMainMenu();

    // A fresh folder: the game set up and left at its welcome.
    report.Mark();
    SetUpNewGame();
    ASSERT_TRUE(report.WaitFor(kWelcomePopup)) << report.Tail();
    ASSERT_TRUE(WaitForShot("left-at-the-welcome.png", PanelShown)) << game.Output();
    ASSERT_NO_FATAL_FAILURE(LeaveAtOnce("left-at-the-welcome"));
    EXPECT_FALSE(MenuOffersContinue("left-at-the-welcome-menu.png"));
    // No game was saved, and nothing was set aside: the files the start
    // makes for the saves still hold nothing.
    EXPECT_EQ(SaveFilesAndSizes(), "quorvel.sav 0\nquorvelparty.sav 0\nquorvelpnp.sav 0\n") << SaveFilesAndSizes();

    // A game kept: set up, its cards picked, and left before the spins
    // for the order of play.
    report.Mark();
    SetUpNewGame();
    ASSERT_TRUE(WaitChoosing(
        "kept-set-up.png", [&](Image const&) { return report.Last(kFirstSpinPopup); }, kHudSeconds,
        [&](Image const&) { window.Click(kOffWheelX, kOffWheelY); }))
        << report.Tail();
    ASSERT_NO_FATAL_FAILURE(LeaveTheGame());
    ASSERT_TRUE(MenuOffersContinue("kept-set-up-menu.png"));
    std::string const kept = ReadFile(dataHome / "Quorvel" / "quorvel.sav");
    ASSERT_FALSE(kept.empty());

    // Another new game, in place of the kept one, left at its first screen.
    ASSERT_TRUE(PageSteps::PressFor(window, report, kNewGameButton, PageSteps::Push(PageSteps::kQuestionPage)))
        << report.Tail();
    ASSERT_TRUE(Press(kYesKey)) << report.Tail();
    ASSERT_NO_FATAL_FAILURE(AnswerSetUp());
    ASSERT_TRUE(report.WaitFor("slide in ModeChooseShareTheWealth")) << report.Tail();
    ASSERT_NO_FATAL_FAILURE(LeaveAtOnce("left-at-its-cards"));
    ASSERT_TRUE(MenuOffersContinue("left-at-its-cards-menu.png"));
    EXPECT_EQ(ReadFile(dataHome / "Quorvel" / "quorvel.sav"), kept);

    // Continue brings back the kept game, the person's colour on the HUD.
    NorvTest::GameReport::Control continueButton;
    ASSERT_TRUE(report.WaitForControl(kContinueButton, continueButton)) << report.Tail();
    ASSERT_TRUE(Press(kContinueButton)) << report.Tail();
    ASSERT_TRUE(WaitForHud("kept-set-up-continued.png", PersonsHudShown)) << game.Output();
    Quit();
}

} // namespace
