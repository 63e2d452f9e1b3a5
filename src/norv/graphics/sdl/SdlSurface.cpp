// The screen surface on SDL's OpenGL window.
#include "norv/graphics/sdl/SdlSurface.h"

#include <SDL.h>

#include "norv/application/ShellSettings.h"
#include "norv/application/sdl/PacedSwap.h"
#include "norv/graphics/Batcher.h"
#include "norv/graphics/OpenGL.h"
#include "norv/graphics/PixelDataGL.h"
#include "norv/graphics/sdl/WindowCopy.h"

namespace Norv {

namespace {

PixelFormat FormatOfDepth(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 16: return RGB565;
    case 24: return RGB888;
    default: return RGBA8888;
    }
}

} // namespace

SdlSurface::SdlSurface(PixelData* windowStore) : Surface(windowStore) {}

SdlSurface* SdlSurface::Create()
{
    SDL_Surface* video = SDL_GetVideoSurface();
    if (!video)
        return nullptr;
    // A scale of 0 or less counts as 1, which keeps the divisions below valid. A 960 by 640 window
    // at a scale of 2 gets a store of 480 by 320.
    int const scale = screenScale > 0 ? screenScale : 1;
    PixelDataGL* store =
        PixelDataGL::CreateWindowStore(video->w / scale, video->h / scale, FormatOfDepth(video->format->BitsPerPixel));
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_SCISSOR_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return new SdlSurface(store);
}

bool SdlSurface::Lock()
{
    return true;
}

void SdlSurface::Unlock()
{
    // The batch has to be drawn before the swap, or its glyphs and pictures would miss this frame.
    if (g_batcher)
        g_batcher->Commit();
    SwapWindowBuffers();
}

bool SdlSurface::CanPresentPart()
{
    return WindowCopy::Available();
}

bool SdlSurface::CanPresentMovingPart()
{
    return CanPresentPart() && SwapsArePaced();
}

void SdlSurface::PresentPart(RectT<int> const& area)
{
    if (g_batcher)
        g_batcher->Commit();
    // A copy does not go through SwapWindowBuffers, so the pacer is asked here, after the drawing
    // and right before the copy.
    HoldBackForPacer();
    RectT<int> const pixels = WindowPixels(area);
    WindowCopy::Copy(pixels.x, pixels.y, pixels.width, pixels.height);
}

RectT<int> SdlSurface::WindowPixels(RectT<int> const& area)
{
    SDL_Surface* video = SDL_GetVideoSurface();
    int const scale = screenScale > 0 ? screenScale : 1;
    int const windowHeight = video ? video->h : 0;
    // GL's y is that of the area's lower edge. In a window 640 high at a scale of 2, an area at
    // 10, 20 of 100 by 50 gives x = 20, y = 640 - 70 * 2 = 500 and a size of 200 by 100.
    return RectT<int>(area.x * scale, windowHeight - (area.y + area.height) * scale, area.width * scale,
                      area.height * scale);
}

} // namespace Norv
