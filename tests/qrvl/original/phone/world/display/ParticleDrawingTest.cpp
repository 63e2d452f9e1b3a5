// An emitter from an inline description drawn as camera-facing quads.
#include "DrawingWindow.h"
#include "SceneFiles.h"

#include "qrvl/original/phone/world/MovingTiles.h"
#include "qrvl/original/phone/world/RepaintTiles.h"
#include "qrvl/port/Particles.h"

#include <sys/stat.h>

#include <fstream>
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

} // namespace
