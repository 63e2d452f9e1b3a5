// Two people share the computer: they set up one after the other, where a
// colour the first took is drawn as taken and refuses the second's click;
// the first opens the status screens and the players' overview from the
// HUD and flicks the wheel with the mouse, each picks their own Share the
// Wealth cards, and the game hands the device over with the next person's
// car in view.
#include "tests/qrvl/main/GameWindowFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace {

using namespace GameWindow;
using NorvTest::Image;

constexpr int kPassAndPlayY = MainMenuSpots::ButtonY(MainMenuSpots::kPassAndPlay);
// The green colour, below red; the character page shows a face there.
constexpr int kGreenColourX = 352;
constexpr int kGreenColourY = 440;
constexpr Rgb kGreen = {0x4c, 0xc2, 0x7a};
// The first character of the top row.
constexpr int kFirstCharacterX = 276;
constexpr int kFirstCharacterY = 280;

// Below the Share the Wealth cards, the line naming whose cards they are,
// in white letters.
struct Box {
    int x, y, width, height;
};
constexpr Box kOwnerLine = {412, 670, 200, 36};
constexpr int kOwnerLineInk = 150;
// The HUD's tab behind Ann's portrait is a shade of her red.
constexpr int kTabTolerance = 30;
// Bo's purple car body, lit from above, somewhere over the HUD bar; a car
// the camera films covers thousands of pixels.
constexpr Rgb kBosCar = {176, 90, 243};
constexpr Box kBoard = {0, 0, kWidth, 640};
constexpr int kCarInView = 400;
// The saved game ends with a check sum of this many bytes.
constexpr size_t kSumBytes = 4;

// The HUD bar's round keys: next event (its red ring lit while a notice
// waits), money, investment and information.
constexpr int kHudButtonY = 650 + 34;
constexpr int kMoneyButtonX = 812 + 34;
constexpr int kInvestButtonX = 880 + 34;
constexpr int kInfoButtonX = 948 + 34;
constexpr int kNextEventX = 602 + 34;
constexpr int kNextEventRing = 22;
constexpr int kButtonRingAbove = 30;

bool NextEventShown(Image const& shot)
{
    return shot.RegionIs(kNextEventX - kNextEventRing, kHudButtonY, 2, 2, kRed, kTolerance)
        && shot.RegionIs(kNextEventX + kNextEventRing, kHudButtonY, 2, 2, kRed, kTolerance);
}

// A lit HUD button's white ring, at its top; a dimmed one shows the bar's
// blue through it.
bool ButtonRingLit(Image const& shot, int buttonX)
{
    return NorvTest::SameColour(shot.Pixel(buttonX, kHudButtonY - kButtonRingAbove), {0xff, 0xff, 0xff}, 4);
}

int Ink(Image const& shot, Box const& box)
{
    int ink = 0;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x)
            ink += NorvTest::SameColour(shot.Pixel(x, y), {0xff, 0xff, 0xff}, 30) ? 1 : 0;
    return ink;
}

int CarPixels(Image const& shot, Rgb const& body)
{
    int count = 0;
    for (int y = kBoard.y; y < kBoard.y + kBoard.height; ++y)
        for (int x = kBoard.x; x < kBoard.x + kBoard.width; ++x)
            count += NorvTest::SameColour(shot.Pixel(x, y), body, 25) ? 1 : 0;
    return count;
}

class PassAndPlayWindowTest : public GameWindowFixture {
protected:
    // The game last saved during a hand-over: the flag that says so is the
    // body's last byte before the file's check sum.
    bool HandOverPending() const
    {
        std::ifstream file(dataHome / "Quorvel" / "quorvelpnp.sav", std::ios::binary);
        std::vector<char> const bytes((std::istreambuf_iterator<char>(file)), {});
        return bytes.size() > kSumBytes && bytes[bytes.size() - kSumBytes - 1] == 1;
    }
};

bool ColourPageShown(Image const& shot)
{
    return shot.RegionIs(kGreenColourX, kGreenColourY, 6, 6, kGreen, 40);
}

// Types a name on the name page, the page the character's click opens,
// and confirms it.
void NameAndConfirm(NorvTest::TestWindow const& window, std::vector<char const*> const& keys)
{
    std::this_thread::sleep_for(kPageChange);
    for (char const* key : keys)
        ASSERT_TRUE(window.Key(key));
    ASSERT_TRUE(window.Click(kNameOkX, kNameOkY));
}

