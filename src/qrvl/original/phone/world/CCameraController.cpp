// The camera's shots and transitions. Offsets are world units from the
// target's position, turned by the target's rotation where a shot says so;
// times are milliseconds.
#include "qrvl/original/phone/world/CCameraController.h"

#include "norv/base/core/Pi.h"
#include "qrvl/original/framework/PresentationHooks.h"
#include "qrvl/original/framework/TestReport.h"
#include "qrvl/original/phone/world/CCarMotion.h"
#include "qrvl/original/phone/world/CSkipManager.h"
#include "qrvl/original/phone/world/MatrixUtil.h"
#include "qrvl/original/phone/world/ViewOverLand.h"
#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/PartyHooks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using Var3 = RegistryVar<PVRTVec3>;

// The up direction of the following camera, tilted a little towards -z,
// and that of the instant matrix of a cut.
PVRTVec3 const kUp(0.0f, 0.99503714f, -0.09950372f);
PVRTVec3 const kCutUp(0.0f, 1.0f, 0.1f);
constexpr float kDegreesToRadians = Norv::kPiF / 180.0f;
// The following camera swings after its car over this many frames.
constexpr unsigned kFollowFrames = 16;
// While skipping, transitions run in steps of a second; a transition takes
// at most three phases, so this bound is never reached by a sound one.
constexpr int kCameraSkipStepMs = 1000;
constexpr int kCameraMaxSkipSteps = 16;
// Free-look limits: lowest eye height, how far above the high offset the
// eye may climb, and the ground box, widened by the share s of the way
// down from the high offset to the low one.
constexpr float kMinFreeLookHeight = 950.0f;
constexpr float kFreeLookClimb = 5000.0f;
// With the default offsets, an eye at height 950 has s = 1 and may range over x -3500 to 3800 and
// z -2150 to 2500; from height 1200 up, s = 0 and the box is x -3000 to 3000 and z -1650 to 2000.
constexpr float kMinX = -3000.0f, kMinXWiden = 500.0f, kMaxX = 3000.0f, kMaxXWiden = 800.0f;
constexpr float kMinZ = -1650.0f, kMinZWiden = 500.0f, kMaxZ = 2000.0f, kMaxZWiden = 500.0f;

// Relies on the order of eOffsetType: the car shots are the unbroken run 1 to 4, kParty included.
bool IsCarShot(int shot)
{
    return shot >= CCameraController::kChase && shot <= CCameraController::kParty;
}

// The car shots without kParty. These three have offsets of their own in ShotOffsets, so they can
// be blended or zoomed in to.
bool IsFollowShot(int shot)
{
    return shot >= CCameraController::kChase && shot <= CCameraController::kTopDown;
}

// The shot a camera in `state` holds, as the test report names it.
char const* ViewName(int state)
{
    // Tested before the switch, which has no case for the transition states and would call them
    // "none".
    if (state >= CCameraController::kLeavingPartyFreeLook)
        return "moving";
    switch (state) {
    case CCameraController::kCarView: return "car";
    case CCameraController::kSpinnerView: return "wheel";
    case CCameraController::kFreeLookView: return "free-look";
    case CCameraController::kEventView: return "event";
    case CCameraController::kPegView: return "peg";
    case CCameraController::kPartyView: return "party";
    default: return "none";
    }
}

// Turns x and z and leaves the height alone. At a quarter turn (0, 300, -300) becomes (-300, 300,
// 0).
PVRTVec3 TurnedAboutVertical(PVRTVec3 const& v, float angle)
{
    float const c = std::cos(angle);
    float const s = std::sin(angle);
    return PVRTVec3(v.x * c + v.z * s, v.y, -v.x * s + v.z * c);
}

} // namespace

