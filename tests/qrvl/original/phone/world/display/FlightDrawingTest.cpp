// A flight whose frames miss their time is drawn at a smaller size and scaled
// up into the viewport; once the camera stops, the board is drawn again at
// once, whole, as it always is at rest, and a flight going on after a
// moment's stop is drawn smaller again at once.
#include "ShippedBoardScene.h"

#include "qrvl/original/phone/world/FlightResolution.h"
#include "qrvl/original/phone/world/ReducedDrawing.h"

#include "norv/graphics/OpenGL.h"

#include <cstdlib>

namespace {

// Frames too slow for a flight's time, and enough of them to step down.
constexpr int kSlowFrameMs = 30;
constexpr int kSlowFrames = FlightResolution::kMissesBeforeStepDown + 2;

// The engine's OpenGL started, as the game starts it: the smaller picture
// needs its framebuffer objects.
class FlightDrawingTest : public ShippedBoardSceneTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Norv::InitializeOpenGL());
        ASSERT_TRUE(Norv::GetGLCaps().fbo);
        ShippedBoardSceneTest::SetUp();
    }
    void TearDown() override
    {
        ShippedBoardSceneTest::TearDown();
        Norv::ShutdownOpenGL();
    }

    // The board drawn whole at rest first, as a game draws it; then the
    // camera flies to a car on frames too slow for it.
    void StartASlowFlight()
    {
        Frames(1, kSlowFrameMs);
        Draw();
        FollowACar(WheelsSpot(), kSlowFrames, kSlowFrameMs);
    }
};

int PixelsDiffering(std::vector<unsigned char> const& a, std::vector<unsigned char> const& b)
{
    int differing = 0;
    for (size_t pixel = 0; pixel < a.size() / 4; ++pixel)
        differing += std::equal(&a[pixel * 4], &a[pixel * 4 + 3], &b[pixel * 4]) ? 0 : 1;
    return differing;
}

TEST_F(FlightDrawingTest, ASlowFlightIsDrawnSmallerAndTheStoppedCameraWholeAtOnce)
{
    CWorld& world = CWorld::GetWorld();
    ASSERT_TRUE(world.HasScene());
    StartASlowFlight();
    std::vector<unsigned char> const reduced = Draw("board-flight-reduced.png");
    // The same moment drawn again without a frame between: whole.
    std::vector<unsigned char> const whole = Draw("board-flight-whole.png");
    int const differing = PixelsDiffering(reduced, whole);
    EXPECT_GT(differing, 0) << "the slow flight was drawn whole";
    // Softer, but the same view: the sky where it was, give or take the
    // horizon's blurred rows.
    EXPECT_LT(std::abs(SkyPixels(reduced) - SkyPixels(whole)), kPictureWidth * 2);

    // One more slow frame, then the camera holds still: the next frame must
    // be drawn, and whole.
    Frames(1, kSlowFrameMs);
    Draw();
    std::uint64_t const flying = world.GetPictureVersion();
    CEngine::GetEngine().Update(0, false);
    EXPECT_NE(world.GetPictureVersion(), flying) << "the blurred picture would stay on screen at rest";
    std::vector<unsigned char> const stopped = Draw("board-flight-stopped.png");
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    world.Render({}, false);
    EXPECT_EQ(PixelsDiffering(stopped, Picture()), 0) << "the stopped camera's picture is not the whole one";

    // A stop of a moment keeps the smaller picture: the flight going on is
    // drawn into it again at once, showing where the camera is now.
    Frames(1, kSlowFrameMs);
    std::vector<unsigned char> const goingOn = Draw("board-flight-going-on.png");
    ASSERT_TRUE(world.DrewSmaller());
    EXPECT_GT(PixelsDiffering(goingOn, stopped), 0) << "the flight going on shows the stopped picture";
    EXPECT_LT(std::abs(SkyPixels(goingOn) - SkyPixels(Draw())), kPictureWidth * 2);
}