TEST_F(PassAndPlayWindowTest, TwoPeopleSetUpPickTheirOwnCardsAndHandOverWithTheNextCarInView)
{
    StartToMainMenu();
    std::this_thread::sleep_for(kPageChange * 2);
    ASSERT_TRUE(window.Click(kButtonX, kPassAndPlayY));
    std::this_thread::sleep_for(kPageChange * 2);
    ASSERT_TRUE(window.Click(kPlayersX, PlayersY(2)));
    ASSERT_TRUE(WaitForShot("quorvel-pnp-colours.png", [](Image const& shot) {
        return shot.RegionIs(kRedColourX, kRedColourY, 6, 6, kRed, kTolerance);
    })) << game.Output();
    ASSERT_TRUE(window.Click(kRedColourX, kRedColourY));
    ASSERT_TRUE(WaitForShot("quorvel-pnp-characters.png", [](Image const& shot) { return !ColourPageShown(shot); }))
        << game.Output();
    ASSERT_TRUE(window.Click(kFirstCharacterX, kFirstCharacterY));
    NameAndConfirm(window, {"a", "n", "n"});

    // The second person's colours: red faded over the panel, the others as
    // they were.
    Image taken;
    ASSERT_TRUE(WaitForShot("quorvel-pnp-colour-taken.png", [&](Image const& shot) {
        taken = shot;
        return ColourPageShown(shot);
    })) << game.Output();
    EXPECT_FALSE(taken.RegionIs(kRedColourX, kRedColourY, 6, 6, kRed, 40));
    ASSERT_TRUE(window.Click(kRedColourX, kRedColourY));
    std::this_thread::sleep_for(kPageChange * 2);
    ASSERT_TRUE(WaitForShot("quorvel-pnp-colour-refused.png", ColourPageShown)) << game.Output();
    ASSERT_TRUE(window.Click(kPurpleColourX, kPurpleColourY));
    ASSERT_TRUE(WaitForShot("quorvel-pnp-characters-second.png", [](Image const& shot) {
        return !ColourPageShown(shot);
    })) << game.Output();
    ASSERT_TRUE(window.Click(kSixthCharacterX, kSixthCharacterY));
    NameAndConfirm(window, {"b", "o"});

    // The first to spin for the order of play flicks the wheel with the
    // mouse at an ordinary speed; the wheel turns, and the Share the Wealth
    // cards to pick from follow its result.
    ASSERT_TRUE(WaitChoosing("quorvel-pnp-first-wheel.png", TapBarShown, kHudSeconds, [&](Image const&) {
        window.Click(kOffWheelX, kOffWheelY);
    })) << game.Output();
    ASSERT_TRUE(window.Click(kBarX, kBarY));
    std::this_thread::sleep_for(kBarsChange);
    ASSERT_TRUE(WaitForShot("quorvel-pnp-first-spin.png", [](Image const& shot) {
        return WheelInTheMiddle(shot) && !TapBarShown(shot);
    })) << game.Output();
    // While the players spin for the order of play, Ann holds no Share the
    // Wealth card and no investment: the HUD's money and investment buttons
    // are dimmed and a click on either leaves her at the wheel. She looks at
    // the players from the information button; its screen covers the HUD,
    // and Escape, as its Back, brings her back to the wheel.
    for (int const buttonX : {kMoneyButtonX, kInvestButtonX}) {
        ASSERT_TRUE(window.Click(buttonX, kHudButtonY));
        std::this_thread::sleep_for(kSlideIn);
        std::string const name = "quorvel-pnp-dimmed-" + std::to_string(buttonX) + ".png";
        ASSERT_TRUE(WaitForShot(name, [&](Image const& shot) {
            return WaitingToSpin(shot) && WheelInTheMiddle(shot) && !ButtonRingLit(shot, buttonX);
        })) << game.Output();
    }
    ASSERT_TRUE(window.Click(kInfoButtonX, kHudButtonY));
    ASSERT_TRUE(WaitForShot("quorvel-pnp-overview.png", [](Image const& shot) { return !WaitingToSpin(shot); }))
        << game.Output();
    std::this_thread::sleep_for(kSlideIn);
    ASSERT_TRUE(window.Key("Escape"));
    ASSERT_TRUE(WaitForShot("quorvel-pnp-overview-closed.png", [](Image const& shot) {
        return WaitingToSpin(shot) && WheelInTheMiddle(shot);
    })) << game.Output();
    std::this_thread::sleep_for(kBarsChange);
    ASSERT_TRUE(FlickLikeAMouse());
    Image shot;
    ASSERT_TRUE(WaitForShot(
        "quorvel-pnp-flicked.png",
        [&](Image const& seen) {
            shot = seen;
            return ChoiceShown(seen) == Choice::Fan;
        },
        kHudSeconds))
        << game.Output();
    EXPECT_GT(Ink(shot, kOwnerLine), kOwnerLineInk) << "no line says whose cards they are";

    // Once both cars are on the road, the device passes from Ann to Bo with
    // Bo's purple car in view while the game waits for him to take it. The
    // screenshots come a second or two apart, so one of the hand-overs met
    // on the way is caught.
    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    ASSERT_TRUE(WaitChoosing(
        "quorvel-pnp-hand-over.png",
        [&](Image const& shot) {
            return HandOverPending() && shot.RegionIs(kTabX, kTabY, 4, 4, kPersonsTab, kTolerance)
                && CarPixels(shot, kBosCar) > kCarInView;
        },
        kRoadSeconds,
        [&](Image const& shot) {
            // What happened to a person during the other turns waits for
            // the next-event key.
            if (NextEventShown(shot))
                window.Click(kNextEventX, kHudButtonY);
            else
                PlayOn(shot);
        }))
        << "no hand-over to Bo showed his car\n"
        << game.Output();
}

} // namespace
