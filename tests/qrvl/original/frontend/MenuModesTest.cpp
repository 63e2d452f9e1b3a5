// The splash's timeline and skips on the real engine and mode stack.
#include "tests/qrvl/original/frontend/MenuModesFixture.h"

#include <gtest/gtest.h>

namespace {

// The first tick puts the splash on top of the mode stack and the second brings it to Loading. The
// time left is then counted until the main menu appears. It may differ from kTotalMs by up to 200
// ms either way, which leaves room for whole ticks.
TEST_F(MenuModesTest, TheSplashGivesWayToTheMainMenuAfterItsTimeline)
{
    Start();
    Tick();
    auto* splash = TopAs<ModeSplash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->HasPartnerLogo());
    Tick();
    EXPECT_EQ(splash->GetState(), ModeSplash::Loading);
    int const ms = TicksUntilMainMenu();
    EXPECT_GE(ms, ModeSplash::kTotalMs - 200);
    EXPECT_LE(ms, ModeSplash::kTotalMs + 200);
    EXPECT_TRUE(engine->isInFrontEnd());
}

TEST_F(MenuModesTest, TheSplashReadsItsPicturesAfterItsFirstFrame)
{
    Start();
    Tick();
    auto* splash = TopAs<ModeSplash>();
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(splash->GetScreen(), nullptr);
    // After one tick the screen itself exists but its logos and background cannot be found yet.
    // The second tick is what adds them, so any use of these controls has to wait for it.
    for (char const* later : {"KesmidLogo", "VornakLogo", "background"})
        EXPECT_EQ(splash->GetScreen()->FindControl(later), nullptr) << later;
    Tick();
    for (char const* later : {"KesmidLogo", "VornakLogo", "background"})
        EXPECT_NE(splash->GetScreen()->FindControl(later), nullptr) << later;
    // The developer's logo still takes its turn.
    splash->onTouchUp(10, 10, 0);
    EXPECT_EQ(splash->GetPhase(), ModeSplash::SecondLogo);
    EXPECT_TRUE(splash->GetScreen()->FindControl("VornakLogo")->GetVisibleFlag());
}

TEST_F(MenuModesTest, TheSplashsFirstFrameShowsItsTimelinesStart)
{
    Start();
    Tick(300);
    auto* splash = TopAs<ModeSplash>();
    ASSERT_NE(splash, nullptr);
    // The first 300 ms tick counts as zero, and only the second reaches the timeline, so elapsed
    // is 300 rather than 600.
    EXPECT_EQ(splash->GetElapsed(), 0) << "a slow start-up does not move the first frame on";
    EXPECT_EQ(splash->GetPhase(), ModeSplash::FirstLogo);
    Tick(300);
    EXPECT_EQ(splash->GetElapsed(), 300);
    EXPECT_GT(splash->GetScreen()->FindControl("KesmidLogo")->GetOwnAlpha(), 0);
}

TEST_F(MenuModesTest, SkippingJumpsToTheNextLogo)
{
    Start();
    Tick();
    Tick();
    auto* splash = TopAs<ModeSplash>();
    ASSERT_NE(splash, nullptr);
    // Neither a released space key nor a touch whose third argument is 1 skips anything; the same
    // touch with 0 does.
    engine->entKeyReleased(Norv::KEY_SPACE);
    splash->onTouchUp(10, 10, 1);
    EXPECT_EQ(splash->GetPhase(), ModeSplash::FirstLogo);
    splash->onTouchUp(10, 10, 0);
    EXPECT_EQ(splash->GetElapsed(), 5000);
    EXPECT_EQ(splash->GetPhase(), ModeSplash::SecondLogo);
    // Elapsed and countdown add up to 13000 after each skip: 5000 + 8000, then 10000 + 3000. A
    // skip therefore shortens the remaining wait as well as changing the picture.
    EXPECT_EQ(splash->GetCountdown(), 8000);
    splash->keyReleased(Norv::KEY_ESCAPE);
    EXPECT_EQ(splash->GetElapsed(), 10000);
    EXPECT_EQ(splash->GetPhase(), ModeSplash::Background);
    EXPECT_EQ(splash->GetCountdown(), 3000);
    int const ms = TicksUntilMainMenu();
    EXPECT_GE(ms, 2900);
    EXPECT_LE(ms, 3200);
}

TEST_F(MenuModesTest, LogosFadeOverOneSecond)
{
    // The second argument is the time at which the logo starts. Half a second into the fade, 255 *
    // 500 / 1000 is 127.5: fading in gives 127, and fading out at 4500 gives 128.
    EXPECT_EQ(ModeSplash::LogoAlpha(500, 0), 127);
    EXPECT_EQ(ModeSplash::LogoAlpha(2000, 0), 255);
    EXPECT_EQ(ModeSplash::LogoAlpha(4500, 0), 128);
    EXPECT_EQ(ModeSplash::LogoAlpha(5000, 5000), 0);
}

TEST_F(MenuModesTest, ATooSmallWindowEndsTheGameAfterItsMessage)
{
    // The small size has to be set before Start, so that the splash meets it during its run.
    qrvl::g_resManager->Init(1000, 700);
    Start();
    Tick();
    Tick();
    Tick();
    ASSERT_NE(TopAs<ModeYesNo>(), nullptr);
    EXPECT_EQ(calls.back(), "question:S_RESOLUTION_TOO_LOW:ok");
    Answer(3);
    EXPECT_TRUE(engine->isExitRequested());
}

TEST(GuifInfoMenuTest, UnknownBoardColoursGiveTheRedBoard)
{
    EXPECT_STREQ(qrvl::GuifInfoMenu::BoardPicture(qrvl::GuifInfoMenu::Green), "menu/gfx/UITitleBG_Green.png@linear");
    // 7 stands for a colour outside the known ones and falls back to the red picture instead of a
    // null name.
    EXPECT_STREQ(qrvl::GuifInfoMenu::BoardPicture(7), "menu/gfx/UITitleBG_Red.png@linear");
}

} // namespace
