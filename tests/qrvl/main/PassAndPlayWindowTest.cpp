// Two people share the computer: they set up one after the other, where a
// colour the first took is drawn as taken and refuses the second's click,
// and the game hands the device over with the next person's car in view.
#include "tests/qrvl/main/GameWindowFixture.h"

#include <gtest/gtest.h>

#include <thread>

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

using PassAndPlayWindowTest = GameWindowFixture;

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

TEST_F(PassAndPlayWindowTest, TwoPeopleSetUpAndTheTakenColourIsDrawnAsTakenAndRefused)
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
    ASSERT_TRUE(WaitForShot("quorvel-pnp-characters.png", [](Image const& shot) {
        return !ColourPageShown(shot);
    })) << game.Output();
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
    ASSERT_TRUE(WaitChoosing("quorvel-pnp-first-wheel.png", TapBarShown, kHudSeconds,
                             [&](Image const&) { window.Click(kOffWheelX, kOffWheelY); }))
        << game.Output();
    ASSERT_TRUE(window.Click(kBarX, kBarY));
    std::this_thread::sleep_for(kBarsChange);
    ASSERT_TRUE(WaitForShot("quorvel-pnp-first-spin.png", [](Image const& shot) {
        return WheelInTheMiddle(shot) && !TapBarShown(shot);
    })) << game.Output();
    ASSERT_TRUE(FlickLikeAMouse());
    EXPECT_TRUE(WaitForShot("quorvel-pnp-flicked.png",
                            [](Image const& shot) { return ChoiceShown(shot) == Choice::Fan; }, kHudSeconds))
        << game.Output();
}

} // namespace
