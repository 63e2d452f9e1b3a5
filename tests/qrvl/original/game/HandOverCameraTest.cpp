// At each hand-over of a pass-and-play game the camera turns to the car of
// the person taking the device over, or to the wheel while that car has no
// place on the road, and holds there until that person is ready; a first
// turn, waiting for its tap-to-play bar, keeps the wheel in view.
#include "InGameFixture.h"

#include "qrvl/original/game/ModePassNPlay.h"
#include "qrvl/original/rules/InMemoryPresenter.h"
#include "qrvl/original/rules/Car.h"
#include "qrvl/original/rules/Player.h"

namespace {

// The three people's screens, with a camera that remembers where it was
// last sent.
class CameraScreens : public ThreePeople {
public:
    class Camera : public InMemoryPresenter {
    public:
        void panToCar(Car* car) override { filmed = car; }
        void panToSpinner() override { filmed = nullptr; }
        Car* filmed = nullptr;
    };

    BoardPresenter& presenter() override { return camera; }
    Camera camera;
};

TEST_F(InGameTest, EachHandOverHoldsTheNextPersonsCarOrTheWheelWhileItHasNoPlaceInView)
{
    auto* own = new CameraScreens;
    UseScreens(own);
    StartProgram(21);
    ASSERT_NE(Launch(QuorvelEngine::GameModePassAndPlay, false), nullptr);
    int onTheirCar = 0;
    int onTheWheel = 0;
    int firstTurnTicks = 0;
    int firstTurnTicksOnACar = 0;
    bool wasPending = false;
    for (int i = 0; i < kMaxTicks && Play(); ++i) {
        auto* game = dynamic_cast<ModePassNPlay*>(Game());
        bool const pending = game && game->isHandOverPending();
        if (pending && !wasPending) {
            Player* next = game->getPlayer(game->getCurrentPlayerIndex());
            Car* car = next->getCar();
            if (next->isRetired() || !car->isPlaced()) {
                EXPECT_EQ(own->camera.filmed, nullptr) << next->getName();
                ++onTheWheel;
            } else {
                EXPECT_EQ(own->camera.filmed, car) << next->getName();
                ++onTheirCar;
            }
        }
        wasPending = pending;
        if (game && game->getCurrState() == ModeGame::TurnStart) {
            ++firstTurnTicks;
            firstTurnTicksOnACar += own->camera.filmed ? 1 : 0;
        }
    }
    EXPECT_EQ(Game(), nullptr) << "the game never ended";
    EXPECT_GT(onTheirCar, 10);
    EXPECT_GT(onTheWheel, 0);
    EXPECT_GT(firstTurnTicks, 0);
    EXPECT_EQ(firstTurnTicksOnACar, 0) << "a first turn filmed a car with no place on the road";
}

} // namespace
