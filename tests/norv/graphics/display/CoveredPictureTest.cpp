// A picture drawn beneath a still 2D leaves unshaded what the 2D paints
// opaquely, and the frame looks exactly as one drawn in full.
#include "tests/support/GLWindow.h"

#include "norv/graphics/OpaqueCover.h"
#include "norv/graphics/OpenGL.h"
#include "norv/graphics/PixelDataGL.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

namespace {

using namespace Norv;
using namespace GLTest;

constexpr int kPanelX = 30;
constexpr int kPanelY = 20;
constexpr int kPanelWidth = 96;
constexpr int kPanelHeight = 64;
constexpr int kCorner = 4;

class CoveredPicture : public GLEngineWindow {
protected:
    void SetUp() override
    {
        StartOpenGL(Config{true, true});
        display->SkipUnchangedFrames();
        panel.Reset(new Surface(RoundedPanel()));
        glGenQueries(1, &query);
    }

    void TearDown() override
    {
        glDeleteQueries(1, &query);
        GLEngineWindow::TearDown();
    }

    // An opaque panel but for square corners of clear texels.
    static PixelData* RoundedPanel()
    {
        PixelData* image = SolidImage(kPanelWidth, kPanelHeight, RGBA8888, Color(230, 200, 60, 255),
                                      Color(40, 120, 220, 255), kPanelWidth / 2);
        for (int y = 0; y < kPanelHeight; ++y)
            for (int x = 0; x < kPanelWidth; ++x) {
                bool const cornerColumn = x < kCorner || x >= kPanelWidth - kCorner;
                bool const cornerRow = y < kCorner || y >= kPanelHeight - kCorner;
                if (cornerColumn && cornerRow)
                    image->GetData()[y * image->GetPitch() + x * 4 + 3] = 0;
            }
        return image;
    }

    // One frame: the picture beneath in a colour of its own, drawn with the
    // depth test as the board is, then a dimming layer and the panel. Reads
    // the window back when the frame was drawn.
    void Frame(int picture, int panelX)
    {
        shaded = -1;
        cover.clear();
        ASSERT_TRUE(display->LockFrame());
        if (display->DrawOutsidePicture(std::uint64_t(picture))) {
            cover = display->OpaqueCoverForOutside();
            DrawBeneath(picture);
        }
        // As the game does after its scene, drawn or not.
        Batcher().ResetState();
        Screen()->DrawFilledRectangle(0, 0, kWidth, kHeight, Color(0, 0, 0, 96));
        Screen()->Blit(float(panelX), float(kPanelY), panel.Get(), RectT<int>(0, 0, kPanelWidth, kPanelHeight));
        Batcher().Commit();
        if (shaded >= 0) {
            shot.assign(std::size_t(kWidth * kHeight * 4), 0);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, shot.data());
        }
        display->UnlockFrame();
    }

    void DrawBeneath(int picture)
    {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, kWidth, kHeight);
        glDepthMask(GL_TRUE);
        glClearColor(0.2f, 0.5f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        LeaveUnshaded(cover);
        glScissor(0, 0, kWidth, kHeight);
        glUseProgram(0);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glBeginQuery(GL_SAMPLES_PASSED, query);
        glBegin(GL_QUADS);
        glColor4ub(GLubyte(40 * picture), 90, GLubyte(250 - 40 * picture), 255);
        glVertex3f(-1, -1, 0);
        glVertex3f(1, -1, 0);
        glVertex3f(1, 1, 0);
        glVertex3f(-1, 1, 0);
        glEnd();
        glEndQuery(GL_SAMPLES_PASSED);
        GLuint samples = 0;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
        shaded = int(samples);
        glDisable(GL_DEPTH_TEST);
    }

    SmartPtr<Surface> panel;
    GLuint query = 0;
    CoverRects cover;
    int shaded = -1;  // pixels the picture beneath shaded; -1 when not drawn
    std::vector<unsigned char> shot;
};

TEST_F(CoveredPicture, ANewPictureBeneathAStill2DIsNotShadedUnderItsPanelAndLooksTheSame)
{
    for (int i = 0; i < 4; ++i)
        Frame(1, kPanelX); // the panel is uploaded, then the 2D is still

    Frame(2, kPanelX);
    // The panel's opaque texels are all columns but the corners': a texel
    // in from them, and whole pixels only.
    int const kWindowArea = kWidth * kHeight;
    RectT<int> const inside(kPanelX + kCorner + 1, kHeight - (kPanelY + kPanelHeight - 1), kPanelWidth - 2 * kCorner - 2,
                            kPanelHeight - 2);
    ASSERT_EQ(cover.size(), 1u);
    EXPECT_EQ(cover[0], inside);
    EXPECT_EQ(shaded, kWindowArea - inside.width * inside.height);
    EXPECT_FALSE(display->ChangeLeftUndrawn());
    std::vector<unsigned char> const covered = shot;

    display->RedrawNext();
    Frame(2, kPanelX);
    EXPECT_EQ(shaded, kWindowArea) << "drawn in full";
    EXPECT_TRUE(shot == covered) << "the frame drawn beneath the cover differs from the one drawn in full";
}

TEST_F(CoveredPicture, A2DThatChangesWithThePictureIsDrawnAgainInFullAtOnce)
{
    for (int i = 0; i < 4; ++i)
        Frame(1, kPanelX);

    // The panel moves in the frame the picture changes: the picture was cut
    // for the panel where it stood, so the frame is drawn again.
    Frame(2, kPanelX + 10);
    EXPECT_FALSE(cover.empty());
    EXPECT_TRUE(display->ChangeLeftUndrawn());
    Frame(2, kPanelX + 10);
    EXPECT_TRUE(cover.empty());
    EXPECT_EQ(shaded, kWidth * kHeight);
    EXPECT_FALSE(display->ChangeLeftUndrawn());
}

} // namespace
