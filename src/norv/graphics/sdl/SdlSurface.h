// The screen: a surface over the window's own frame buffer. Unlocking it
// draws the frame's batch and presents the frame.
#pragma once

#include "norv/graphics/Surface.h"

namespace Norv {

class SdlSurface : public Surface {
public:
    // The surface of SDL's OpenGL video surface; null without one.
    static SdlSurface* Create();

    bool Lock();
    // Commits the batch and swaps the buffers.
    void Unlock();
    // Whether PresentPart can present: the window can be copied to.
    static bool CanPresentPart();
    // Whether a moving picture may be presented by PresentPart as evenly as
    // by a swap: where the swap does not wait for the display's refresh
    // either, and both are held back by the same pacer. Where it waits, a
    // copy would not, and a moving picture could tear.
    static bool CanPresentMovingPart();
    // Commits the batch and copies `area` (surface coordinates) of the back
    // buffer to the window, leaving the back buffer as drawn.
    void PresentPart(RectT<int> const& area);
    // `area` (surface coordinates, rows from the top) in the window's own:
    // pixels, rows from the bottom, as GL counts them.
    static RectT<int> WindowPixels(RectT<int> const& area);

private:
    explicit SdlSurface(PixelData* windowStore);
};

} // namespace Norv
