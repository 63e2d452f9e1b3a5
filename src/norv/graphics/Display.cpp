// The base display: portrait only, focus and reset do nothing; frames are
// drawn on the screen surface.
#include "norv/graphics/Display.h"

#include "norv/base/core/SteadyClock.h"
#include "norv/graphics/DrawState.h"
#include "norv/graphics/OpenGLBatcher.h"
#include "norv/graphics/PixelDataGL.h"
#include "norv/graphics/ShaderCompiler.h"

namespace Norv {

namespace {

// Runs one frame from LockFrame to UnlockFrame and decides whether it is drawn, only compared,
// swapped or copied to the window. LockFrame resets the per-frame state, so calls that narrow the
// repaint or choose the copy must come after it. UnlockFrame lets the gate judge the 2D's
// fingerprint, presents accordingly and records in `kept` what the back buffer still holds.
// Without skipUnchanged or a batcher, each locked frame is drawn and presented.
Display* s_current = nullptr;

} // namespace

Display::Display(SdlSurface* screenSurface) : screen(screenSurface)
{
    s_current = this;
}

Display::~Display()
{
    // A replacement may be constructed before the old display goes; the old one must not clear the
    // newer pointer.
    if (s_current == this)
        s_current = nullptr;
}

Display* Display::GetCurrent()
{
    return s_current;
}

void Display::SetFocus(bool) {}

void Display::Reset() {}

bool Display::SetOrientation(DisplayOrientation o)
{
    return o == OrientationPortrait;
}

DisplayOrientation Display::GetOrientation() const
{
    return OrientationPortrait;
}

int Display::GetSupportedOrientations() const
{
    return OrientationPortrait;
}

bool Display::LockFrame()
{
    if (!screen || !screen->Lock())
        return false;
    frameArea = WholeWindow();
    presentByCopy = false;
    frameDraws = true;
    if (OpenGLBatcher* batcher = DrawingBatcher(); batcher && skipUnchanged) {
        frameDraws = !gate.StartFrame();
        batcher->BeginFrame(frameDraws ? OpenGLBatcher::FrameMode::DrawAndFingerprint
                                       : OpenGLBatcher::FrameMode::FingerprintOnly);
    }
    return true;
}

RectT<int> Display::WholeWindow() const
{
    return RectT<int>(0, 0, screen->GetWidth(), screen->GetHeight());
}

bool Display::RepaintChangingOnly(RectT<int> const& changing)
{
    // Stays set even when false is returned: the frame is then drawn whole but still copied, so
    // the back buffer can serve the next partial repaint.
    presentByCopy = SdlSurface::CanPresentPart();
    if (!presentByCopy || !kept.HoldsOutside(changing))
        return false;
    // Bounds both the copy in UnlockFrame and the area marked as not presented.
    frameArea = changing;
    return true;
}

bool Display::DrawOutsidePicture(std::uint64_t picture)
{
    OpenGLBatcher* batcher = DrawingBatcher();
    if (!batcher || !skipUnchanged)
        return true;
    if (!gate.OutsidePicture(picture))
        return false;
    // Nothing of the frame's 2D is drawn before the outside picture, so a
    // frame that was only to be compared can still be drawn whole.
    batcher->Commit();
    batcher->BeginFrame(OpenGLBatcher::FrameMode::DrawAndFingerprint);
    frameDraws = true;
    return true;
}

bool Display::BackBufferHoldsPresented() const
{
    return skipUnchanged && DrawingBatcher() && gate.Still() && kept.HoldsAll() && SdlSurface::CanPresentPart();
}

void Display::RepaintedPartOnly(CoverRects const& repainted)
{
    gate.CoverOutside();
    if (OpenGLBatcher* batcher = DrawingBatcher())
        batcher->DrawThroughDepthMask(true, repainted);
    presentByCopy = true;
}

CoverRects const& Display::OpaqueCoverForOutside()
{
    // Static because a reference to it is returned.
    static CoverRects const none;
    OpenGLBatcher* batcher = DrawingBatcher();
    // The gate is asked last, so it hears of a cover only when there is one to hand out.
    if (!batcher || !skipUnchanged || batcher->LastFrameCover().empty() || !gate.CoverOutside())
        return none;
    return batcher->LastFrameCover();
}

Surface* Display::FrameSurface()
{
    return screen.Get();
}

void Display::UnlockFrame()
{
    OpenGLBatcher* batcher = DrawingBatcher();
    bool present = true;
    if (batcher && skipUnchanged) {
        // Vertices still queued must reach the fingerprint before EndFrame closes it.
        batcher->Commit();
        present = gate.FrameDone(batcher->EndFrame());
        if (batcher->MaskedFrameSpoiled()) {
            // The 2D cleared the window through the mask: drawn whole now.
            present = false;
            // Also drops the kept picture, so the next frame can't build on this spoiled back
            // buffer.
            RedrawNext();
        }
        batcher->DrawThroughDepthMask(false);
    }
    lastPresented = present;
    if (present && presentByCopy) {
        screen->PresentPart(frameArea);
        kept.Presented(true);
    } else if (present) {
        screen->Unlock();
        kept.Presented(false);
    } else if (frameDraws) {
        // Drawn but not shown: back buffer and window now differ within frameArea. A frame only
        // compared touched neither, so nothing is recorded for it.
        kept.NotPresented(frameArea);
    }
    if (PixelDataGL::IdleTracking())
        PixelDataGL::CheckIdle();
    ReleaseShaderCompilerAtRest(SteadySeconds());
}

} // namespace Norv
