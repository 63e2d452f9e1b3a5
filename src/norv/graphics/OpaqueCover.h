// What of the window a frame's 2D paints opaquely, so that a picture drawn
// beneath it need not shade those pixels: the largest wholly opaque
// rectangle of a texture, and the window pixels a quad paints from it.
#pragma once

#include <cstdint>
#include <vector>

#include "norv/graphics/BatcherVertex.h"
#include "norv/graphics/RectT.h"

namespace Norv {

// Rectangles of window pixels, rows counted from the bottom as OpenGL
// counts them (the rectangles glScissor takes).
using CoverRects = std::vector<RectT<int>>;

// The largest rectangle of texels whose alpha is 255, rows from the first
// one given; empty when no texel is opaque.
RectT<int> LargestOpaqueRect(std::uint8_t const* alpha, int width, int height);

// Where a batch's 2D units land in the window.
struct WindowPlacement {
    float pixelsPerUnit = 1.0f;
    int height = 0;  // the window's, in pixels
};

// The window pixels a quad paints wholly, with rows from the bottom; empty
// unless the quad is an axis-aligned rectangle whose texture coordinates
// follow its sides (no rotation).
RectT<int> PixelsOfQuad(BatcherVertex const (&quad)[4], WindowPlacement const& placement);

// The pixels of PixelsOfQuad whose colour comes only from the `opaque`
// texels of a texture of `textureWidth` x `textureHeight`, filtered
// bilinearly or nearest; empty when none does.
RectT<int> OpaquePixelsOfQuad(BatcherVertex const (&quad)[4], WindowPlacement const& placement,
                              RectT<int> const& opaque, int textureWidth, int textureHeight);

// Fills the depth of the covered rectangles with the nearest value, so that
// a scene drawn next with depth testing (GL_LESS) shades none of their
// pixels. Needs the scissor test on, and leaves its rectangle changed.
void LeaveUnshaded(CoverRects const& covered);

// The parts of `area` that none of the covered rectangles reaches, as
// rectangles that do not overlap: bands from the bottom, left to right.
CoverRects OutsideCover(RectT<int> const& area, CoverRects const& covered);

} // namespace Norv
