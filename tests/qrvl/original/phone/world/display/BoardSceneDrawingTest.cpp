// The board scene loaded from the game's own board data in its loading
// steps and drawn in a window. At the start of a game the camera looks down
// on the wheel from high above, so the ground fills the picture and no sky
// shows; from a car's chase shot, low behind the car, the sky's colour fills
// the picture above the horizon and the land lies below it. A tap on the
// sky picks nothing: no message, no marker, no splash.
#include "ShippedBoardScene.h"

#include "qrvl/original/phone/world/CCarMotion.h"
#include "qrvl/original/phone/world/LandSheet.h"
#include "qrvl/original/phone/world/MatrixUtil.h"
#include "qrvl/original/phone/world/RepaintTiles.h"
#include "qrvl/original/phone/world/SceneryPacer.h"
#include "qrvl/original/phone/world/TouchEnt.h"
#include "qrvl/original/rules/Car.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

namespace {

// A chase shot settles once its transitions are over (zoom out, pan and
// zoom in, two seconds in all) and its camera has followed the car for 16
// frames.
constexpr int kFrameMs = 100;
constexpr int kSettlingFrames = 40;
// The rows above the horizon seen from 150 units over the ground, looking
// 12 degrees down with a 30-degree field of view: the top tenth.
constexpr int kAboveHorizonRows = ShippedBoardSceneTest::kPictureHeight / 10;

using BoardSceneTest = ShippedBoardSceneTest;

TEST_F(BoardSceneTest, TheWheelsShotShowsNoSkyAndTheChaseShotShowsItAboveTheLand)
{
    CWorld& world = CWorld::GetWorld();
    ASSERT_TRUE(world.HasScene());
    Frames(1, kFrameMs);
    std::vector<unsigned char> const start = Draw("board-scene-start.png");
    EXPECT_EQ(SkyPixels(start, 0, kPictureHeight), 0) << "the start looks down on the ground only";

    // A car on the wheel's spot, followed from behind.
    FollowACar(WheelsSpot(), kSettlingFrames, kFrameMs);
    ASSERT_EQ(world.cameraController->GetState(), CCameraController::kCarView);
    // A still frame: the water's scroll, which moves with every drawing,
    // stands still, so that two drawings can be compared.
    CEngine::GetEngine().Update(0, false);
    std::vector<unsigned char> const chase = Draw("board-scene-chase.png");
    EXPECT_GT(SkyPixels(chase, 0, kAboveHorizonRows), kPictureWidth * kAboveHorizonRows * 3 / 4)
        << "no sky above the horizon";
    EXPECT_EQ(SkyPixels(chase, kPictureHeight / 2, kPictureHeight / 2), 0) << "no land below the horizon";

    // A tap on the sky: the same picture, nothing on the HUD, no marker.
    world.Touch(kPictureWidth / 2, kPictureHeight - 2);
    EXPECT_EQ(Draw("board-scene-sky-tapped.png"), chase);
    EXPECT_TRUE(hud->messages.empty());
    EXPECT_FALSE(world.marker && world.marker->visible);
}

// The world cleared with its game gives back every texture it held: one
// kept would outlive the window it was made in, and the next window hands
// its name out again to another texture.
TEST_F(BoardSceneTest, TheWorldClearedHoldsNoTextureOfItsWindow)
{
    // Texture names are handed out from 1 up; the board holds far fewer.
    constexpr GLuint kNamesLookedAt = 4096;
    CWorld& world = CWorld::GetWorld();
    ASSERT_TRUE(world.HasScene());
    Frames(1, kFrameMs);
    ASSERT_TRUE(world.marker);
    world.Clear();
    EntManager::Get().Clear();
    std::vector<GLuint> held;
    for (GLuint name = 1; name <= kNamesLookedAt; ++name)
        if (glIsTexture(name))
            held.push_back(name);
    EXPECT_TRUE(held.empty()) << held.size() << " textures held, the first " << (held.empty() ? 0 : held.front());
    EXPECT_FALSE(world.marker);
}

} // namespace

