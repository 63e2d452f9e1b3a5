// The opaque cover a frame's 2D lays over the window: what a picture drawn
// beneath it next frame need not shade.
#include "norv/graphics/OpenGLBatcher.h"

#include <cstddef>

#include "norv/application/ShellSettings.h"
#include "norv/graphics/PixelDataGL.h"

namespace Norv {

namespace {

// Smaller quads (letters, icons) would cost more to track than they save.
constexpr int kLeastCoverPixels = 64 * 64;
// A frame's cover is a handful of panels; the rest is left shaded.
constexpr std::size_t kMostCoverRects = 16;

bool LargeEnough(RectT<int> const& pixels)
{
    return pixels.width * pixels.height >= kLeastCoverPixels;
}

} // namespace

void OpenGLBatcher::NoteOpaqueCover()
{
    // Only plain drawing onto the window replaces what lies beneath.
    if (primitiveType != Triangles || !DestinationIsScreen() || drawingMode == Additive || composite || colorKey
        || customShader || (texturing && !currentSource))
        return;
    WindowPlacement const placement = ScreenPlacement();
    RectT<int> const clip(clipX, clipY, clipWidth, clipHeight);
    for (int i = 0; i + 6 <= indexCount && frameCover.size() < kMostCoverRects;) {
        std::uint16_t const* at = &indices[static_cast<std::size_t>(i)];
        std::uint16_t const n = at[0];
        // Queue's four-corner pattern; anything else is a lone triangle.
        bool const quad = at[1] == n + 1 && at[2] == n + 2 && at[3] == n && at[4] == n + 2 && at[5] == n + 3;
        if (!quad) {
            i += 3;
            continue;
        }
        i += 6;
        BatcherVertex const corners[4] = {vertices[n], vertices[n + 1u], vertices[n + 2u], vertices[n + 3u]};
        bool const seeThrough = blending && (corners[0].alpha & corners[1].alpha & corners[2].alpha & corners[3].alpha) != 255;
        if (seeThrough)
            continue;
        RectT<int> pixels = PixelsOfQuad(corners, placement);
        if (!LargeEnough(pixels))
            continue;
        // Blending keeps what lies beneath wherever the texture is not
        // wholly opaque.
        if (blending && texturing)
            pixels = OpaquePixelsOfQuad(corners, placement, currentSource->OpaqueTexels(),
                                        currentSource->GetTextureWidth(), currentSource->GetTextureHeight());
        pixels = pixels.Intersect(clip);
        if (LargeEnough(pixels))
            frameCover.push_back(pixels);
    }
}

} // namespace Norv
