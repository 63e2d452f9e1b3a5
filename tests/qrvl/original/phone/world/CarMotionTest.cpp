// Cars driving along real curves: speed per frame, arrival, turning onto a
// new path, skipping, and a whole route driven by the rules' car.
#include "MotionFixture.h"

#include "qrvl/original/rules/BoardSpace.h"
#include "qrvl/original/rules/Car.h"
#include "qrvl/original/phone/world/CCarMotion.h"
#include "qrvl/original/phone/world/MatrixUtil.h"
#include "qrvl/port/Splines.h"
#include "qrvl/port/SplinesWriter.h"

#include <cmath>

namespace {

// Drives a car's motion over two hand-made curves and checks state, distance and world matrix
// after each frame. Path builds a curve, Lay puts a board space on it at a distance, and the
// fixture joins these to an entity whose matrix the motion writes. The first tests give the motion
// its waypoints themselves; later ones let the rules' car hand it the spaces of a route, with both
// sharing the one motion object. Place has to come before a waypoint, since it sets where the
// drive begins.
Norv::SmartPtr<Nurbs> Path(std::vector<PVRTVec3> const& points)
{
    // The points go through the writer and the parser, so the curve under test is one read back
    // from encoded bytes.
    std::vector<unsigned char> const bytes = EncodeSplines({{Spline::kCarPath, 0, points}});
    Splines splines;
    EXPECT_TRUE(splines.Parse(bytes.data(), bytes.size()));
    return Norv::SmartPtr<Nurbs>(new Nurbs(splines.GetSpline(0)));
}

void Lay(BoardSpace& space, Norv::SmartPtr<Nurbs> const& path, float distance, bool starts)
{
    space.path = path;
    space.pathDistance = distance;
    space.startsPath = starts;
}

// Two straight paths: east along x, then north along z from its end.
class CarMotionTest : public MotionTest {
protected:
    void SetUp() override
    {
        MotionTest::SetUp();
        // The curve begins midway between its first two points, at x = -50, so distance 400 lies
        // at x = 350.
        east = Path({PVRTVec3(-100, 0, 0), PVRTVec3(0, 0, 0), PVRTVec3(500, 0, 0), PVRTVec3(1000, 0, 0)});
        north = Path({PVRTVec3(1000, 0, 0), PVRTVec3(1000, 0, 100), PVRTVec3(1000, 0, 2000)});
        Lay(start, east, 0.0f, true);
        Lay(middle, east, 400.0f, false);
        Lay(corner, north, 30.0f, true);
        // Further along its path than the east path is long.
        Lay(end, north, 1500.0f, false);
        // The entity is set first because Place already writes the car's position into its matrix.
        motion.SetEntity(entity.Get());
        motion.Place(&start);
    }

