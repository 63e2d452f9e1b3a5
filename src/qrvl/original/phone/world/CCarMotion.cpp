// The car's drive and turn. Distances are whole world units along a path;
// the speed is in units per millisecond.
#include "qrvl/original/phone/world/CCarMotion.h"

#include "qrvl/original/rules/BoardSpace.h"
#include "qrvl/original/phone/world/CEnt.h"
#include "qrvl/original/phone/world/CSkipManager.h"
#include "qrvl/original/phone/world/CWorld.h"
#include "qrvl/original/phone/world/MatrixUtil.h"
#include "qrvl/original/phone/world/PegEnt.h"

#include <algorithm>
#include <cmath>

namespace {

// The player's own peg sits in the first seat.
constexpr int kDriverSeat = 0;
// Where, in the car's frame, the driver stands for the retirement jump:
// the jump models carry the rest of the way to the seat.
PVRTVec3 const kJumpStart(12.0f, 20.0f, 20.0f);

} // namespace

CCarMotion::CCarMotion()
    : maxSpeed(new RegistryVar<float>("CarMaxSpeed", 0.75f)),
      rotateSpeed(new RegistryVar<float>("CarRotateSpeed", 2.0f)),
      markerDist(new RegistryVar<int>("CarMarkerDist", 90))
{
}

// LookAt gets the origin as its eye, so it yields a pure rotation, and SetPos then writes the
// path's point over the empty translation. LookAt builds a view rotation, the inverse of an
// object's, so x is mirrored in the target: on a level path the car's own forward axis then comes
// out along the tangent.
PVRTMat4 CCarMotion::HeadingAt(Nurbs const& onPath, float atDistance)
{
    PVRTVec3 point;
    PVRTVec3 tangent;
    onPath.CalcPointAtDist(atDistance, &point, &tangent, nullptr);
    PVRTMat4 heading = PVRTMat4::LookAt(PVRTVec3(), PVRTVec3(-tangent.x, -tangent.y, tangent.z),
                                        PVRTVec3(0.0f, 1.0f, 0.0f), false);
    Util::SetPos(heading, point);
    return heading;
}

// The path is taken over before it is tested, so a space without one leaves the car with no path
// and its matrix where it was. Without an entity the path and distance are still kept.
void CCarMotion::Place(BoardSpace* space)
{
    if (!space)
        return;
    path = space->path;
    if (!path)
        return;
    distance = std::trunc(space->pathDistance);
    PlaceOnPath();
}

// Height is dropped. On false, x and z keep the caller's values.
bool CCarMotion::GetGroundPoint(float& x, float& z) const
{
    if (!entity)
        return false;
    PVRTVec3 const at = Util::GetPos(entity->worldMatrix);
    x = at.x;
    z = at.z;
    return true;
}

void CCarMotion::PlaceOnPath()
{
    if (path && entity) {
        entity->worldMatrix = HeadingAt(*path, distance);
        entity->MatrixUpdated();
    }
}

void CCarMotion::SetOpacity(float opacity)
{
    if (!entity)
        return;
    entity->alpha = opacity;
    for (Norv::SmartPtr<CEnt> const& peg : entity->children)
        peg->alpha = opacity;
}

void CCarMotion::SetShown(bool shown)
{
    if (entity)
        entity->visible = shown;
}

void CCarMotion::SpawnPeg(int seat, bool female, bool animated)
{
    if (entity)
        CWorld::GetWorld().SpawnPeg(entity, female, seat, animated);
}

// Children may be other entities than pegs, so the cast filters them before the seat is asked.
PegEnt* CCarMotion::GetDriverPeg() const
{
    if (!entity)
        return nullptr;
    for (Norv::SmartPtr<CEnt> const& child : entity->children) {
        PegEnt* peg = dynamic_cast<PegEnt*>(child.Get());
        if (peg && peg->GetSeat() == kDriverSeat)
            return peg;
    }
    return nullptr;
}

void CCarMotion::StandDriverForJump()
{
    // The offset is multiplied on the right, so it turns with the car. A driver found implies that
    // the entity is set.
    if (PegEnt* driver = GetDriverPeg())
        driver->UpdateCarMatrix(entity->worldMatrix * PVRTMat4::Translation(kJumpStart.x, kJumpStart.y, kJumpStart.z));
}

void CCarMotion::SetNextWaypoint(BoardSpace* space, bool, bool last)
{
    // Handing over the current target again changes nothing, so a turn under way is not restarted.
    if (!space || space == target)
        return;
    target = space;
    lastWaypoint = last;
    // The car turns at once only for a space that starts a new path. For a space further along
    // another path it first drives on, and Tick begins the turn where the old path ends.
    if (space->path != path && space->startsPath)
        SetupSlide(space->path.Get(), 0.0f);
    else
        state = kDriving;
}

