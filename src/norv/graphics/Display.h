// The display: the screen surface and the orientation it is shown in; the
// screen the application shell draws each frame to.
#pragma once

#include "norv/application/ScreenOutput.h"
#include "norv/base/core/SmartPtr.h"
#include "norv/graphics/FrameGate.h"
#include "norv/graphics/KeptPicture.h"
#include "norv/graphics/OpaqueCover.h"
#include "norv/graphics/sdl/SdlSurface.h"

namespace Norv {

enum DisplayOrientation {
    OrientationPortrait = 1,
    OrientationLandscape = 2,
};

class Display : public ScreenOutput {
public:
    explicit Display(SdlSurface* screen);
    ~Display() override;

    // The display opened last and still alive: the application's, which
    // replaces its display whenever the window changes. Null before one.
    static Display* GetCurrent();

    // Focus and orientation are kept with the display's interface for the
    // phone editions: the desktop window never changes them.
    virtual void SetFocus(bool focused);
    virtual void Reset();
    // The base display is portrait only.
    virtual bool SetOrientation(DisplayOrientation orientation);
    virtual DisplayOrientation GetOrientation() const;
    // A bit mask of DisplayOrientation values.
    virtual int GetSupportedOrientations() const;

    bool LockFrame() override;
    Surface* FrameSurface() override;
    // Presents the frame unless it was only compared, then lets idle
    // textures go when the application asks for it.
    void UnlockFrame() override;
    void SkipUnchangedFrames() override { skipUnchanged = true; }
    void RedrawNext() override
    {
        gate.RedrawNext();
        kept.Lose();
    }
    bool ChangeLeftUndrawn() const override { return skipUnchanged && gate.ChangeLeftUndrawn(); }
    int StillFrames() const override { return skipUnchanged ? gate.StillFrames() : 0; }
    bool Still2D() const override { return skipUnchanged && gate.Still(); }
    bool LastFramePresented() const override { return lastPresented; }
    // Code outside the batcher is about to draw, beneath the frame's 2D, the
    // picture that `picture` names (the same value, the same picture); false
    // when the frame is only compared and it need not be drawn.
    bool DrawOutsidePicture(std::uint64_t picture);
    // The window rectangles that picture need not shade, as the 2D on
    // screen paints them opaquely and is expected to again; empty when the
    // 2D may change. Should the frame's 2D differ after all, it is not
    // presented but drawn again at once in full.
    CoverRects const& OpaqueCoverForOutside();
    // Asked before a frame is drawn by a screen whose frames change only
    // within `changing` (a loading bar): the frame is then presented by
    // copying it to the window, which keeps the back buffer as drawn, and
    // true means the back buffer still holds the window's picture outside
    // `changing`, so the frame need repaint only that. Always false where
    // the window cannot be copied to: the frame is drawn whole and swapped.
    bool RepaintChangingOnly(RectT<int> const& changing);
    // Whether the frame started as one only compared and has drawn nothing
    // yet: the back buffer is left as it is.
    bool FrameOnlyCompared() const { return skipUnchanged && !frameDraws; }
    // Whether the back buffer holds the picture presented last, everywhere,
    // and the frame's 2D is expected to be the same: the picture beneath
    // may then repaint only what changed in it.
    bool BackBufferHoldsPresented() const;
    // The picture beneath the 2D repainted only parts of the window, and
    // left every other pixel at the nearest depth: the frame's 2D is drawn
    // only where the depth is farther, and the frame is presented by a copy,
    // only if its 2D turns out the same (else it is drawn again at once).
    // `repainted` holds every pixel left farther (rectangles with rows from
    // the bottom), and the 2D is not set up anywhere else; empty, anywhere.
    void RepaintedPartOnly(CoverRects const& repainted);
    // The frame is presented by a copy, which keeps the back buffer as
    // drawn for the next frame to repaint in part; a swap where the window
    // cannot be copied to.
    void PresentKeepingBackBuffer() { presentByCopy = SdlSurface::CanPresentPart(); }
    // Whether a frame whose picture moves may be presented by a copy as
    // evenly as by a swap, and so keep the back buffer for the next.
    static bool CopiesMovingFrames() { return SdlSurface::CanPresentMovingPart(); }

    SdlSurface* GetScreen() const { return screen.Get(); }

protected:
    SmartPtr<SdlSurface> screen;
    DisplayOrientation orientation = OrientationPortrait;

private:
    RectT<int> WholeWindow() const;

    bool skipUnchanged = false;
    FrameGate gate;
    KeptPicture kept;
    // The coming frame's: the part it repaints, and whether it is presented
    // by a copy.
    RectT<int> frameArea;
    bool presentByCopy = false;
    // Whether the coming frame draws into the back buffer.
    bool frameDraws = true;
    bool lastPresented = true;
};

} // namespace Norv
