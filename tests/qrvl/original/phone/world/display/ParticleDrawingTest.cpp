// An emitter from an inline description drawn as camera-facing quads.
#include "DrawingWindow.h"
#include "SceneFiles.h"

#include "qrvl/original/phone/world/MovingTiles.h"
#include "qrvl/original/phone/world/RepaintTiles.h"
#include "qrvl/port/Particles.h"

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

class ParticleDrawingTest : public DrawingWindowTest {
protected:
    void SetUp() override
    {
        DrawingWindowTest::SetUp();
        mkdir(Path("particles").c_str(), 0755);
        ASSERT_TRUE(WriteTwoColourPvr(Path("particles/dot.pvr"), kGreen, kGreen));
    }

    // Clears and draws the emitter seen from a camera at the origin.
    static void Render(Particles& emitter)
    {
        Clear();
        emitter.Render(PVRTMat4::Identity());
    }

    Norv::SmartPtr<Particles> Emitter(char const* elements)
    {
        std::ofstream(Path("particles/one.xml")) << "<particles>" << elements << "</particles>";
        return new Particles("particles/one.xml");
    }
};

// One particle of size 1 at the origin, seen by a camera at the origin:
// a quad over the middle half of the window.
TEST_F(ParticleDrawingTest, AParticleIsATexturedQuadFacingTheCamera)
{
    Norv::SmartPtr<Particles> one = Emitter("<texture name='dot.pvr'/><life val='-1'/><maxparticles val='1'/>"
                                            "<liferange min='10000' max='10000'/><sizerange min='1' max='1'/>"
                                            "<transparent val='true'/>");
    one->Update(0.01f);
    ASSERT_EQ(one->GetParticles().size(), 1u);
    glEnable(GL_ALPHA_TEST);
    Render(*one);
    EXPECT_EQ(Pixel(kSide / 2, kSide / 2), Rgb(kGreen));
    EXPECT_EQ(Pixel(kSide / 4 + 2, kSide * 3 / 4 - 2), Rgb(kGreen));
    EXPECT_EQ(Pixel(kSide / 4 - 2, kSide / 2), Rgb(0x000000FF));
    EXPECT_EQ(Pixel(kSide / 2, kSide * 3 / 4 + 2), Rgb(0x000000FF));
    // A transparent emitter puts back the alpha test and depth writes.
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);

    // Half opacity blends half the green over the black.
    one->opacity = 0.5f;
    Render(*one);
    EXPECT_NEAR(Pixel(kSide / 2, kSide / 2)[1], 128, 2);
}

// Particles all round a camera, in front of it, across its near plane and
// behind it, turned, under a perspective and a viewport off the window's
// corner: the tiles their corners mark are the tiles their drawing fed back
// into OpenGL marks.
TEST_F(ParticleDrawingTest, TheTilesFoundFromTheCornersAreThoseTheDrawingFedBackMarks)
{
    // Placed by chance, the particles could cover every tile, and the
    // quads outside the view would prove nothing.
    Particles::SeedRandom(17);
    Norv::SmartPtr<Particles> all =
        Emitter("<texture name='dot.pvr'/><life val='-1'/><maxparticles val='80'/><emittime min='1' max='1'/>"
                "<liferange min='100000' max='100000'/><sizerange min='1' max='4'/><spinrange min='-2' max='2'/>"
                "<posbbox minx='-12' maxx='12' miny='-8' maxy='8' minz='-30' maxz='3'/>");
    for (int step = 0; step < 100 && all->GetParticles().size() < 80; ++step)
        all->Update(0.01f);
    ASSERT_EQ(all->GetParticles().size(), 80u);
    int const viewport[4] = {8, 4, kWidth - 16, kHeight - 8};
    PVRTMat4 const projection =
        PVRTMat4::PerspectiveFov(0.9f, float(viewport[2]) / float(viewport[3]), 1.0f, 20.0f, PVRTMat4::OGL, true);
    struct Camera {
        char const* how;
        PVRTMat4 cameraToWorld;
    };
    Camera const cameras[] = {
        {"at the origin", PVRTMat4::Identity()},
        {"turned and moved", PVRTMat4::Translation(1.0f, -2.0f, 2.0f) * PVRTMat4::RotationY(0.4f)},
        {"turned about its view", PVRTMat4::RotationX(0.3f) * PVRTMat4::RotationZ(0.7f)},
    };
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection.f);
    std::vector<GLfloat> feedback(1 << 16);
    for (Camera const& camera : cameras) {
        SCOPED_TRACE(camera.how);
        PVRTMat4 const worldToCamera = camera.cameraToWorld.inverse();
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(worldToCamera.f);
        RepaintTiles fedBack;
        fedBack.Reset(viewport[0], viewport[1], viewport[2], viewport[3]);
        glFeedbackBuffer(GLsizei(feedback.size()), GL_2D, feedback.data());
        glRenderMode(GL_FEEDBACK);
        all->Render(camera.cameraToWorld);
        GLint const used = glRenderMode(GL_RENDER);
        ASSERT_GT(used, 0);
        fedBack.MarkFeedback(feedback.data(), used);

        RepaintTiles fromCorners;
        fromCorners.Reset(viewport[0], viewport[1], viewport[2], viewport[3]);
        MarkParticleTiles(*all, camera.cameraToWorld, projection * worldToCamera, viewport, fromCorners);
        EXPECT_EQ(fromCorners.Rects(), fedBack.Rects());
        RepaintTiles every = fromCorners;
        every.MarkAll();
        EXPECT_NE(fromCorners.Rects(), every.Rects()) << "some quads lie outside the view";
    }
    DrawIntoTheSquare();
}