// The view starts as the identity, so that Update has a matrix to hand over before the first shot.
// Each tuning value is given its key and default here and is read again wherever a shot needs it.
CCameraController::CCameraController()
    : view(PVRTMat4::Identity()), interpolator(0), chaseAverager(PVRTVec3(), kFollowFrames),
      topDownAverager(PVRTVec3(), kFollowFrames), camera(new Camera),
      spinnerMove(new Var3("CamSpinnerMoveOffset", PVRTVec3(0, 900, 200))),
      spinnerLook(new Var3("CamSpinnerLookOffset", PVRTVec3(0, 0, 0))),
      carChase(new Var3("CamCarChaseOffset", PVRTVec3(0, 150, -380))),
      carCircle(new Var3("CamCarCircleOffset", PVRTVec3(0, 300, -300))),
      carTopDown(new Var3("CamCarTopDownOffset", PVRTVec3(0, 600, 200))),
      carLook(new Var3("CamCarLookOffset", PVRTVec3(0, 60, 40))),
      eventLook(new Var3("CamEventLookOffset", PVRTVec3(0, 80, -25))),
      eventMove(new Var3("CamEventMoveOffset", PVRTVec3(-175, 150, 0))),
      marriageLook(new Var3("CamMarriageLookOffset", PVRTVec3(0, 200, 80))),
      marriageMove(new Var3("CamMarriageMoveOffset", PVRTVec3(-375, 450, 400))),
      pegLook(new Var3("CamPegLookOffset", PVRTVec3(0, 200, 0))),
      pegMove(new Var3("CamPegMoveOffset", PVRTVec3(105, 460, -325))),
      freeLookLow(new Var3("CamFreeLookOffsetLow", PVRTVec3(0, 950, 400))),
      freeLookHigh(new Var3("CamFreeLookOffsetHigh", PVRTVec3(0, 1200, 200))),
      freeLookHeightAdj(new RegistryVar<float>("CamFreeLookHeightAdj", 2.0f)),
      carCircleSpeed(new RegistryVar<float>("CarCircleSpeed", 0.1f)),
      zoomTime(new RegistryVar<int>("CamZoomTime", 500)), panTime(new RegistryVar<int>("PanTime", 1000)),
      rotateTime(new RegistryVar<int>("RotateTime", 1000)), pegTime(new RegistryVar<int>("PegTime", 3000))
{
}

// Gives the origin when there is no target or its entity has been freed, so callers need no check
// of their own.
PVRTVec3 CCameraController::TargetPos() const
{
    return target ? Util::GetPos(target->worldMatrix) : PVRTVec3();
}

// Turns an offset from the target's axes into world axes; without a target the offset comes back
// unturned.
PVRTVec3 CCameraController::Rot(PVRTVec3 const& v) const
{
    return target ? Util::RotateVec(target->worldMatrix, v) : v;
}

void CCameraController::SnapToSpinner()
{
    // From kNone, StartTransition takes its default branch, a cut, instead of zooming or panning
    // from the shot held before.
    state = kNone;
    PanToSpinner(false);
    // Builds the view now, without waiting for the next Update.
    UpdateMatrix();
}

void CCameraController::PanToCar(CCarMotion const& car, std::vector<unsigned> const& shots, bool freeLook)
{
    if (freeLook) {
        StartTransition(car.GetEntity(), kFreeLook, &car);
        return;
    }
    if (shots.empty())
        return;
    // The remainder keeps the index inside the list. Shots count from 0 but the car shots of
    // eOffsetType from 1, so 0 becomes kChase, 1 kCircle and 2 kTopDown.
    unsigned const pick = shots[(static_cast<unsigned>(std::rand()) % shots.size()) & 0xFFFF];
    StartTransition(car.GetEntity(), static_cast<eOffsetType>(pick + 1), &car);
}

void CCameraController::PanToEvent(CEnt* entity, bool marriage)
{
    StartTransition(entity, marriage ? kMarriage : kEvent);
}

void CCameraController::PanToPeg(CEnt* entity)
{
    StartTransition(entity, kPeg);
}

void CCameraController::PanToSpinner(bool freeLook)
{
    if (spinner)
        StartTransition(spinner.Get(), freeLook ? kFreeLook : kSpinnerShot);
}

// Gives the offsets in world axes for the target as it is turned now. The circle shot ignores the
// car's rotation and uses circleAngle, and the wheel's offsets are used as tuned.
void CCameraController::ShotOffsets(eOffsetType forShot, PVRTVec3& move, PVRTVec3& look) const
{
    // Zero is the answer for shots without a case, kParty among them, and for the look offset of
    // free look.
    move = look = PVRTVec3();
    switch (forShot) {
    case kChase: move = Rot(carChase->Get()); look = Rot(carLook->Get()); break;
    case kCircle: move = TurnedAboutVertical(carCircle->Get(), circleAngle); look = Rot(carLook->Get()); break;
    case kTopDown: move = Rot(carTopDown->Get()); look = Rot(carLook->Get()); break;
    case kSpinnerShot: move = spinnerMove->Get(); look = spinnerLook->Get(); break;
    case kFreeLook: move = FreeLookOffset(haveLast ? lastEye.y : freeLookLow->Get().y); break;
    case kEvent: move = Rot(eventMove->Get()); look = Rot(eventLook->Get()); break;
    case kMarriage: move = Rot(marriageMove->Get()); look = Rot(marriageLook->Get()); break;
    case kPeg: move = Rot(pegMove->Get()); look = Rot(pegLook->Get()); break;
    default: break;
    }
}