namespace {

// A second of frames at the main loop's rate.
constexpr int kLoopFrameMs = 16;
constexpr int kSecondOfFrames = 60;
// A point of grass beside the wheel in the picture of the wheel's shot, and
// frames enough for a tap's burst to be spent (the longest lives 2.6 s).
constexpr int kGrassX = 150;
constexpr int kGrassY = 60;
constexpr int kBurstSpentFrames = 40;

TEST_F(BoardSceneTest, TheSceneryAloneStepsSmoothlyAndWhatElseMovesOrFadesEveryFrame)
{
    CWorld& world = CWorld::GetWorld();
    ASSERT_TRUE(world.HasScene());
    // The camera settles over the wheel.
    Frames(kSettlingFrames, kFrameMs);

    // Draws a second of frames, each after `each`, checking that a frame
    // that kept the last one's picture version draws exactly its picture;
    // counts the new versions and the new pictures among them.
    struct Seen {
        int versions = 0;
        int newPictures = 0;
    };
    auto const drawASecond = [&world](std::function<void()> const& each) {
        Seen seen;
        std::uint64_t version = world.GetPictureVersion();
        std::vector<unsigned char> last = Draw();
        for (int i = 0; i < kSecondOfFrames; ++i) {
            each();
            CEngine::GetEngine().Update(kLoopFrameMs, false);
            std::vector<unsigned char> const picture = Draw();
            if (world.GetPictureVersion() == version) {
                EXPECT_EQ(picture, last) << "frame " << i << " kept its version but drew another picture";
            } else {
                ++seen.versions;
                seen.newPictures += picture != last ? 1 : 0;
            }
            version = world.GetPictureVersion();
            last = picture;
        }
        return seen;
    };

    // Alone, the scenery steps as often as its repaints' cost allows, but
    // never less often than its pace at rest.
    int const fewestSteps = kSecondOfFrames * kLoopFrameMs / SceneryPacer::kRestStepMs - 1;
    Seen const still = drawASecond([] {});
    EXPECT_GE(still.versions, fewestSteps);
    EXPECT_GT(still.newPictures, 0) << "the scenery stood still";
    EXPECT_TRUE(world.RepaintedSceneryOnly()) << "the scenery alone drew the board whole";

    // A tap on the grass throws up a burst: every frame is new while it
    // flies, and once it is spent the scenery's pace is back.
    world.Touch(kGrassX, kGrassY);
    Seen const burst = drawASecond([] {});
    EXPECT_EQ(burst.versions, kSecondOfFrames) << "the tap threw up nothing";
    Frames(kBurstSpentFrames, kFrameMs);
    drawASecond([] {});
    EXPECT_TRUE(world.RepaintedSceneryOnly()) << "a spent burst keeps the board drawn whole";

    // A building answering a tap: every frame is new while it does.
    TouchEnt* building = nullptr;
    for (auto const& entry : world.GetNamedEnts())
        for (Norv::SmartPtr<CEnt> const& entity : entry.second)
            if (!building)
                building = dynamic_cast<TouchEnt*>(entity.Get());
    ASSERT_NE(building, nullptr);
    building->OnTouch();
    int answering = 0;
    Seen const tapped = drawASecond([&] { answering += building->Acting() ? 1 : 0; });
    EXPECT_GT(answering, 0) << "the tap set nothing off";
    EXPECT_GE(tapped.versions, answering);

    // A car driving by the wheel: every frame is new.
    CEnt* car = world.SpawnCar();
    PVRTVec3 at = Util::GetPos(world.spinner->worldMatrix);
    Seen const driving = drawASecond([&] {
        at.x += 2.0f;
        car->worldMatrix = PVRTMat4::Translation(at.x, at.y, at.z);
    });
    EXPECT_EQ(driving.versions, kSecondOfFrames);

    // A car fading where it stands, and a peg leaving its seat: every
    // frame is new too.
    Seen const fading = drawASecond([&] { car->alpha -= 0.5f / float(kSecondOfFrames); });
    EXPECT_EQ(fading.versions, kSecondOfFrames);
    CEnt* peg = world.SpawnPeg(car, true, 0, false);
    ASSERT_NE(peg, nullptr);
    Seen const stepping = drawASecond([&] { peg->worldMatrix = peg->worldMatrix * PVRTMat4::Translation(0.5f, 0, 0); });
    EXPECT_EQ(stepping.versions, kSecondOfFrames);
}

// The rules tick before the world: the frame in which they set a car off
// still shows it where it stood, and the car moves from the next. That next
// frame comes at the frames' pace, not after the scenery's next step at rest.
TEST_F(BoardSceneTest, ACarSetOffLeavesNoWaitForTheScenerysNextStep)
{
    CWorld& world = CWorld::GetWorld();
    CEnt* entity = world.SpawnCar();
    entity->SetPosition(WheelsSpot());
    Car car;
    car.init(0, entity->carMotion);
    Frames(kSettlingFrames, kFrameMs);

    std::pair<char const*, std::function<void()>> const setOffs[] = {
        {"setting off", [&] { car.Go(); }},
        {"driving on from a stop",
         [&] {
             car.setState(Car::kPaused);
             car.setState(Car::kMoving);
         }},
    };
    for (auto const& [how, setOff] : setOffs) {
        car.setState(Car::kIdle);
        CEngine::GetEngine().Update(kLoopFrameMs, false);
        ASSERT_TRUE(world.MsUntilSceneryStep()) << how << ": the board never came to rest";
        setOff();
        CEngine::GetEngine().Update(kLoopFrameMs, false);
        EXPECT_FALSE(world.MsUntilSceneryStep()) << how << ": the car's first move waits for the scenery";
    }
}

} // namespace