// Systems drawn together take the pixels they take drawn one by one: a run
// of systems of one texture goes as one draw, each its own opacity, and the
// order in which they meet the pixels stays theirs.
TEST_F(ParticleDrawingTest, SystemsDrawnTogetherTakeThePixelsEachDrawnAloneTakes)
{
    ASSERT_TRUE(WriteTwoColourPvr(Path("particles/red.pvr"), kRed, kRed));
    auto const at = [&](char const* texture, float x, float opacity) {
        std::string const placed = "<texture name='" + std::string(texture)
            + "'/><life val='-1'/><maxparticles val='1'/><liferange min='10000' max='10000'/>"
              "<sizerange min='1' max='1'/><transparent val='true'/><posbbox minx='"
            + std::to_string(x) + "' maxx='" + std::to_string(x) + "' miny='0' maxy='0' minz='0' maxz='0'/>";
        Norv::SmartPtr<Particles> system = Emitter(placed.c_str());
        system->Update(0.01f);
        system->opacity = opacity;
        return system;
    };
    // Two green systems alike, overlapping, then a red one over both, then
    // a green one again over the red: drawn with the first two, it would
    // go under the red.
    std::vector<Norv::SmartPtr<Particles>> const systems = {at("dot.pvr", -0.3f, 0.4f), at("dot.pvr", -0.1f, 0.9f),
                                                            at("red.pvr", 0.0f, 0.6f), at("dot.pvr", 0.2f, 0.7f)};
    for (Norv::SmartPtr<Particles> const& system : systems)
        ASSERT_EQ(system->GetParticles().size(), 1u);
    auto const picture = [] {
        std::vector<unsigned char> pixels(std::size_t(kSide) * kSide * 4);
        glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };

    glEnable(GL_ALPHA_TEST);
    Clear();
    for (Norv::SmartPtr<Particles> const& system : systems)
        system->Render(PVRTMat4::Identity());
    std::vector<unsigned char> const oneByOne = picture();
    Clear();
    Particles::RenderAll(systems, PVRTMat4::Identity());
    EXPECT_TRUE(picture() == oneByOne);
    // The green drawn last lies over the red, which lies over the others
    // (a unit of the world is half the square).
    EXPECT_GT(Pixel(kSide / 2 + 4, kSide / 2)[1], Pixel(kSide / 2 + 4, kSide / 2)[0]);
    EXPECT_GT(Pixel(kSide / 2 - 13, kSide / 2)[0], Pixel(kSide / 2 - 13, kSide / 2)[1]);
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);
    DrawIntoTheSquare();
}

} // namespace