    Norv::SmartPtr<Nurbs> east;
    Norv::SmartPtr<Nurbs> north;
    BoardSpace start, middle, corner, end;
    // Members are initialised in the order they are declared, so the entity must stay above the
    // reference bound to its matrix.
    Norv::SmartPtr<CEnt> entity = PlacedEntity();
    PVRTMat4& matrix = entity->worldMatrix;
    CCarMotion motion;
};

TEST_F(CarMotionTest, DrivesAtItsSpeedPerFrameAndStopsOnItsLastSpace)
{
    EXPECT_NEAR(Util::GetPos(matrix).x, -50.0f, 1e-3f);
    motion.SetNextWaypoint(&middle, true, true);
    EXPECT_EQ(motion.GetState(), CCarMotion::kDriving);
    // 16 ms bring 12 units, which is 0.75 of a unit per millisecond.
    EXPECT_FALSE(motion.Tick(16));
    EXPECT_EQ(motion.GetDistance(), 12.0f);
    EXPECT_FALSE(motion.Tick(1)); // the 0.75 of a unit is kept
    EXPECT_EQ(motion.GetDistance(), 12.75f);
    int ticks = 2;
    while (!motion.Tick(16))
        ++ticks;
    // After 32 more full steps the car is at 396.75, still short; the 33rd would reach 408.75 but
    // is cut to 400. With the two ticks before the loop that makes 35.
    EXPECT_EQ(ticks + 1, 35); // 12.75 and 33 steps of 12 reach 400
    EXPECT_EQ(motion.GetState(), CCarMotion::kIdle);
    EXPECT_EQ(motion.GetDistance(), 400);
    EXPECT_NEAR(Util::GetPos(matrix).x, 350.0f, 1e-2f);
    motion.SetNextWaypoint(&middle, false, true); // the same space again
    EXPECT_EQ(motion.GetState(), CCarMotion::kIdle);
}

TEST_F(CarMotionTest, TurnsOnTheSpotOntoANewPathThenDrivesFromItsStart)
{
    motion.Place(&middle);
    PVRTVec3 const standing = Util::GetPos(matrix);
    motion.SetNextWaypoint(&corner, false, false);
    EXPECT_EQ(motion.GetState(), CCarMotion::kTurning);
    int turningMs = 0;
    while (motion.GetState() == CCarMotion::kTurning) {
        EXPECT_FALSE(motion.Tick(16));
        turningMs += 16;
        // The tick that ends the turn also moves the car to the new path, so the position is
        // compared only while the turn still runs.
        if (motion.GetState() == CCarMotion::kTurning) {
            PVRTVec3 const now = Util::GetPos(matrix);
            EXPECT_EQ(now.x, standing.x);
            EXPECT_EQ(now.z, standing.z);
        }
    }
    EXPECT_EQ(turningMs, 512); // the first frame past half a second
    EXPECT_EQ(motion.GetPath(), north.Get());
    // The car stands at the path's own start, not at the corner space, which lies 30 units further
    // on.
    EXPECT_EQ(motion.GetDistance(), 0);
    // Heading now along +z: the matrix turns the car's forward axis there.
    PVRTMat4 const expected = CCarMotion::HeadingAt(*north, 0.0f);
    // Elements 0 to 10 hold the rotation; the position, from element 12 on, is left out.
    for (int i = 0; i < 11; ++i)
        EXPECT_NEAR(matrix.f[i], expected.f[i], 1e-4f) << i;
}

TEST_F(CarMotionTest, APathEndingBeforeTheTargetTurnsOntoTheTargetsPath)
{
    motion.Place(&middle);
    // The target is on the other path, so the car first uses up the east path and then turns. The
    // frame limit ends the test if it never gets there.
    motion.SetNextWaypoint(&end, false, true);
    int frames = 0;
    while (motion.GetState() == CCarMotion::kDriving && frames < 1000) {
        EXPECT_FALSE(motion.Tick(16));
        ++frames;
    }
    EXPECT_EQ(motion.GetState(), CCarMotion::kTurning);
    while (motion.GetState() == CCarMotion::kTurning)
        motion.Tick(16);
    EXPECT_EQ(motion.GetDistance(), 1500); // stands at the target's place
    // The turn already put the car on its space; it takes one more tick to report the arrival.
    EXPECT_TRUE(motion.Tick(16));
    EXPECT_EQ(motion.GetState(), CCarMotion::kIdle);
}

TEST_F(CarMotionTest, SkippingSnapsOntoEachSpace)
{
    CSkipManager::GetSkipManager().SetSkipping(true);
    motion.SetNextWaypoint(&end, true, true);
    // One tick covers both the change of path and the whole distance.
    EXPECT_TRUE(motion.Tick(16));
    EXPECT_EQ(motion.GetPath(), north.Get());
    EXPECT_EQ(motion.GetDistance(), 1500);
}

TEST_F(CarMotionTest, TheRulesCarDrivesARouteAcrossTwoPaths)
{
    Car car;
    car.init(0, &motion);
    car.Place(&start);
    // The flag is true for the first space of the route and false for the other two.
    for (BoardSpace* space : {&middle, &corner, &end})
        car.AddToPath(space, space == &middle);
    car.Go();
    int frames = 0;
    while (car.getState() == Car::kMoving && frames < 10000) {
        car.Tick(16);
        ++frames;
    }
    EXPECT_EQ(car.getState(), Car::kArrived);
    EXPECT_EQ(car.GetCurrentSpace(), &end);
    PVRTVec3 expected;
    north->CalcPointAtDist(1500.0f, &expected, nullptr, nullptr);
    EXPECT_NEAR(Util::GetPos(matrix).z, expected.z, 1e-3f);
    // 400 units, a turn of 32 frames and 1500 more at 12 units a frame.
    EXPECT_GT(frames, 180);
    // 34 frames for the 400 units, 32 for the turn and 125 for the 1500 units make about 191.
    EXPECT_LT(frames, 200);
}

TEST_F(CarMotionTest, ASkippedRouteTakesAFramePerSpace)
{
    CSkipManager::GetSkipManager().SetSkipping(true);
    Car car;
    car.init(0, &motion);
    car.Place(&start);
    for (BoardSpace* space : {&middle, &corner, &end})
        car.AddToPath(space, space == &middle);
    car.Go();
    for (int frame = 0; frame < 3; ++frame) {
        // The state is checked before each tick, so a route that ended a frame early would fail
        // here.
        EXPECT_EQ(car.getState(), Car::kMoving);
        car.Tick(16);
    }
    EXPECT_EQ(car.getState(), Car::kArrived);
    EXPECT_EQ(car.GetCurrentSpace(), &end);
}

TEST_F(CarMotionTest, TheRulesCarTellsItsMotionEachTimeItSetsOff)
{
    Car car;
    car.init(0, &motion);
    car.Place(&start);
    EXPECT_FALSE(motion.TakeSetOff());
    car.AddToPath(&middle, true);
    car.Go();
    // Taking the notice also clears it, which is why the same question gets a different answer on
    // the next line.
    EXPECT_TRUE(motion.TakeSetOff()) << "setting off";
    EXPECT_FALSE(motion.TakeSetOff()) << "the notice is taken once";
    car.setState(Car::kMoving);
    EXPECT_FALSE(motion.TakeSetOff()) << "a car already moving does not set off again";
    car.setState(Car::kPaused);
    EXPECT_FALSE(motion.TakeSetOff()) << "a stop";
    car.setState(Car::kMoving);
    EXPECT_TRUE(motion.TakeSetOff()) << "driving on from a stop";
}

TEST(Mat2QuatTest, RecoversTheRotationOfEachBranch)
{
    // The diagonal of such a rotation sums to 1 + 2 cos(angle): about 2.91, 0.17 and -1.00. At 3.1
    // the axis turned about has by far the largest diagonal element, so the three axes differ most
    // there.
    for (float angle : {0.3f, 2.0f, 3.1f}) {
        for (auto const& rotation : {PVRTMat4::RotationX(angle), PVRTMat4::RotationY(angle), PVRTMat4::RotationZ(angle)}) {
            PVRTQUATERNIONf const q = CCarMotion::Mat2Quat(rotation);
            PVRTMat4 back;
            // Matrices are compared rather than quaternions, since q and -q stand for the same
            // rotation.
            PVRTMatrixRotationQuaternionF(back, q);
            for (int i = 0; i < 11; ++i)
                EXPECT_NEAR(back.f[i], rotation.f[i], 1e-4f) << angle << " " << i;
        }
    }
}

} // namespace