// Under a 2D still over the flight, in a window whose buffers hold the
// picture presented, the smaller picture is scaled up only round the 2D's
// cover: the covered pixels keep what the window shows, at the nearest depth
// so that the 2D is drawn only round them, where the depth is the farthest.
TEST_F(FlightDrawingTest, ASmallerPictureScaledUpKeepsThe2DsCover)
{
    CWorld& world = CWorld::GetWorld();
    ASSERT_TRUE(world.HasScene());
    PacedSwaps const paced;
    StartASlowFlight();
    Norv::RectT<int> const cover(40, 30, 50, 40);
    // The 2D's pixels as the window shows them: magenta.
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    world.Render({cover}, true);
    ASSERT_TRUE(world.DrewSmaller());
    ASSERT_TRUE(world.KeptCover());
    std::vector<unsigned char> const kept = Picture();
    Save(kept, "board-flight-reduced-cover-kept.png");
    std::vector<float> depth(std::size_t(kPictureWidth * kPictureHeight), -1.0f);
    glReadPixels(0, 0, kPictureWidth, kPictureHeight, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    int keptWrong = 0;
    int left = 0;
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) {
            std::size_t const at = std::size_t(y * kPictureWidth + x);
            bool const magenta = kept[at * 4] == 255 && kept[at * 4 + 1] == 0 && kept[at * 4 + 2] == 255;
            if (Holds(cover, x, y))
                keptWrong += magenta && depth[at] == 0.0f ? 0 : 1;
            else
                left += !magenta && depth[at] == 1.0f ? 0 : 1;
        }
    EXPECT_EQ(keptWrong, 0) << "covered pixels changed, or the 2D would be drawn over them";
    EXPECT_EQ(left, 0) << "pixels round the cover not scaled up, or the 2D would not be drawn over them";
    // The same view as the whole drawing's, give or take the blur.
    std::vector<unsigned char> const whole = Draw();
    EXPECT_LT(std::abs(SkyPixels(kept) - SkyPixels(whole)), kPictureWidth * 2);
}

// A smaller picture is scaled up filtered at every share, half the
// viewport's width and height among them: doubled pixel for pixel it would
// look blocky, and at other shares a nearest pick would double some rows
// and not others. A white column and pixel on black blend at their edges.
TEST_F(FlightDrawingTest, EverySmallerPictureIsScaledUpFiltered)
{
    int const viewport[4] = {0, 0, kPictureWidth, kPictureHeight};
    for (float const scale : {FlightResolution::kLeastScale, 0.75f, 0.875f}) {
        ReducedDrawing drawing;
        ASSERT_TRUE(drawing.Begin(viewport, scale));
        Norv::RectT<int> const area = drawing.Area();
        glEnable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        for (Norv::RectT<int> const& white : {Norv::RectT<int>(area.width / 4, 0, 1, area.height),
                                              Norv::RectT<int>(area.width * 3 / 4, area.height / 2, 1, 1)}) {
            glScissor(white.x, white.y, white.width, white.height);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        drawing.End();
        glDisable(GL_SCISSOR_TEST);
        std::vector<unsigned char> const scaled = Picture();
        drawing.Release();
        int blended = 0;
        for (std::size_t pixel = 0; pixel < scaled.size() / 4; ++pixel) {
            unsigned char const red = scaled[pixel * 4];
            blended += red != 0 && red != 255 ? 1 : 0;
        }
        // Both edges of the column blend down the whole window.
        EXPECT_GE(blended, 2 * kPictureHeight) << scale << ": the picture was not filtered";
    }
}

// The 2D's cover shrinks into the smaller picture by its scale and by the
// pixel the scaling up filters across each edge.
TEST_F(FlightDrawingTest, TheCoverFallsInsideItsShareOfTheSmallerPicture)
{
    ReducedDrawing drawing;
    int const viewport[4] = {0, 0, kPictureWidth, kPictureHeight};
    ASSERT_TRUE(drawing.Begin(viewport, 0.5f));
    EXPECT_EQ(drawing.Area(), Norv::RectT<int>(0, 0, kPictureWidth / 2, kPictureHeight / 2));
    struct Case {
        Norv::RectT<int> window;
        Norv::RectT<int> inside;
    };
    Case const cases[] = {
        {{10, 20, 40, 30}, {6, 11, 18, 13}},
        // Odd edges round inwards.
        {{11, 21, 41, 31}, {7, 12, 18, 13}},
        // Reaching past the viewport: cut at the picture's edge.
        {{100, 90, 100, 100}, {51, 46, 29, 14}},
    };
    for (Case const& c : cases) {
        Norv::CoverRects const scaled = drawing.Scaled({c.window});
        ASSERT_EQ(scaled.size(), 1u);
        EXPECT_EQ(scaled[0], c.inside) << c.window.x << "," << c.window.y;
    }
    // Too thin to keep a pixel clear of the filtering: nothing.
    EXPECT_TRUE(drawing.Scaled({{10, 10, 4, 60}}).empty());
    drawing.End();
    drawing.Release();
    EXPECT_FALSE(drawing.Held());
}

} // namespace