namespace {

// On the shore of the lake whose rubber ring bobs at (3050, -1900).
PVRTVec3 const kByTheLake(2700.0f, -200.0f, -1900.0f);

class SceneryRepaintTest : public ShippedBoardSceneTest {
protected:
    // Steps the scenery alone, as the main loop does at rest, and gives the
    // picture of the last step; each step but the first few repaints only
    // where what moves was and is, from the still part kept for its tiles.
    static std::vector<unsigned char> StepsAtRest(char const* name);
    // The same moment drawn whole, into buffers that hold nothing known:
    // the pixels that differ from `part`.
    static int DifferentFromWhole(std::vector<unsigned char> const& part, char const* name);
    // The pixels the last drawing left farther than the nearest depth, where
    // the 2D drawn over it passes, among those `counted` takes (x, y).
    static int OpenPixels(std::function<bool(int, int)> const& counted);
    // Those outside the rectangles the last step gives the 2D.
    static int OpenOutsideWhatThe2DIsGiven();
};

std::vector<unsigned char> SceneryRepaintTest::StepsAtRest(char const* name)
{
    CWorld& world = CWorld::GetWorld();
    for (int step = 0; step < 3; ++step) {
        CEngine::GetEngine().Update(SceneryPacer::kSlowestStepMs, false);
        Draw();
    }
    EXPECT_TRUE(world.RepaintedSceneryOnly());
    std::vector<unsigned char> part;
    for (int step = 0; step < 8; ++step) {
        CEngine::GetEngine().Update(SceneryPacer::kSlowestStepMs, false);
        part = Draw();
        EXPECT_TRUE(world.RepaintedSceneryOnly());
        EXPECT_TRUE(world.RepaintedFromKeptStillPart());
        EXPECT_EQ(OpenOutsideWhatThe2DIsGiven(), 0) << "the 2D would leave out pixels the step repainted";
    }
    Save(part, name);
    return part;
}

int SceneryRepaintTest::DifferentFromWhole(std::vector<unsigned char> const& part, char const* name)
{
    CWorld& world = CWorld::GetWorld();
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    world.Render({}, false);
    EXPECT_FALSE(world.RepaintedSceneryOnly());
    std::vector<unsigned char> const whole = Picture();
    Save(whole, name);
    int different = 0;
    for (size_t pixel = 0; pixel < part.size() / 4; ++pixel)
        different += std::equal(&part[pixel * 4], &part[pixel * 4 + 3], &whole[pixel * 4]) ? 0 : 1;
    return different;
}

int SceneryRepaintTest::OpenPixels(std::function<bool(int, int)> const& counted)
{
    std::vector<float> depth(size_t(kPictureWidth * kPictureHeight));
    glReadPixels(0, 0, kPictureWidth, kPictureHeight, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    int open = 0;
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x)
            open += depth[size_t(y * kPictureWidth + x)] > 0.0f && counted(x, y);
    return open;
}

int SceneryRepaintTest::OpenOutsideWhatThe2DIsGiven()
{
    Norv::CoverRects const given = CWorld::GetWorld().OpenToThe2D();
    return OpenPixels([&given](int x, int y) {
        return std::none_of(given.begin(), given.end(), [x, y](Norv::RectT<int> const& r) { return Holds(r, x, y); });
    });
}

TEST_F(SceneryRepaintTest, TheSceneryRepaintedInPartLooksAsTheBoardDrawnWhole)
{
    CWorld& world = CWorld::GetWorld();
    ASSERT_TRUE(world.HasScene());
    Frames(kSettlingFrames, kFrameMs);
    std::vector<unsigned char> const part = StepsAtRest("board-scene-part.png");
    EXPECT_EQ(DifferentFromWhole(part, "board-scene-whole.png"), 0) << "pixels the steps left behind or drew otherwise";

    // A car come onto the board, over the wheel whose glow moves: drawn
    // whole again, and the steps after it show the car where they repaint.
    world.SpawnCar()->SetPosition(Util::GetPos(world.spinner->worldMatrix));
    CEngine::GetEngine().Update(SceneryPacer::kSlowestStepMs, false);
    Draw();
    EXPECT_FALSE(world.RepaintedSceneryOnly());
    std::vector<unsigned char> const withCar = StepsAtRest("board-scene-part-car.png");
    EXPECT_EQ(DifferentFromWhole(withCar, "board-scene-whole-car.png"), 0)
        << "the steps showed the board before the car";
}

// The water and the rubber ring on the lake change in place: once the
// camera has left the wheel for a car by the lake, the steps repaint them
// where they now are, not where the wheel's shot saw what moved.
TEST_F(SceneryRepaintTest, StepsAfterTheCameraMovedRepaintWhatChangesInPlaceWhereItNowIs)
{
    CWorld& world = CWorld::GetWorld();
    ASSERT_TRUE(world.HasScene());
    Frames(kSettlingFrames, kFrameMs);
    StepsAtRest("board-scene-part-wheel.png");

    FollowACar(kByTheLake, kSettlingFrames, kFrameMs);
    ASSERT_EQ(world.cameraController->GetState(), CCameraController::kCarView);
    std::vector<unsigned char> const part = StepsAtRest("board-scene-part-lake.png");
    EXPECT_EQ(DifferentFromWhole(part, "board-scene-whole-lake.png"), 0)
        << "the steps repainted the water where the camera saw it before";
}

// What moves under the 2D's opaque cover is hidden: the steps leave the
// cover's tiles as the 2D drew them, closed to the 2D drawn over the steps,
// and repaint the rest as the board drawn whole.
TEST_F(SceneryRepaintTest, StepsLeaveWhatTheCoverHidesAsThe2DDrewIt)
{
    CWorld& world = CWorld::GetWorld();
    ASSERT_TRUE(world.HasScene());
    Frames(kSettlingFrames, kFrameMs);
    // Over the wheel, whose glow moves, on the tiles' edges.
    constexpr int kStep = 32;
    static_assert(kStep % RepaintTiles::kTileSide == 0, "the cover lies on the tiles' edges");
    Norv::RectT<int> const cover(kStep, kStep, 3 * kStep, 2 * kStep);
    auto const inCover = [&cover](int x, int y) { return Holds(cover, x, y); };
    auto const openInCover = [&inCover] { return OpenPixels(inCover); };
    StepsAtRest("board-scene-part-uncovered.png");
    ASSERT_GT(openInCover(), 0) << "nothing moves under the cover: the test shows nothing";

    // The 2D's pixels as the window shows them, magenta, drawn over each
    // drawing as the 2D is: at the nearest depth, where the drawing left a
    // farther one.
    PacedSwaps const paced;
    auto const drawThe2D = [&cover] {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kPictureWidth, 0, kPictureHeight, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glUseProgram(0);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_FALSE);
        glDepthRange(0.0, 0.0);
        glColor4f(1.0f, 0.0f, 1.0f, 1.0f);
        glRecti(cover.x, cover.y, cover.x + cover.width, cover.y + cover.height);
        glDepthRange(0.0, 1.0);
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
    };
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    std::vector<unsigned char> part;
    for (int step = 0; step < 10; ++step) {
        CEngine::GetEngine().Update(SceneryPacer::kSlowestStepMs, false);
        world.Render({cover}, true);
        // The first steps draw the board whole and keep its still part,
        // the 2D drawn over all of it.
        if (step >= 3) {
            EXPECT_TRUE(world.RepaintedFromKeptStillPart());
            EXPECT_EQ(openInCover(), 0) << "step " << step << " repainted under the cover";
        }
        drawThe2D();
        part = Picture();
    }
    Save(part, "board-scene-part-covered.png");

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    world.Render({}, false);
    std::vector<unsigned char> const whole = Picture();
    int coverWrong = 0;
    int drawnOtherwise = 0;
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) {
            unsigned char const* pixel = &part[size_t(y * kPictureWidth + x) * 4];
            if (inCover(x, y))
                coverWrong += pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 255 ? 0 : 1;
            else
                drawnOtherwise += std::equal(pixel, pixel + 3, &whole[size_t(y * kPictureWidth + x) * 4]) ? 0 : 1;
        }
    EXPECT_EQ(coverWrong, 0) << "the steps drew over the cover";
    EXPECT_EQ(drawnOtherwise, 0) << "pixels round the cover the steps left behind or drew otherwise";
}

