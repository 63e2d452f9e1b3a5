// Driving a car along its path, step by step, through its 3D motion.
#include "qrvl/original/rules/Car.h"

#include "qrvl/original/framework/TestReport.h"
#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/BoardSpace.h"
#include "qrvl/original/rules/CarMotion.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/RulesEngine.h"

#include <cfloat>

namespace {
// Moves a car along a queued path and runs its fades. AddToPath fills the path, Go starts it at
// the first space, and each Tick while moving hands the current waypoint to the motion, placing
// the car on that space once the motion reports arrival. The move ends in kArrived, or stops in
// kPaused until the state is set to kMoving again. Cars without a motion of their own share this
// one default object, which works because its methods keep no state.
CarMotion defaultMotion;
}

Car::Car() : motion(&defaultMotion) {}

void Car::init(int, CarMotion* carMotion)
{
    // Null falls back to the default, so motion is never null and the other methods call it
    // unchecked.
    motion = carMotion ? carMotion : &defaultMotion;
}

bool Car::HasMotion() const
{
    return motion != &defaultMotion;
}

void Car::Place(BoardSpace* space)
{
    if (!space)
        return;
    currentSpace = space;
    placed = true;
    motion->Place(space);
    motion->SetShown(true);
}

bool Car::GetBoardPoint(float& x, float& z) const
{
    if (!placed || !currentSpace)
        return false;
    // A motion with a body knows where the car is between spaces, so it is asked before the
    // space's own point.
    if (motion->GetGroundPoint(x, z))
        return true;
    // The default motion arrives at once: the car is where its space is.
    if (currentSpace->position[0] == FLT_MAX)
        return false;
    x = currentSpace->position[0];
    z = currentSpace->position[2];
    return true;
}

void Car::AddToPath(BoardSpace* space, bool newPath)
{
    // A new path is emptied even when space is null. Otherwise a closed path ignores further
    // spaces until the next new path.
    if (newPath) {
        pathIndex = 0;
        pathCount = 0;
        pathClosed = false;
    } else if (pathClosed) {
        return;
    }
    if (!space || pathCount >= kMaxPath)
        return;
    // The stop space itself is still added and only then closes the path, so it becomes the last
    // waypoint.
    path[pathCount++] = space;
    pathIndex = pathCount;
    if (space->IsStopSpace())
        pathClosed = true;
}

void Car::Go()
{
    // Unlike Go, a bare setState(kMoving) after a pause keeps pathIndex, so the drive resumes at
    // the next space instead of the first.
    setState(kMoving);
    pathIndex = 0;
    stepStart = true;
}

void Car::setState(int s)
{
    // SetOff is sent only on the change into kMoving, so repeating the state while driving does
    // not set the car off twice.
    if (s == kMoving && state != kMoving)
        motion->SetOff();
    state = s;
}

void Car::PlayEndAnim()
{
    RulesEngine& engine = RulesEngine::get();
    engine.stopSound("car_move");
    engine.playSound("car_stop");
    endAnim = true;
}

void Car::CheckNextBranchSpaceIsOccupied(int choice)
{
    branchChoice = choice;
    // Makes the next moving Tick repeat its start-of-step work, including the look at whether the
    // space ahead is occupied.
    stepStart = true;
}

void Car::Fade(bool out, int ms)
{
    if (ms < 0)
        ms = GetFadeTime(out);
    if (out && player)
        TestReport::Write("car fading out %s", player->getName());
    fadeMode = out ? kFadingOut : kFadingIn;
    fadeLength = ms;
    fadeRemaining = ms;
    setOpacity(out ? 1.0f : 0.0f);
}

void Car::setOpacity(float value)
{
    opacity = value;
    motion->SetOpacity(value);
}

void Car::SpawnPeg(int seat, bool female, bool animated)
{
    motion->SpawnPeg(seat, female, animated);
}

void Car::Tick(int ms)
{
    // Fades run before the state check, so a car that stands still fades too. Fading out over 300
    // ms, a 100 ms tick leaves 200 and an opacity of 200/300, about 0.67; fading in over 500 ms,
    // it leaves 400 and gives 1 - 0.8 = 0.2.
    if (fadeMode != kNoFade) {
        if (fadeRemaining > 0) {
            fadeRemaining = fadeRemaining > ms ? fadeRemaining - ms : 0;
            float f = fadeLength > 0 ? static_cast<float>(fadeRemaining) / fadeLength : 0.0f;
            setOpacity(fadeMode == kFadingOut ? f : 1.0f - f);
        } else {
            setOpacity(fadeMode == kFadingOut ? 0.0f : 1.0f);
            fadeMode = kNoFade;
        }
    }
    if (state != kMoving)
        return;
    Board* board = Board::GetBoard();
    // Done once per step, not per tick: the car that made way for the last step fades back in
    // before the space ahead is checked.
    if (stepStart) {
        if (carMadeWay) {
            carMadeWay->Fade(false, kFadeInMs);
            carMadeWay = nullptr;
        }
        if (board && pathIndex < pathCount) {
            // The space ahead is the next one of the path the board built.
            BoardSpace* ahead = path[pathIndex];
            if (!board->spaceEmpty(ahead)) {
                RulesEngine::get().playSound("car_honk");
                Car* other = board->getCarInSpace(ahead, true);
                if (other && other != this && other->player && !other->player->isRetired()) {
                    other->Fade(true, kFadeOutMs);
                    carMadeWay = other;
                }
            }
        }
        stepStart = false;
    }
    if (pathIndex >= pathCount) {
        // An empty path has nowhere to go: the move is over where it started.
        state = kArrived;
        return;
    }
    motion->SetNextWaypoint(path[pathIndex], pathIndex == 0, pathIndex == pathCount - 1);
    // The default motion returns true at once, so such a car advances one space per Tick.
    if (!motion->Tick(ms))
        return;
    BoardSpace* reached = path[pathIndex];
    Place(reached);
    stepStart = true;
    ++pathIndex;
    // The end of the path is tested before the pause, so a pause space that comes last gives
    // kArrived. The index steps back to stay on a valid entry.
    if (pathIndex >= pathCount) {
        pathIndex = pathCount - 1;
        state = kArrived;
    } else if (reached->IsPauseSpace()) {
        state = kPaused;
    }
}

void Car::GetValidCamerasForRoute(std::vector<unsigned>& out, bool partyGame, float timeDistortion) const
{
    out.clear();
    if (partyGame) {
        out.push_back(3);
        return;
    }
    int mask = 5;
    if (pathCount > 0) {
        mask = 15;
        // A shot stays only if every space of the path allows it: masks 7 and 13 leave 5, which is
        // shots 0 and 2.
        for (int i = 0; i < pathCount; ++i)
            mask &= path[i]->cameraMask;
    }
    for (unsigned shot = 0; shot < 4; ++shot) {
        if (!(mask & (1 << shot)))
            continue;
        if (shot == 1 && timeDistortion != 1.0f)
            continue;
        out.push_back(shot);
    }
}
