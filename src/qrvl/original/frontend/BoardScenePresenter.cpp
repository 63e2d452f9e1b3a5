// Forwarding the rules' wheel and camera calls to the board's motions.
#include "qrvl/original/frontend/BoardScenePresenter.h"

#include "qrvl/original/rules/Car.h"
#include "qrvl/original/rules/RulesEngine.h"
#include "qrvl/original/phone/world/CCarMotion.h"
#include "qrvl/original/phone/world/CWorld.h"
#include "qrvl/original/phone/world/PegEnt.h"

#include <vector>

namespace {

// Passes the rules' requests on to the wheel, clicker, camera and car motions that the world
// holds. The helpers fetch these objects afresh on each call and give null while they do not
// exist, so nothing here keeps a pointer that could go stale. Where one is absent, a query falls
// back to HudBoardPresenter or a fixed answer, and a command does nothing or uses the inherited
// version. Calls about a car go from the car to its motion, and from there to its entity or driver
// peg.
CSpinnerMotion* Wheel()
{
    return CWorld::GetWorld().spinnerMotion.get();
}

CCameraController* BoardCamera()
{
    return CWorld::GetWorld().cameraController.get();
}

CCarMotion* MotionOf(Car* car)
{
    // The cast gives null both for a car without a motion and for a motion of another type, so
    // callers need only one test.
    return car ? dynamic_cast<CCarMotion*>(car->GetMotion()) : nullptr;
}

PegEnt* DriverPegOf(Car* car)
{
    CCarMotion const* motion = MotionOf(car);
    return motion ? motion->GetDriverPeg() : nullptr;
}

} // namespace

bool BoardScenePresenter::doRandomSpin(bool refuse)
{
    // The inherited spin is used only when there is no wheel; a refusal by an existing wheel is
    // returned as it is.
    return Wheel() ? Wheel()->DoRandomSpin(refuse) : HudBoardPresenter::doRandomSpin(refuse);
}

bool BoardScenePresenter::isWheelSpinning() const
{
    // A wheel that was cheated round counts as turning.
    return Wheel() ? Wheel()->state == CSpinnerMotion::kSpinning || Wheel()->IsCheating()
                   : HudBoardPresenter::isWheelSpinning();
}

int BoardScenePresenter::getValuePointedTo()
{
    // The number comes from the clicker, which is tested on its own rather than taken to exist
    // because the wheel does.
    CClickerMotion* clicker = CWorld::GetWorld().clickerMotion.get();
    return clicker ? clicker->GetValuePointedTo() : HudBoardPresenter::getValuePointedTo();
}

void BoardScenePresenter::disableTouchSpin()
{
    allowTouchSpin(false);
}

void BoardScenePresenter::allowTouchSpin(bool allowed)
{
    if (Wheel())
        Wheel()->spinAllowed = allowed;
}

bool BoardScenePresenter::isTouchSpinAllowed() const
{
    // Without a wheel there is no flag to read, so the answer is true whatever allowTouchSpin was
    // last given.
    return !Wheel() || Wheel()->spinAllowed;
}

void BoardScenePresenter::holdWheel(bool held)
{
    if (Wheel())
        Wheel()->wheelGrabbed = held;
}

bool BoardScenePresenter::isWheelHeld() const
{
    // Here a missing wheel gives false, as nothing can be held.
    return Wheel() && Wheel()->wheelGrabbed;
}

void BoardScenePresenter::turnWheel(float radians)
{
    if (Wheel())
        Wheel()->AddTouchDelta(radians);
}

bool BoardScenePresenter::flickWheel()
{
    return Wheel() && Wheel()->StartSpin();
}

void BoardScenePresenter::panToCar(Car* car)
{
    // A motion that is not null also proves that car is not null, which is why car can be used
    // below without its own test.
    CCarMotion const* motion = MotionOf(car);
    if (!BoardCamera() || !motion || !motion->GetEntity())
        return;
    std::vector<unsigned> shots;
    // Fills the list of camera shots for the car's route, so it must run before PanToCar, which is
    // given that list.
    car->GetValidCamerasForRoute(shots, false, RulesEngine::get().GetTimeDistortionFactor());
    BoardCamera()->PanToCar(*motion, shots, false);
}

void BoardScenePresenter::panToSpinner()
{
    if (BoardCamera())
        BoardCamera()->PanToSpinner(false);
}

void BoardScenePresenter::panToEvent(Car* car, bool marriage)
{
    CCarMotion const* motion = MotionOf(car);
    if (BoardCamera() && motion && motion->GetEntity())
        BoardCamera()->PanToEvent(motion->GetEntity(), marriage);
}

bool BoardScenePresenter::destinationReached() const
{
    // Callers may wait on this, so without a camera the inherited answer stands in.
    return BoardCamera() ? BoardCamera()->DestinationReached() : HudBoardPresenter::destinationReached();
}

void BoardScenePresenter::placeDriverPeg(Car* car)
{
    if (CCarMotion* motion = MotionOf(car))
        motion->StandDriverForJump();
}

void BoardScenePresenter::panToDriverPeg(Car* car)
{
    PegEnt* driver = DriverPegOf(car);
    if (BoardCamera() && driver)
        BoardCamera()->PanToPeg(driver);
}

void BoardScenePresenter::playDriverPegJump(Car* car, int jump)
{
    if (PegEnt* driver = DriverPegOf(car))
        driver->PlayAnim(jump == 0 ? PegEnt::kJump : PegEnt::kSecondJump);
}

bool BoardScenePresenter::isDriverPegJumpOver(Car* car) const
{
    PegEnt const* driver = DriverPegOf(car);
    // A car without a driver peg counts as finished, so a wait for the jump does not hang.
    return !driver || driver->AnimFinished();
}

void BoardScenePresenter::panCamera(float dx, float dy)
{
    if (BoardCamera())
        BoardCamera()->PanXZ(PVRTVec2(dx, dy));
}

void BoardScenePresenter::zoomCamera(int steps)
{
    // The step count is narrowed to a short, so it must lie within that type's range to arrive
    // unchanged.
    if (BoardCamera())
        BoardCamera()->ZoomY(static_cast<short>(steps));
}