// Picks the way to the new shot from the state the camera is in. From one car to another it runs
// kZoomingOut, kPanning, kZoomingIn and then kCarView, each step taken by UpdateState.
void CCameraController::StartTransition(CEnt* entity, eOffsetType newShot, CCarMotion const* car)
{
    // Asking again for the same shot changes nothing, and neither does another car shot of the
    // same car, so a new random pick does not disturb a car already in view.
    if (entity == target.Get() && (newShot == shot || (IsCarShot(newShot) && IsCarShot(shot))))
        return;
    // Set before the branches below, because Blend, Cut and SetupPan all read the new target and
    // shot.
    target = entity;
    targetCar = car;
    shot = newShot;
    // A point waiting for free look survives only when the new shot is free look too.
    pendingMove = pendingMove && newShot == kFreeLook;
    // The averages and the circle angle belong to the previous target and start afresh for the new
    // one.
    chaseAverager.Reset();
    topDownAverager.Reset();
    circleAngle = 0.0f;
    bool const zoomOut = newShot >= kChase && newShot <= kFreeLook;
    switch (state) {
    case kCarView:
        if (newShot == kEvent || newShot == kMarriage)
            Blend(newShot == kEvent ? eventMove->Get() : marriageMove->Get(),
                  newShot == kEvent ? eventLook->Get() : marriageLook->Get(), rotateTime->Get(), true, true);
        else if (newShot == kPeg)
            Blend(pegMove->Get(), pegLook->Get(), pegTime->Get(), true, true);
        else if (zoomOut)
            SetupZoomOut();
        else
            Cut();
        break;
    case kSpinnerView:
        if (IsFollowShot(newShot) || newShot == kFreeLook)
            SetupZoomOut();
        else
            Cut();
        break;
    case kFreeLookView:
        if (PartyHooks::Get().OnTop()) {
            // A party game leaves free look by way of the wheel.
            state = kLeavingPartyFreeLook;
        } else if (IsFollowShot(newShot) || newShot == kSpinnerShot) {
            // Free look is already high over the board, so the zoom out is left out and the pan
            // starts at once.
            SetupPan();
            state = kPanning;
        } else {
            Cut();
        }
        break;
    case kEventView:
    // The blend to a car shot turns the eye's offset with the car except for the circle, as
    // ShotOffsets does, so the shot goes on from where the blend ends.
    case kPegView:
        if (IsFollowShot(newShot))
            Blend(newShot == kChase ? carChase->Get() : newShot == kCircle ? carCircle->Get() : carTopDown->Get(),
                  carLook->Get(), rotateTime->Get(), newShot != kCircle, true);
        else if (newShot == kSpinnerShot || newShot == kFreeLook)
            SetupZoomOut();
        else
            Cut();
        break;
    default:
        // Reached from kNone, from the party view and from every transition: a new order in
        // mid-flight cuts to its shot instead of queueing.
        Cut();
        break;
    }
}

// Eases moveOffset and lookOffset from their present values to the given ones. The interpolator is
// handed the addresses of these members, so they must stay in place while it runs.
void CCameraController::DriveOffsets(PVRTVec3 const& move, PVRTVec3 const& look, int timeMs)
{
    interpolator.Stop();
    interpolator.SetInterpolant(&moveOffset.x, move.x);
    interpolator.SetInterpolant(&moveOffset.y, move.y);
    interpolator.SetInterpolant(&moveOffset.z, move.z);
    interpolator.SetInterpolant(&lookOffset.x, look.x);
    interpolator.SetInterpolant(&lookOffset.y, look.y);
    interpolator.SetInterpolant(&lookOffset.z, look.z);
    interpolator.Start(Interpolator::kEased, timeMs);
    if (!interpolator.IsRunning()) {
        // A time tuned to nothing arrives at once.
        moveOffset = move;
        lookOffset = look;
    }
}

