// What a person buys is told and charged on the HUD bar of the real
// program: the first house names the home and its price, and the spin that
// follows is asked on a bar that stays to be read; an investment bought
// from the HUD's button takes its price off the bar's money at once and
// says which number was bought. No message of the game is written to the
// HUD bar in the tick it starts to leave, and the bar's money only ever
// counts toward the player's cash. The order of play's spins are said, and
// the new home's message holds the bar for its time.
#include "tests/qrvl/main/GameWindowFixture.h"

#include "qrvl/original/rules/TurnRules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using namespace GameWindow;
using NorvTest::Image;
using ReportEvent = NorvTest::GameReport::Event;

// The person alone on a road whose spins reach the starter homes within a
// few turns; a clock fast enough to get there soon.
constexpr char const* kPurchaseRoadSeed = "7";
constexpr char const* kPurchaseTimeScale = "20";
// How long a new message keeps the HUD bar up, in the game's milliseconds.
constexpr long long kBarHoldMs = 3000;
// How long a press on the bar may take to reach the game before it is
// pressed again (a press on a bar that has started to leave is lost).
constexpr double kBarPressSeconds = 5.0;
// The message box's white and the rows and columns of its text; a line of
// text has hundreds of dark pixels there.
constexpr Rgb kWhiteMessageBox = {0xff, 0xff, 0xff};
constexpr int kToldTextLeft = 320, kToldTextWidth = 260, kToldTextTop = 662, kToldTextHeight = 48;
constexpr int kToldTextInk = 150;

using PurchasesWindowTest = GameWindowFixture;

// A message in the HUD bar's white box.
bool MessageInTheBox(Image const& shot)
{
    if (!shot.RegionIs(kMessageBoxX, kMessageBoxY, 4, 4, kWhiteMessageBox, kTolerance))
        return false;
    int ink = 0;
    for (int y = kToldTextTop; y < kToldTextTop + kToldTextHeight; ++y)
        for (int x = kToldTextLeft; x < kToldTextLeft + kToldTextWidth; ++x)
            ink += NorvTest::SameColour(shot.Pixel(x, y), kWhiteMessageBox, 60) ? 0 : 1;
    return ink > kToldTextInk;
}

TEST_F(PurchasesWindowTest, AHouseAndAnInvestmentAreToldAndChargedOnTheHudBar)
{
    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    seed = kPurchaseRoadSeed;
    timeScale = kPurchaseTimeScale;
    StartToMainMenu();
    SetUpNewGame(1);
    ASSERT_TRUE(WaitForHud("quorvel-purchases-hud.png", PersonsHudShown)) << game.Output();
    // Each choice is answered once its screen has slid in: a tap on a
    // screen still sliding in is lost.
    Image choice;
    ASSERT_TRUE(PlayUntil("quorvel-purchases-path.png", [&](Image const& shot) {
        choice = shot;
        return ChoiceShown(shot) == Choice::TwoCards;
    })) << game.Output();
    ASSERT_TRUE(WaitForChoiceAtRest()) << report.Tail();
    ASSERT_TRUE(Choose(choice));

    // The first house: its name and price on the HUD bar, then the spin
    // again it brings, on a bar that stays up for its time.
    ASSERT_TRUE(PlayUntil("quorvel-purchases-houses.png", [&](Image const& shot) {
        choice = shot;
        return HousesShown(shot);
    })) << game.Output();
    ASSERT_TRUE(WaitForChoiceAtRest()) << report.Tail();
    report.Mark();
    ASSERT_TRUE(Choose(choice));
    ASSERT_TRUE(WaitForShot("quorvel-purchases-bought.png", [](Image const& shot) { return !HousesShown(shot); }))
        << game.Output();
    ReportEvent newHome;
    ASSERT_TRUE(report.WaitFor("message Your new home:", &newHome, kRoadSeconds)) << report.Tail();
    ReportEvent spinAgain;
    ASSERT_TRUE(report.WaitFor("message Spin again!", &spinAgain, kRoadSeconds)) << report.Tail();
    // The new home's message holds the bar for its time before the next.
    EXPECT_GE(spinAgain.gameMs - newHome.gameMs, kBarHoldMs) << newHome.text;
    ReportEvent left;
    ASSERT_TRUE(report.WaitFor(
        [](ReportEvent const& event) {
            return event.Is(std::string("sliding out ") + kHudBar) || event.Is("wheel released");
        },
        &left, kRoadSeconds))
        << report.Tail();
    EXPECT_GE(left.gameMs - spinAgain.gameMs, kBarHoldMs) << left.text;

    // At the wheel the person opens the investment numbers from the HUD
    // bar (its tap-to-play bar brings it) and buys the first number.
    ReportEvent before;
    ASSERT_TRUE(report.WaitWhileMoving([&] {
        ReportEvent slide;
        if (LastSlideOf(kTapBar, slide) && slide.Is(kTapBarIn)) {
            if (Press(kTapToPlayButton))
                WaitForBarAtRest(kHudBar, kBarPressSeconds);
            return false;
        }
        if (!LastSlideOf(kHudBar, slide) || !slide.Is(kHudBarIn) || !report.Last(PersonsMoney, &before))
            return false;
        report.Mark();
        return Press(kInvestButton) && report.WaitFor("numbers 0 of 1", nullptr, kBarPressSeconds);
    })) << report.Tail();
    ASSERT_TRUE(Press(SpinToWinNumber(0)));
    ASSERT_TRUE(report.WaitFor("numbers 1 of 1")) << report.Tail();
    // The page with its prompt naming the price, for a look.
    ASSERT_TRUE(WaitForShot("quorvel-purchases-numbers.png", [](Image const&) { return true; }));
    ASSERT_TRUE(Press(kOkKey));
    ASSERT_TRUE(report.WaitFor("message You buy investment number 1 for")) << report.Tail();
    int const charged = before.Number(2) - TurnRules::kInvestmentPrice;
    ASSERT_TRUE(report.WaitFor([&](ReportEvent const& event) {
        return PersonsMoney(event) && event.Number(2) == charged;
    })) << "the bar never showed "
        << charged << "\n"
        << report.Tail();
    // The bar stays, its message there to read: look at the screenshot.
    ASSERT_TRUE(WaitForShot("quorvel-purchases-investment-told.png", [](Image const& shot) {
        return BarShown(shot) && MessageInTheBox(shot);
    })) << report.Tail();
    ReportEvent standing;
    ASSERT_TRUE(report.Last("message", &standing));
    EXPECT_TRUE(standing.Is("message You buy investment number 1 for")) << standing.text;

    // The order of play was said on the bar: who spun what, who goes first.
    std::ifstream lines(report.Path());
    bool orderSaid = false;
    for (std::string line; std::getline(lines, line) && !orderSaid;)
        orderSaid =
            line.find(" message Zoe spun ") != std::string::npos && line.find("Zoe goes first!") != std::string::npos;
    EXPECT_TRUE(orderSaid);

    for (std::string const& lost : MessagesOnALeavingBar(report.Path()))
        ADD_FAILURE() << "written as the HUD bar leaves, at " << lost;
    for (std::string const& step : MoneyStepsAwayFromCash(report.Path()))
        ADD_FAILURE() << "the HUD bar's money went away from the cash at " << step;
    for (std::string const& count : CountsUnsaid(report.Path()))
        ADD_FAILURE() << "the HUD bar's money counted before its amount was said at " << count;
    Quit();
}

} // namespace