// A drawing whose buffers hold the window's picture, under a 2D still over
// it, leaves the pixels the 2D covers as they are, at the nearest depth so
// that the 2D drawn next through the depth leaves them too, and draws the
// rest as a drawing made whole does: the sky's colour put down round the
// cover but where the land paints for certain, and nothing of what the
// buffers held left showing. A new picture (the camera moved) does so only
// where frames are presented by a pacer rather than at the display's
// refresh: a copy to the window would not wait for that.
TEST_F(BoardSceneTest, ADrawingUnderTheCoverKeepsItsPixelsAndDrawsTheRestAsWhole)
{
    CWorld& world = CWorld::GetWorld();
    ASSERT_TRUE(world.HasScene());
    CPVRTModelPOD board;
    ASSERT_EQ(board.ReadFromFile("board.pod"), 0);
    std::optional<LandSheet> const land = LandSheet::FromModel(board);
    ASSERT_TRUE(land) << "the shipped land is not one sheet";
    Frames(kSettlingFrames, kFrameMs);
    Norv::CoverRects const cover = {{40, 30, 50, 40}, {70, 50, 60, 20}};
    world.Render(cover, true);
    EXPECT_FALSE(world.KeptCover()) << "kept with swaps that wait for the refresh";
    world.Render({}, false);
    PacedSwaps const paced;
    auto const covered = [&cover](int x, int y) {
        return std::any_of(cover.begin(), cover.end(), [x, y](Norv::RectT<int> const& r) { return Holds(r, x, y); });
    };
    int const viewport[4] = {0, 0, kPictureWidth, kPictureHeight};
    struct Shot {
        char const* name;
        char const* picture;
        std::function<void()> take;
        // Whether the land paints part of the view for certain.
        bool landCertain;
        bool sky;
    };
    Shot const shots[] = {
        {"the wheel's shot", "board-scene-cover-kept-wheel.png", [] {}, true, false},
        {"a car's chase shot", "board-scene-cover-kept-chase.png",
         [] { FollowACar(WheelsSpot(), kSettlingFrames, kFrameMs); }, false, true},
    };
    for (Shot const& shot : shots) {
        shot.take();
        // A still frame: the water's scroll stands still between drawings.
        CEngine::GetEngine().Update(0, false);
        PVRTMat4 const eye = Util::FullInverse(world.GetCamera());
        Norv::CoverRects const certain =
            land->PaintedRects(world.GetProjectionCamera(), PVRTVec3(eye.f[12], eye.f[13], eye.f[14]), viewport);
        EXPECT_EQ(!certain.empty(), shot.landCertain) << shot.name;

        // The 2D's pixels as the window shows them: magenta.
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        world.Render(cover, true);
        ASSERT_TRUE(world.KeptCover()) << shot.name;
        std::vector<unsigned char> const kept = Picture();
        Save(kept, shot.picture);
        float depth = 1.0f;
        glReadPixels(cover[0].x + 1, cover[0].y + 1, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        EXPECT_EQ(depth, 0.0f) << shot.name << ": the 2D would draw over the kept pixels";

        // Buffers that hold nothing known: everything is drawn.
        world.Render(cover, false);
        EXPECT_FALSE(world.KeptCover());
        world.Render({}, true);
        EXPECT_FALSE(world.KeptCover()) << "nothing covered, nothing to keep";
        std::vector<unsigned char> const whole = Picture();
        EXPECT_EQ(SkyPixels(whole) > 0, shot.sky) << shot.name;

        int keptWrong = 0;
        int drawnOtherwise = 0;
        for (int y = 0; y < kPictureHeight; ++y)
            for (int x = 0; x < kPictureWidth; ++x) {
                unsigned char const* pixel = &kept[std::size_t(y * kPictureWidth + x) * 4];
                if (covered(x, y))
                    keptWrong += pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 255 ? 0 : 1;
                else
                    drawnOtherwise +=
                        std::equal(pixel, pixel + 3, &whole[std::size_t(y * kPictureWidth + x) * 4]) ? 0 : 1;
            }
        EXPECT_EQ(keptWrong, 0) << shot.name << ": covered pixels the drawing changed";
        EXPECT_EQ(drawnOtherwise, 0) << shot.name << ": pixels round the cover drawn otherwise than whole";
    }
}

} // namespace