// Offsets are turned once, by the target's rotation at the start. Update adds them to the target's
// current position, so a target that moves during the blend is still followed.
void CCameraController::Blend(PVRTVec3 move, PVRTVec3 look, int timeMs, bool rotateMove, bool rotateLook)
{
    lookEntity = moveEntity = target;
    DriveOffsets(rotateMove ? Rot(move) : move, rotateLook ? Rot(look) : look, timeMs);
    state = kBlending;
}

void CCameraController::Cut()
{
    interpolator.Stop();
    lookEntity = moveEntity = target;
    // Must come before EnterFreeLook below, whose first view is built from these offsets before it
    // clears them.
    ShotOffsets(shot, moveOffset, lookOffset);
    switch (shot) {
    case kChase: case kCircle: case kTopDown: state = kCarView; break;
    case kSpinnerShot: state = kSpinnerView; break;
    case kFreeLook: EnterFreeLook(); break;
    case kEvent: case kMarriage: state = kEventView; break;
    case kPeg: state = kPegView; break;
    case kParty:
        // The interpolator is stopped here, so the next UpdateState finds the pan finished and
        // goes to kPartyView.
        SetupPartyModeCamera();
        state = kPanning;
        break;
    default: state = kNone; break;
    }
    // Update reads the current offsets, so they are copied here to make the cut show without
    // waiting for UpdateState.
    currentMoveOffset = moveOffset;
    currentLookOffset = lookOffset;
}

void CCameraController::SetupPartyModeCamera()
{
    if (PartyHooks::Get().OnTop())
        PartyHooks::Get().StartWaypointMode();
}

// The target is already the new one, but lookEntity and moveEntity still name the old one: the
// camera rises over the place it is leaving.
void CCameraController::SetupZoomOut()
{
    if (lookEntity) {
        DriveOffsets(freeLookLow->Get(), PVRTVec3(), zoomTime->Get());
    } else {
        // With the old entity gone there is nothing to rise over; nothing runs, so the next
        // UpdateState starts the pan.
        interpolator.Stop();
        moveOffset = lookOffset = PVRTVec3();
    }
    state = kZoomingOut;
}

void CCameraController::SetupPan()
{
    // Without a look entity, Update keeps the viewing direction and the eye slides sideways until
    // the zoom in.
    lookEntity = Norv::WeakPtr<CEnt>();
    // From where the eye is now, so that it does not jump.
    moveOffset = (haveLast ? lastEye : PVRTVec3()) - TargetPos();
    // The offset above is measured from the new target: an eye at (100, 950, 400) and a target at
    // (600, 0, 0) give (-500, 950, 400), which added to the target is the same eye.
    moveEntity = target;
    DriveOffsets(FreeLookOffset(haveLast ? lastEye.y : freeLookLow->Get().y), PVRTVec3(), panTime->Get());
}

void CCameraController::SetupZoomIn()
{
    lookEntity = moveEntity = target;
    // Other shots have no zoom in: free look and the party view are entered straight from the pan.
    if (IsFollowShot(shot) || shot == kSpinnerShot) {
        PVRTVec3 move, look;
        ShotOffsets(shot, move, look);
        DriveOffsets(move, look, zoomTime->Get());
    }
}

void CCameraController::SetupFreeLook()
{
    // Needs the target and moveOffset as the cut or pan left them, so it comes before they are
    // cleared.
    UpdateMatrix();
    interpolator.Stop();
    moveOffset = lookOffset = PVRTVec3();
    // With no move entity, Update only hands the view on; from here ApplyFreeLookMovement moves
    // it.
    lookEntity = moveEntity = Norv::WeakPtr<CEnt>();
    freeLookPos = TargetPos();
}

