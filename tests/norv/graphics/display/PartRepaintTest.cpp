// A screen whose frames change only within a part of the window (a loading
// bar) repaints just that part once the window's picture is kept in the back
// buffer: every frame since the last whole one was presented by copying it
// to the window, and the window lost nothing since.
#include "tests/support/GLWindow.h"

#include "norv/graphics/KeptPicture.h"
#include "norv/graphics/OpenGL.h"

#include <GL/glx.h>
#include <X11/Xutil.h>

#include <functional>
#include <vector>

namespace {

using namespace Norv;
using namespace GLTest;

class PartRepaint : public GLEngineWindow {
protected:
    void SetUp() override
    {
        StartOpenGL(Config{true, true});
        display->SkipUnchangedFrames();
    }

    // The 3D beneath a frame drawn whole: `paint` over the window, the depth
    // at the farthest, and the back buffer kept once presented.
    void DrawnWholeBeneath(std::function<void(RectT<int> const&)> const& paint)
    {
        glScissor(0, 0, kWidth, kHeight);
        glClearDepth(1.0);
        glClear(GL_DEPTH_BUFFER_BIT);
        paint(RectT<int>(0, 0, kWidth, kHeight));
        display->PresentKeepingBackBuffer();
    }

    // The 3D beneath a step at rest: `paint` again in the boxes alone, only
    // they open to the 2D, the depth elsewhere at the nearest.
    void SteppedBeneath(CoverRects const& boxes, std::function<void(RectT<int> const&)> const& paint)
    {
        glScissor(0, 0, kWidth, kHeight);
        glClearDepth(0.0);
        glClear(GL_DEPTH_BUFFER_BIT);
        glClearDepth(1.0);
        for (RectT<int> const& box : boxes) {
            paint(box);
            glScissor(box.x, box.y, box.width, box.height);
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        display->RepaintedPartOnly(boxes);
    }

    // One frame that fills what it repaints with a colour, as the engine's
    // frames clear and clip to the area they repaint; true when it was let
    // repaint only `changing`.
    bool Frame(RectT<int> const& changing, Color const& colour)
    {
        EXPECT_TRUE(display->LockFrame());
        bool const part = display->RepaintChangingOnly(changing);
        RectT<int> const area = part ? changing : RectT<int>(0, 0, kWidth, kHeight);
        Screen()->SetClipRect(area);
        Screen()->DrawFilledRectangle(0, 0, kWidth, kHeight, colour);
        display->UnlockFrame();
        Screen()->SetClipRect(RectT<int>(0, 0, kWidth, kHeight));
        return part;
    }

    // A pixel of what the window shows (row 0 at the top), read from the X
    // server, since the copies go to the window itself.
    static Color Shown(int x, int y)
    {
        glFinish();
        ::Display* server = glXGetCurrentDisplay();
        XImage* image = XGetImage(server, glXGetCurrentDrawable(), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return Color(1, 2, 3);
        unsigned long const pixel = XGetPixel(image, 0, 0);
        Color const shown((pixel & image->red_mask) >> 16, (pixel & image->green_mask) >> 8, pixel & image->blue_mask);
        XDestroyImage(image);
        return shown;
    }

    static constexpr RectT<int> kBar{40, 80, 60, 10};
    Color const red{255, 0, 0};
    Color const green{0, 255, 0};
    Color const blue{0, 0, 255};
};

TEST_F(PartRepaint, OnlyTheChangingPartIsRepaintedAndTheRestOfThePictureStays)
{
    if (!SdlSurface::CanPresentPart())
        GTEST_SKIP() << "this GLX cannot copy to the window: every frame is drawn whole";
    // The first frame holds nothing kept: drawn whole, then copied.
    EXPECT_FALSE(Frame(kBar, red));
    EXPECT_TRUE(Near(Shown(5, 5), red));
    // The next repaints the bar alone; the window shows the rest as before.
    EXPECT_TRUE(Frame(kBar, green));
    EXPECT_TRUE(Near(Shown(kBar.x + 1, kBar.y + 1), green));
    EXPECT_TRUE(Near(Shown(kBar.x - 1, kBar.y + 1), red));
    EXPECT_TRUE(Near(Shown(5, 5), red));
    // Input or an expose: the window may have lost its picture, drawn whole.
    display->RedrawNext();
    EXPECT_FALSE(Frame(kBar, blue));
    EXPECT_TRUE(Near(Shown(5, 5), blue));
    EXPECT_TRUE(Frame(kBar, green));
    EXPECT_TRUE(Near(Shown(5, 5), blue));
    EXPECT_TRUE(Near(Shown(kBar.x + 1, kBar.y + 1), green));
}

// A picture beneath the 2D (the board) that repaints only a part of the
// window over the back buffer presented last, leaving every other pixel at
// the nearest depth: the 2D over it is drawn only there, scissored to the
// boxes it is given round that part, and a frame only compared in between
// leaves the back buffer as it was.
TEST_F(PartRepaint, ThePictureBeneathRepaintedInPartHasIts2DDrawnOverThatPartAlone)
{
    if (!SdlSurface::CanPresentPart())
        GTEST_SKIP() << "this GLX cannot copy to the window: every frame is drawn whole";
    Color const halfBlue(0, 0, 255, 128);
    auto const frame = [&](std::uint64_t picture, auto const& drawBeneath) {
        EXPECT_TRUE(display->LockFrame());
        bool const drawn = display->DrawOutsidePicture(picture);
        if (drawn)
            drawBeneath();
        Screen()->DrawFilledRectangle(0, 0, kWidth, kHeight, halfBlue);
        display->UnlockFrame();
        return drawn;
    };
    auto const allRed = [&] {
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        display->PresentKeepingBackBuffer();
    };
    // Drawn twice the same: the 2D is still, the back buffer kept.
    EXPECT_TRUE(frame(1, allRed));
    EXPECT_TRUE(frame(1, allRed));
    EXPECT_TRUE(display->BackBufferHoldsPresented());
    Color const redUnderBlue = Shown(5, 5);
    EXPECT_TRUE(Near(redUnderBlue, Color(127, 0, 128), 3));
    // Only compared: nothing drawn, not even cleared.
    EXPECT_FALSE(frame(1, allRed));
    EXPECT_FALSE(display->LastFramePresented());
    // A new picture beneath, repainted in the bar alone.
    EXPECT_TRUE(frame(2, [&] {
        EXPECT_FALSE(display->FrameOnlyCompared());
        ASSERT_TRUE(display->BackBufferHoldsPresented());
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, kWidth, kHeight);
        glClearDepth(0.0);
        glClear(GL_DEPTH_BUFFER_BIT);
        glClearDepth(1.0);
        RectT<int> const pixels = SdlSurface::WindowPixels(kBar);
        glScissor(pixels.x, pixels.y, pixels.width, pixels.height);
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glScissor(0, 0, kWidth, kHeight);
        // The 2D given a box round the bar larger than it, as a repaint's
        // boxes hold tiles it left alone: the depth still keeps it off them.
        display->RepaintedPartOnly({RectT<int>(pixels.x - 10, pixels.y, pixels.width + 10, pixels.height)});
    }));
    EXPECT_TRUE(display->LastFramePresented());
    EXPECT_TRUE(Near(Shown(kBar.x + 1, kBar.y + 1), Color(0, 127, 128), 3));
    // Outside the bar the window shows what it showed, the 2D not drawn
    // over it a second time.
    EXPECT_TRUE(Near(Shown(5, 5), redUnderBlue));
    EXPECT_TRUE(Near(Shown(kBar.x - 1, kBar.y + 1), redUnderBlue));
}

// Steps at rest repaint a few boxes of the picture beneath (a thing moving
// across a still background: the old place and the new) under a still 2D:
// after every step the window shows exactly what the back buffer holds, as a
// frame drawn whole and swapped would; a step that repainted nothing draws
// none of its 2D. A step whose 2D changed is not
// presented, and the frame drawn whole after it reaches the whole window.
TEST_F(PartRepaint, StepsRepaintedInBoxesShowInTheWindowWhatTheBackBufferHolds)
{
    if (!SdlSurface::CanPresentPart())
        GTEST_SKIP() << "this GLX cannot copy to the window: every frame is drawn whole";
    constexpr int kSquare = 8;
    Color overlay(0, 0, 255, 96);
    auto const fill = [](RectT<int> const& pixels, float red, float green, float blue) {
        glScissor(pixels.x, pixels.y, pixels.width, pixels.height);
        glClearColor(red, green, blue, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    // Bands of colour, so that a pixel left behind shows.
    auto const background = [&](RectT<int> const& pixels) {
        for (int band = 0; band < kWidth; band += 20) {
            RectT<int> const part = pixels.Intersect(RectT<int>(band, 0, 20, kHeight));
            if (part.width > 0)
                fill(part, band / float(kWidth), 1.0f - band / float(kWidth), 0.5f);
        }
    };
    auto const square = [](int step) { return RectT<int>(10 + 12 * step, 20 + 5 * step, kSquare, kSquare); };
    auto const frame = [&](std::uint64_t picture, auto const& drawBeneath) {
        EXPECT_TRUE(display->LockFrame());
        if (display->DrawOutsidePicture(picture)) {
            glEnable(GL_SCISSOR_TEST);
            drawBeneath();
            glScissor(0, 0, kWidth, kHeight);
            glDisable(GL_SCISSOR_TEST);
        }
        Screen()->DrawFilledRectangle(0, 0, kWidth, kHeight, overlay);
        display->UnlockFrame();
    };
    // The background with the square where it is at a step.
    auto const painted = [&](int step) {
        return [&, step](RectT<int> const& pixels) {
            background(pixels);
            RectT<int> const at = pixels.Intersect(square(step));
            if (at.width > 0 && at.height > 0)
                fill(at, 1.0f, 1.0f, 1.0f);
        };
    };
    auto const whole = [&](int step) { return [&, step] { DrawnWholeBeneath(painted(step)); }; };
    // The background restored where the square was, the square drawn where
    // it is, only those two boxes open to the 2D.
    auto const step = [&](int at) {
        return [&, at] { SteppedBeneath(CoverRects{square(at - 1), square(at)}, painted(at)); };
    };
    auto const windowMatchesBackBuffer = [&](char const* when) {
        glFinish();
        std::vector<unsigned char> back(std::size_t(kWidth * kHeight * 4));
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, back.data());
        XImage* image =
            XGetImage(glXGetCurrentDisplay(), glXGetCurrentDrawable(), 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr);
        int different = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                unsigned long const pixel = XGetPixel(image, x, kHeight - 1 - y);
                unsigned char const* drawn = &back[std::size_t((y * kWidth + x) * 4)];
                different += ((pixel & image->red_mask) >> 16) != drawn[0]
                    || ((pixel & image->green_mask) >> 8) != drawn[1] || (pixel & image->blue_mask) != drawn[2];
            }
        XDestroyImage(image);
        EXPECT_EQ(different, 0) << when;
    };

    frame(1, whole(0));
    frame(1, whole(0));
    ASSERT_TRUE(display->BackBufferHoldsPresented());
    windowMatchesBackBuffer("drawn whole");
    for (int at = 1; at <= 4; ++at) {
        ASSERT_TRUE(display->BackBufferHoldsPresented());
        frame(std::uint64_t(1 + at), step(at));
        EXPECT_TRUE(display->LastFramePresented());
        windowMatchesBackBuffer("after a step");
    }
    // A step in which nothing beneath moved opens nothing to the 2D: none
    // of it reaches the renderer, and the window keeps its picture.
    int const commits = g_batcherCommits;
    frame(6, [&] { SteppedBeneath({}, painted(4)); });
    EXPECT_EQ(g_batcherCommits, commits);
    EXPECT_TRUE(display->LastFramePresented());
    windowMatchesBackBuffer("after a step that repainted nothing");
    // The 2D changed under a step: not presented, then drawn whole.
    overlay = Color(255, 0, 0, 96);
    ASSERT_TRUE(display->BackBufferHoldsPresented());
    frame(10, step(5));
    EXPECT_FALSE(display->LastFramePresented());
    frame(11, whole(5));
    EXPECT_TRUE(display->LastFramePresented());
    windowMatchesBackBuffer("drawn whole after a step not presented");
}

// A 2D of small pieces, each its own batch (its own clip), over steps at
// rest that repaint two boxes beneath: a piece is drawn into each box it
// reaches and into no other, and the back buffer after each step holds
// exactly the picture a frame drawn whole holds.
TEST_F(PartRepaint, A2DOfSmallPiecesOverASteppedPictureEqualsTheWholeDrawing)
{
    if (!SdlSurface::CanPresentPart())
        GTEST_SKIP() << "this GLX cannot copy to the window: every frame is drawn whole";
    // Window rectangles, rows from the bottom, each a batch of its own:
    // over a box, across a box's edge, across the window through both boxes
    // of a step, one pixel from a box, and far from every box.
    RectT<int> const pieces[] = {{33, 29, 12, 12}, {44, 30, 6, 20},   {0, 33, kWidth, 5},
                                 {19, 20, 2, 30},  {100, 80, 20, 10}, {5, 5, 4, 4}};
    Color const half(255, 255, 0, 112);
    auto const square = [](int step) { return RectT<int>(10 + 12 * step, 20 + 5 * step, 8, 8); };
    auto const beneath = [&](RectT<int> const& pixels, int step) {
        glScissor(pixels.x, pixels.y, pixels.width, pixels.height);
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        RectT<int> const at = pixels.Intersect(square(step));
        if (at.width > 0 && at.height > 0) {
            glScissor(at.x, at.y, at.width, at.height);
            glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    };
    auto const frame = [&](std::uint64_t picture, auto const& drawBeneath) {
        EXPECT_TRUE(display->LockFrame());
        if (display->DrawOutsidePicture(picture)) {
            glEnable(GL_SCISSOR_TEST);
            drawBeneath();
            // As the game's frame puts back the 2D's state after its 3D.
            Batcher().ResetState();
        }
        for (RectT<int> const& piece : pieces) {
            RectT<int> const drawn(piece.x, kHeight - piece.y - piece.height, piece.width, piece.height);
            Screen()->SetClipRect(drawn);
            Screen()->DrawFilledRectangle(drawn.x, drawn.y, drawn.x + drawn.width, drawn.y + drawn.height, half);
        }
        Screen()->SetClipRect(RectT<int>(0, 0, kWidth, kHeight));
        // Small pieces of one batch on a line through the boxes of the
        // steps and past them: some reach a box, most do not.
        for (int dot = 0; dot < 20; ++dot) {
            int const x = 2 + 5 * dot;
            int const top = kHeight - (18 + 2 * dot) - 3;
            Screen()->DrawFilledRectangle(x, top, x + 3, top + 3, half);
        }
        display->UnlockFrame();
    };
    auto const whole = [&](int step) {
        return [&, step] { DrawnWholeBeneath([&](RectT<int> const& pixels) { beneath(pixels, step); }); };
    };
    auto const step = [&](int at) {
        return [&, at] {
            SteppedBeneath(CoverRects{square(at - 1), square(at)},
                           [&](RectT<int> const& pixels) { beneath(pixels, at); });
        };
    };
    auto const backBuffer = [] {
        glFinish();
        std::vector<unsigned char> pixels(std::size_t(kWidth * kHeight * 4));
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };

    frame(1, whole(0));
    frame(1, whole(0));
    for (int at = 1; at <= 4; ++at) {
        ASSERT_TRUE(display->BackBufferHoldsPresented());
        frame(std::uint64_t(2 * at), step(at));
        EXPECT_TRUE(display->LastFramePresented());
        std::vector<unsigned char> const stepped = backBuffer();
        // The same step drawn whole, then a frame only compared, as the
        // first: the back buffer holds the whole drawing, kept for the next
        // step.
        display->RedrawNext();
        frame(std::uint64_t(2 * at + 1), whole(at));
        frame(std::uint64_t(2 * at + 1), whole(at));
        EXPECT_TRUE(stepped == backBuffer()) << "step " << at;
    }
}

TEST(KeptPictureTest, ACopyKeepsThePictureUntilASwapOrAClearOutsideThePart)
{
    RectT<int> const whole(0, 0, 160, 120);
    RectT<int> const bar(40, 80, 60, 10);
    KeptPicture kept;
    EXPECT_FALSE(kept.HoldsOutside(bar));
    kept.Presented(true);
    EXPECT_TRUE(kept.HoldsOutside(bar));
    // A frame drawn and not presented: drawn within the bar, the picture is
    // still kept outside it, but not outside a smaller part.
    kept.NotPresented(bar);
    EXPECT_TRUE(kept.HoldsOutside(bar));
    EXPECT_FALSE(kept.HoldsOutside(RectT<int>(0, 0, 10, 10)));
    kept.NotPresented(whole);
    EXPECT_FALSE(kept.HoldsOutside(bar));
    kept.Presented(true);
    EXPECT_TRUE(kept.HoldsOutside(bar));
    EXPECT_TRUE(kept.HoldsAll());
    kept.NotPresented(bar);
    EXPECT_FALSE(kept.HoldsAll());
    kept.Presented(true);
    // After a swap the back buffer holds nothing known.
    kept.Presented(false);
    EXPECT_FALSE(kept.HoldsOutside(bar));
}

} // namespace