void CCarMotion::SetupSlide(Nurbs* newPath, float atDistance)
{
    PVRTMat4 const startMatrix = entity ? entity->worldMatrix : PVRTMat4::Identity();
    // Without a path the end rotation equals the start, so the turn runs its time without moving
    // the car.
    PVRTMat4 const targetMatrix = newPath ? HeadingAt(*newPath, atDistance) : startMatrix;
    startRotation = Mat2Quat(startMatrix);
    endRotation = Mat2Quat(targetMatrix);
    turnProgress = 0.0f;
    state = kTurning;
}

bool CCarMotion::Tick(int ms)
{
    if (!target)
        return false;
    // Place leaves state and target alone, so each tick while skipping stands the car on the
    // target again and reports it reached.
    if (CSkipManager::GetSkipManager().IsSkipping()) {
        Place(target);
        return true;
    }
    if (state == kDriving) {
        // The fraction of a unit is carried over, so that short frames move
        // the car as well as long ones.
        float const step = static_cast<float>(ms) * maxSpeed->Get();
        distance += step;
        bool const arrived = distance >= target->pathDistance;
        if (arrived) {
            // Only the last waypoint stops the car exactly on its space. At others the overshoot
            // carries into the next leg: at 0.75 units per millisecond a 16 ms frame adds 12, so
            // from 495 a space at 500 is reached at 507 and the next leg starts there.
            if (lastWaypoint) {
                distance = std::trunc(target->pathDistance);
                state = kIdle;
            }
        } else if (path && distance >= path->GetLength()) {
            // The path ends before the target: turn onto the target's path.
            distance -= step;
            // With the step taken back, the car waits at its last place on the old path while it
            // turns.
            SetupSlide(target->path.Get(), target->pathDistance);
        }
        PlaceOnPath();
        return arrived;
    }
    if (state == kTurning) {
        // At the default speed of 2 a turn lasts half a second, and 16 ms add 0.032. The clamp
        // makes the last value exactly 1, which the equality test below needs.
        turnProgress = std::min(1.0f, turnProgress + static_cast<float>(ms) / 1000.0f * rotateSpeed->Get());
        if (entity) {
            PVRTQUATERNIONf turned;
            PVRTMatrixQuaternionSlerpF(turned, startRotation, endRotation, turnProgress);
            // Building the matrix from a quaternion clears its translation, so the position is
            // saved first and put back after.
            PVRTVec3 const position = Util::GetPos(entity->worldMatrix);
            PVRTMatrixRotationQuaternionF(entity->worldMatrix, turned);
            Util::SetPos(entity->worldMatrix, position);
        }
        if (turnProgress == 1.0f) {
            path = target->path;
            // A space that starts its path is driven to from 0; any other is where the car already
            // stands after the turn.
            distance = target->startsPath ? 0.0f : std::trunc(target->pathDistance);
            PlaceOnPath();
            state = kDriving;
        }
    }
    return false;
}

// The signs of the differences must match what PVRTMatrixRotationQuaternionF reads back in Tick,
// or the car would turn the wrong way. Identity has trace 3, so r is 2, w is 1 and the rest are 0.
PVRTQUATERNIONf CCarMotion::Mat2Quat(PVRTMat4 const& m)
{
    float const* e = m.f;
    float q[4]; // x, y, z, w
    float const trace = e[0] + e[5] + e[10];
    if (trace > 0.0f) {
        float const r = std::sqrt(trace + 1.0f);
        float const s = 0.5f / r;
        q[3] = r / 2.0f;
        q[0] = (e[9] - e[6]) * s;
        q[1] = (e[2] - e[8]) * s;
        q[2] = (e[4] - e[1]) * s;
    } else {
        // With a small or negative trace w may be near 0, so the largest diagonal element, at
        // index 0, 5 or 10, leads instead. A half turn about y has the diagonal -1, 1, -1: i is 1,
        // r is 2 and y becomes 1.
        int i = e[5] > e[0] ? 1 : 0;
        if (e[10] > e[5 * i])
            i = 2;
        int const j = (i + 1) % 3;
        int const k = (j + 1) % 3;
        float const r = std::sqrt(e[5 * i] - (e[5 * j] + e[5 * k]) + 1.0f);
        // A zero root gives zero here instead of a division by zero.
        float const s = r != 0.0f ? 0.5f / r : r;
        q[i] = r / 2.0f;
        q[3] = (e[4 * k + j] - e[4 * j + k]) * s;
        q[j] = (e[4 * j + i] + e[4 * i + j]) * s;
        q[k] = (e[4 * k + i] + e[4 * i + k]) * s;
    }
    PVRTQUATERNIONf quaternion {q[0], q[1], q[2], q[3]};
    PVRTMatrixQuaternionNormalizeF(quaternion);
    return quaternion;
}