// Runs the interpolator, or, when it is at rest, takes one step through the phases. States that
// hold a shot fall through to the following code at the end.
void CCameraController::UpdateState(int ms)
{
    if (interpolator.IsRunning()) {
        interpolator.Update(ms);
        currentMoveOffset = moveOffset;
        currentLookOffset = lookOffset;
        // Even when this call ends the run, the phase changes on the next call, so the final
        // offsets are shown for a frame.
        return;
    }
    switch (state) {
    case kSpinnerView: UpdateLookAtSpinner(); return;
    case kLeavingPartyFreeLook:
        // Whatever shot was asked for, the way out of a party game's free look leads to the wheel:
        // pan, zoom in, then kSpinnerView.
        target = spinner;
        shot = kSpinnerShot;
        SetupPan();
        state = kPanning;
        return;
    case kZoomingOut: SetupPan(); state = kPanning; return;
    case kPanning:
        if (shot == kParty) {
            state = kPartyView;
        } else if (shot == kFreeLook) {
            EnterFreeLook();
        } else {
            SetupZoomIn();
            state = kZoomingIn;
        }
        return;
    case kZoomingIn: state = shot == kSpinnerShot ? kSpinnerView : kCarView; return;
    case kBlending:
        state = IsFollowShot(shot) ? kCarView : shot == kPeg ? kPegView : kEventView;
        return;
    default: break;
    }
    if (shot == kCircle) {
        lookOffset = Rot(carLook->Get());
        // The angle stands still while the car is idle. At the default 0.1 degrees a millisecond,
        // a 16 ms frame adds 1.6 degrees and a full circle takes 3.6 seconds.
        if (TargetCar() && TargetCar()->GetState() != CCarMotion::kIdle)
            circleAngle += static_cast<float>(ms) * carCircleSpeed->Get() * kDegreesToRadians;
        moveOffset = TurnedAboutVertical(carCircle->Get(), circleAngle);
    } else if ((shot == kChase || shot == kTopDown) && target) {
        PVRTVec3 const at = TargetPos();
        // A target exactly at the origin adds no sample, and the offsets stay as they were.
        if (at.x != 0.0f || at.y != 0.0f || at.z != 0.0f) {
            lookOffset = Rot(carLook->Get());
            CAverager<PVRTVec3>& follow = shot == kChase ? chaseAverager : topDownAverager;
            // Only the turned eye offset is averaged, so the eye lags behind the car's turns but
            // not behind its position; the look offset follows at once.
            follow.AddSample(Rot(shot == kChase ? carChase->Get() : carTopDown->Get()));
            moveOffset = follow.CalculateAverage();
        }
    }
    currentMoveOffset = moveOffset;
    currentLookOffset = lookOffset;
}

void CCameraController::UpdateLookAtSpinner()
{
    // Set again on each frame the wheel is held, along with the tuned offsets.
    lookEntity = moveEntity = spinner;
    moveOffset = spinnerMove->Get();
    lookOffset = spinnerLook->Get();
    currentMoveOffset = moveOffset;
    currentLookOffset = lookOffset;
}

void CCameraController::Update()
{
    Update(PresentationHooks::Get().GetLastFrameTimeMs());
}

void CCameraController::Update(int frameMs)
{
    if (CSkipManager::GetSkipManager().IsSkipping()) {
        // The first step always runs, so a held shot is updated too. A zoom of 500 ms needs one
        // step to run out and another to change the state.
        for (int step = 0; step == 0 || (state >= kLeavingPartyFreeLook && step < kCameraMaxSkipSteps); ++step)
            UpdateState(kCameraSkipStepMs);
    } else {
        UpdateState(frameMs);
    }
    // An arrival, or a departure from a shot: not each phase of a flight.
    if (state != reportedState && (DestinationReached() || reportedState < kLeavingPartyFreeLook))
        TestReport::Write("camera %s", ViewName(state));
    // Kept up to date in transit as well, so a flight between cars is told as "moving" once, then
    // as "car" on arrival.
    reportedState = state;
    if (!moveEntity) {
        camera->SetCamera(view);
        return;
    }
    PVRTVec3 eye = Util::GetPos(moveEntity->worldMatrix) + currentMoveOffset;
    PVRTVec3 at;
    if (lookEntity) {
        at = Util::GetPos(lookEntity->worldMatrix) + currentLookOffset;
    } else if (haveLast) {
        // The viewing direction stays; the eye rises over the land first,
        // so that a rise does not tip the view down frame after frame.
        KeepEyeOverLand(land, eye);
        // Moves the looked-at point by as much as the eye: from eye (0, 950, 400) looking at the
        // origin, an eye at (100, 950, 400) looks at (100, 0, 0).
        at = eye - lastEye + lastAt;
    } else {
        at = eye + currentLookOffset;
    }
    if (Look(eye, at, kUp)) {
        // Stored after Look, which may have moved the eye, and only when it made a view, so the
        // next pan starts from a pair with a real direction.
        lastEye = eye;
        lastAt = at;
        haveLast = true;
    }
    camera->SetCamera(view);
}

bool CCameraController::Look(PVRTVec3& eye, PVRTVec3 const& at, PVRTVec3 const& up)
{
    // A shot with no direction, such as the party shot cut to with no
    // offsets, keeps the last view rather than a matrix of NaNs.
    if (!KeepViewOverLand(land, eye, at, up))
        return false;
    view = PVRTMat4::LookAt(eye, at, up, true);
    return true;
}

