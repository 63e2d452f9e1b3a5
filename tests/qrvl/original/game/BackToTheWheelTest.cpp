// The first turn, as every turn, starts at the wheel, the first action's
// popup closed. Looking round the board, a person gets back to the wheel:
// a tap on the bar that stands in for the HUD bar keeps the view (it brings
// the HUD bar back), and the HUD bar's spin button asks for the wheel; the
// space bar asks for it and spins it; a request made while the camera is
// still on its way is kept until the camera arrives.
#include "InGameFixture.h"

#include "norv/base/KeyCode.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/game/ModeGame.h"
#include "qrvl/original/rules/InMemoryPresenter.h"

namespace {

// Ticks that leave a camera on its way ample time to be waited for.
constexpr int kCameraTicks = 20;
constexpr int kAnyButton = 1;

// The default presentation with a camera that arrives when the test says.
class MovingCameraScreens : public RecordingScreens {
public:
    class Camera : public InMemoryPresenter {
    public:
        bool destinationReached() const override { return arrived; }
        bool arrived = true;
    };

    BoardPresenter& presenter() override { return camera; }

    Camera camera;
};

class BackToTheWheelTest : public InGameTest {
protected:
    void StartGame()
    {
        screens = new MovingCameraScreens;
        UseScreens(screens);
        camera = &static_cast<MovingCameraScreens*>(screens)->camera;
        StartProgram(3);
        ASSERT_NE(Launch(QuorvelEngine::GameModeSingle, false), nullptr);
    }

    void PlayUntil(int state)
    {
        for (int i = 0; i < kShortPlayTicks && (!Game() || Game()->getCurrState() != state); ++i)
            ASSERT_TRUE(Play());
        ASSERT_EQ(Game()->getCurrState(), state);
    }

    void Press(int id)
    {
        CGuiFrameTouchButton button(id);
        engine->onButtonSelected(&button);
    }

    // From the wheel the person looks round the board, the camera still on
    // its way there.
    void LookRoundFromTheWheel()
    {
        PlayUntil(ModeGame::Wheel);
        Press(ModeGame::kButtonMap);
        ASSERT_EQ(Game()->getCurrState(), ModeGame::FreeLook);
        camera->arrived = false;
    }

    void TickWhileTheCameraMayMove()
    {
        for (int i = 0; i < kCameraTicks; ++i)
            Tick();
    }

    MovingCameraScreens::Camera* camera = nullptr;
};

TEST_F(BackToTheWheelTest, AfterTheFirstActionsPopupThePersonIsAtTheWheelAndLooksRoundFromThere)
{
    StartGame();
    PlayUntil(ModeGame::FirstActionTutorial);
    // The popup closes on a click, and the turn is at the wheel.
    for (int i = 0; i < kShortPlayTicks && Game()->getCurrState() == ModeGame::FirstActionTutorial; ++i) {
        Press(kAnyButton);
        Tick();
    }
    ASSERT_EQ(Game()->getCurrState(), ModeGame::Wheel);
    Press(ModeGame::kButtonMap);
    ASSERT_EQ(Game()->getCurrState(), ModeGame::FreeLook);
    Press(ModeGame::kButtonTapToPlay);
    EXPECT_EQ(Game()->getCurrState(), ModeGame::FreeLook);
    Press(ModeGame::kButtonSpin);
    EXPECT_EQ(Game()->getCurrState(), ModeGame::Wheel);
}

TEST_F(BackToTheWheelTest, TheSpaceBarWhileLookingRoundBringsTheWheelAndSpinsItOnceItIsInView)
{
    StartGame();
    LookRoundFromTheWheel();
    engine->onKeyPressed(Norv::KEY_SPACE);
    TickWhileTheCameraMayMove();
    EXPECT_EQ(Game()->getCurrState(), ModeGame::FreeLook);
    camera->arrived = true;
    statesVisited.clear();
    TickWhileTheCameraMayMove();
    EXPECT_TRUE(statesVisited.count(ModeGame::Wheel));
    EXPECT_TRUE(statesVisited.count(ModeGame::Spinning)) << "the wheel came but was not spun";

    // Return only brings the wheel.
    LookRoundFromTheWheel();
    camera->arrived = true;
    engine->onKeyPressed(Norv::KEY_SELECT);
    TickWhileTheCameraMayMove();
    EXPECT_EQ(Game()->getCurrState(), ModeGame::Wheel);
}

TEST_F(BackToTheWheelTest, ARequestMadeWhileTheCameraMovesIsKeptUntilItArrives)
{
    StartGame();
    LookRoundFromTheWheel();
    Press(ModeGame::kButtonSpin);
    TickWhileTheCameraMayMove();
    EXPECT_EQ(Game()->getCurrState(), ModeGame::FreeLook);
    camera->arrived = true;
    Tick();
    EXPECT_EQ(Game()->getCurrState(), ModeGame::Wheel);

    // Opening the map drops a request still waiting: coming back from the
    // map is looking round again.
    Press(ModeGame::kButtonMap);
    camera->arrived = false;
    Press(ModeGame::kButtonSpin);
    Press(ModeGame::kButtonMap);
    ASSERT_EQ(Game()->getCurrState(), ModeGame::Map);
    camera->arrived = true;
    Press(ModeGame::kButtonBack);
    for (int i = 0; i < kCameraTicks; ++i)
        Tick();
    EXPECT_EQ(Game()->getCurrState(), ModeGame::FreeLook);
}

} // namespace
