// A choice made during a move is saved at once by the real program: the
// house bought is in the saved game before the move ends (the spin it
// brings), so the window closed from then on keeps it, and Continue brings
// it back charged once, the turn going on from the end of that move.
#include "tests/qrvl/main/GameWindowFixture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

using namespace GameWindow;
using NorvTest::Image;
using MoveEvent = NorvTest::GameReport::Event;

// The person alone on a road whose spins reach the starter homes within a
// few turns; a clock fast enough to get there soon.
constexpr char const* kHouseRoadSeed = "7";
constexpr char const* kHouseRoadTimeScale = "20";
// The saved turn state of a move whose rules are played.
constexpr char const* kSavedWithTheMovePlayed = "game saved 1";

using KeptMoveWindowTest = GameWindowFixture;

TEST_F(KeptMoveWindowTest, AHouseBoughtIsSavedBeforeTheMoveEndsAndContinueKeepsItChargedOnce)
{
    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    seed = kHouseRoadSeed;
    timeScale = kHouseRoadTimeScale;
    StartToMainMenu();
    SetUpNewGame(1);
    ASSERT_TRUE(WaitForHud("quorvel-kept-move-hud.png", PersonsHudShown)) << game.Output();
    ASSERT_TRUE(PlayUntil("quorvel-kept-move-path.png", [](Image const& shot) {
        return ChoiceShown(shot) == Choice::TwoCards;
    })) << game.Output();
    ASSERT_TRUE(WaitForChoiceAtRest()) << report.Tail();
    ASSERT_TRUE(PressFirstOf({std::begin(kRightWays), std::end(kRightWays)})) << report.Tail();

    // The house bought, the game is saved before the move has ended: before
    // the spin the house brings is asked for.
    ASSERT_TRUE(PlayUntil("quorvel-kept-move-houses.png", HousesShown)) << game.Output();
    ASSERT_LT(SavedHouse(), 0);
    ASSERT_TRUE(WaitForChoiceAtRest()) << report.Tail();
    report.Mark();
    ASSERT_TRUE(Press(kBuyButton)) << report.Tail();
    ASSERT_TRUE(WaitForShot("quorvel-kept-move-bought.png", [](Image const& shot) { return !HousesShown(shot); }))
        << game.Output();
    MoveEvent saved;
    ASSERT_TRUE(report.WaitFor([](MoveEvent const& event) { return event.Is("game saved") || event.Is("wheel ready"); },
                               &saved, kRoadSeconds))
        << report.Tail();
    EXPECT_TRUE(saved.Is(kSavedWithTheMovePlayed))
        << "the house was not saved before the move ended: " << saved.text << "\n"
        << report.Tail();
    Quit();
    SavedGame const closed = Saved();
    SavedPlayer const* person = closed.Find(kPersonsName);
    ASSERT_NE(person, nullptr);
    int const house = person->house;
    EXPECT_GE(house, 0) << "the house was lost with the window";
    int const cash = person->cash;
    int const loans = person->loans;

    // Continue: the turn goes on to the wheel, the house kept and its price
    // neither given back nor taken again.
    StartToMainMenu();
    ASSERT_TRUE(Press(kContinueButton));
    ASSERT_TRUE(report.WaitFor("wheel ready", nullptr, kHudSeconds)) << report.Tail();
    MoveEvent shown;
    ASSERT_TRUE(report.Last(PersonsMoney, &shown)) << report.Tail();
    EXPECT_EQ(shown.Number(2), cash) << shown.text;
    Quit();
    SavedGame const kept = Saved();
    person = kept.Find(kPersonsName);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->house, house);
    EXPECT_EQ(person->cash, cash);
    EXPECT_EQ(person->loans, loans);
}

} // namespace