// Builds the view from the target and the goal offsets instead of the moving entities and current
// offsets, and leaves lastEye and lastAt alone.
void CCameraController::UpdateMatrix()
{
    if (!target)
        return;
    PVRTVec3 const at = TargetPos();
    PVRTVec3 eye = at + moveOffset;
    Look(eye, at + lookOffset, kCutUp);
    camera->SetCamera(view);
}

// 0 at the low offset's height and 1 at the high one's, below or above that range outside them: by
// default 1075 gives 0.5. Equal heights give 0 instead of a division by zero.
float CCameraController::HeightProportion(float height) const
{
    float const low = freeLookLow->Get().y;
    float const high = freeLookHigh->Get().y;
    return high != low ? (height - low) / (high - low) : 0.0f;
}

// Blends the two free-look offsets by height and stops at either end. At 1075 the default result
// is (0, 1075, 300): higher up, the eye looks down more steeply.
PVRTVec3 CCameraController::FreeLookOffset(float height) const
{
    float const t = std::clamp(HeightProportion(height), 0.0f, 1.0f);
    return freeLookLow->Get() * (1.0f - t) + freeLookHigh->Get() * t;
}

bool CCameraController::ApplyFreeLookMovement(float dx, float dy, float dz)
{
    // Drags and zooms during a flight or another shot do nothing.
    if (state != kFreeLookView)
        return false;
    // Ground movement grows with height: by default it is as given at height 950 and three times
    // that at 1200.
    float const speedUp = 1.0f + HeightProportion(freeLookPos.y) * freeLookHeightAdj->Get();
    PVRTVec3 wanted(freeLookPos.x + dx * speedUp, freeLookPos.y + dy, freeLookPos.z + dz * speedUp);
    // Taken from the height before its own limits apply; the clamp keeps the share between 0 and 1
    // all the same.
    float const widen = std::clamp(1.0f - HeightProportion(wanted.y), 0.0f, 1.0f);
    wanted.x = std::clamp(wanted.x, kMinX - kMinXWiden * widen, kMaxX + kMaxXWiden * widen);
    wanted.y = std::clamp(wanted.y, kMinFreeLookHeight, freeLookHigh->Get().y + kFreeLookClimb);
    wanted.z = std::clamp(wanted.z, kMinZ - kMinZWiden * widen, kMaxZ + kMaxZWiden * widen);
    PVRTVec3 const at(wanted.x, 0.0f, wanted.z);
    PVRTVec3 const eye = at + FreeLookOffset(wanted.y);
    // Holds the ground point looked at in x and z, but the eye's height in y, which the next speed
    // and zoom start from.
    freeLookPos = PVRTVec3(wanted.x, eye.y, wanted.z);
    view = PVRTMat4::LookAt(eye, at, kUp, true);
    // Update does not record these while free look has no move entity, and SetupPan needs them to
    // leave from where the eye is.
    lastEye = eye;
    lastAt = at;
    haveLast = true;
    camera->SetCamera(view);
    return true;
}

void CCameraController::PanXZ(PVRTVec2 delta)
{
    // The signs are turned, so the looked-at point moves against the drag: 10 to the right moves
    // it 10 towards -x before the speed-up.
    ApplyFreeLookMovement(-delta.x, 0.0f, -delta.y);
}

void CCameraController::ZoomY(short delta)
{
    // A positive delta lowers the eye.
    ApplyFreeLookMovement(0.0f, -static_cast<float>(delta), 0.0f);
}

void CCameraController::MoveXZ(PVRTVec2 const& point)
{
    // A point chosen while the camera is still on its way to free look is
    // where free look begins.
    if (state != kFreeLookView && shot == kFreeLook) {
        pendingMove = true;
        pendingPoint = point;
        return;
    }
    // Height 0 is raised to the lowest allowed by the empty movement that follows, which also
    // applies the ground limits and builds the view.
    freeLookPos = PVRTVec3(point.x, 0.0f, point.y);
    ApplyFreeLookMovement(0.0f, 0.0f, 0.0f);
}

void CCameraController::EnterFreeLook()
{
    SetupFreeLook();
    // Must be set before MoveXZ, which would otherwise take the camera to be still on its way and
    // store the point again.
    state = kFreeLookView;
    if (pendingMove) {
        pendingMove = false;
        MoveXZ(pendingPoint);
    }
}
