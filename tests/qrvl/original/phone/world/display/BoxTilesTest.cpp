// The tiles a moving mesh's box marks, against its faces drawn fed back.
#include "DrawingWindow.h"

#include "qrvl/original/phone/world/MovingTiles.h"
#include "qrvl/original/phone/world/RepaintTiles.h"

#include <vector>

namespace {

using BoxTilesTest = DrawingWindowTest;

// The six faces of the box drawn as quads into feedback: the tiles OpenGL
// marks for every pixel the box can cover.
RepaintTiles FedBack(ViewCulling::Box const& box, int const* viewport)
{
    std::vector<GLfloat> feedback(1 << 12);
    glFeedbackBuffer(GLsizei(feedback.size()), GL_2D, feedback.data());
    glRenderMode(GL_FEEDBACK);
    auto const corner = [&](int c) {
        glVertex3f((c & 1) ? box.high.x : box.low.x, (c & 2) ? box.high.y : box.low.y,
                   (c & 4) ? box.high.z : box.low.z);
    };
    int const faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    glBegin(GL_QUADS);
    for (auto const& face : faces)
        for (int c : face)
            corner(c);
    glEnd();
    GLint const used = glRenderMode(GL_RENDER);
    EXPECT_GE(used, 0);
    RepaintTiles tiles;
    tiles.Reset(viewport[0], viewport[1], viewport[2], viewport[3]);
    tiles.MarkFeedback(feedback.data(), used);
    return tiles;
}

// Boxes in front of the camera, across its near plane, behind it, turned
// and off to the side, under a perspective and a viewport off the window's
// corner: the tiles found from the box's corners are those its faces' drawing
// fed back into OpenGL marks.
TEST_F(BoxTilesTest, TheTilesFoundFromTheCornersAreThoseTheFacesDrawingFedBackMarks)
{
    int const viewport[4] = {8, 4, kWidth - 16, kHeight - 8};
    PVRTMat4 const projection =
        PVRTMat4::PerspectiveFov(0.9f, float(viewport[2]) / float(viewport[3]), 1.0f, 20.0f, PVRTMat4::OGL, true);
    struct Case {
        char const* how;
        PVRTVec3 low, high;
        PVRTMat4 placement;
        bool seen;
    };
    Case const cases[] = {
        {"in front", {-1.0f, -1.0f, -8.0f}, {1.0f, 2.0f, -5.0f}, PVRTMat4::Identity(), true},
        {"small, far off to a side",
         {-0.2f, -0.1f, -0.3f},
         {0.2f, 0.1f, 0.3f},
         PVRTMat4::Translation(4.0f, -2.0f, -12.0f),
         true},
        {"across the near plane", {-0.5f, -0.5f, -3.0f}, {0.5f, 0.5f, 0.5f}, PVRTMat4::Identity(), true},
        {"round the eye", {-2.0f, -2.0f, -2.0f}, {2.0f, 2.0f, 2.0f}, PVRTMat4::Identity(), true},
        {"turned",
         {-1.0f, -0.2f, -0.2f},
         {1.0f, 0.2f, 0.2f},
         PVRTMat4::Translation(0.5f, 0.0f, -6.0f) * PVRTMat4::RotationY(0.8f) * PVRTMat4::RotationZ(0.5f),
         true},
        {"behind", {-1.0f, -1.0f, 2.0f}, {1.0f, 1.0f, 4.0f}, PVRTMat4::Identity(), false},
        {"beyond the far plane", {-1.0f, -1.0f, -40.0f}, {1.0f, 1.0f, -30.0f}, PVRTMat4::Identity(), false},
    };
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection.f);
    glMatrixMode(GL_MODELVIEW);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.how);
        ViewCulling::Box box;
        box.low = c.low;
        box.high = c.high;
        box.known = true;
        glLoadMatrixf(c.placement.f);
        RepaintTiles const fedBack = FedBack(box, viewport);

        RepaintTiles fromCorners;
        fromCorners.Reset(viewport[0], viewport[1], viewport[2], viewport[3]);
        MarkBoxTiles(box, projection * c.placement, viewport, fromCorners);
        EXPECT_EQ(fromCorners.Rects(), fedBack.Rects());
        EXPECT_EQ(!fromCorners.Rects().empty(), c.seen);
    }
    DrawIntoTheSquare();
}

} // namespace
