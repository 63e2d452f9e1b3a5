// Marking the tiles the scenery's drawings touch.
#include "qrvl/original/phone/world/RepaintTiles.h"

#include "norv/graphics/OpenGL.h"

#include <algorithm>
#include <cmath>

namespace {

// A pixel is drawn when its centre is inside a primitive: one more pixel
// round a box of vertices holds every pixel it can reach, with the
// rounding of the window coordinates.
constexpr float kPixelMargin = 1.0f;
// The lines of the scene are one pixel wide.
constexpr float kLineMargin = 2.0f;

} // namespace

void RepaintTiles::Reset(int x, int y, int w, int h)
{
    left = x;
    bottom = y;
    width = std::max(w, 0);
    height = std::max(h, 0);
    columns = (width + kTileSide - 1) / kTileSide;
    rows = (height + kTileSide - 1) / kTileSide;
    marked.assign(std::size_t(columns) * std::size_t(rows), false);
}

void RepaintTiles::MarkAll()
{
    std::fill(marked.begin(), marked.end(), true);
}

bool RepaintTiles::TileSpan(float boxLeft, float boxBottom, float boxRight, float boxTop, TileRange& range) const
{
    if (!(boxLeft <= boxRight && boxBottom <= boxTop) || columns == 0 || rows == 0)
        return false;
    // Wholly outside the grid: nothing of it is drawn.
    if (boxRight < float(left) || boxTop < float(bottom) || boxLeft > float(left + width)
        || boxBottom > float(bottom + height))
        return false;
    auto const column = [&](float x) {
        return int(std::clamp(std::floor((x - float(left)) / float(kTileSide)), 0.0f, float(columns - 1)));
    };
    auto const row = [&](float y) {
        return int(std::clamp(std::floor((y - float(bottom)) / float(kTileSide)), 0.0f, float(rows - 1)));
    };
    range.firstColumn = column(boxLeft - kPixelMargin);
    range.lastColumn = column(boxRight + kPixelMargin);
    range.firstRow = row(boxBottom - kPixelMargin);
    range.lastRow = row(boxTop + kPixelMargin);
    return true;
}

void RepaintTiles::MarkBox(float boxLeft, float boxBottom, float boxRight, float boxTop)
{
    TileRange range;
    if (!TileSpan(boxLeft, boxBottom, boxRight, boxTop, range))
        return;
    for (int r = range.firstRow; r <= range.lastRow; ++r)
        for (int c = range.firstColumn; c <= range.lastColumn; ++c)
            marked[std::size_t(r) * std::size_t(columns) + std::size_t(c)] = true;
}

bool RepaintTiles::Touches(float boxLeft, float boxBottom, float boxRight, float boxTop) const
{
    TileRange range;
    if (!TileSpan(boxLeft, boxBottom, boxRight, boxTop, range))
        return false;
    for (int r = range.firstRow; r <= range.lastRow; ++r)
        for (int c = range.firstColumn; c <= range.lastColumn; ++c)
            if (marked[std::size_t(r) * std::size_t(columns) + std::size_t(c)])
                return true;
    return false;
}

void RepaintTiles::MarkFeedback(float const* values, int count)
{
    if (count < 0) {
        MarkAll();
        return;
    }
    int at = 0;
    // The box round `vertices` GL_2D vertices from `at`, widened by
    // `margin`; false when the buffer ends first.
    auto const markVertices = [&](int vertices, float margin) {
        if (vertices < 0 || count - at < 2 * vertices)
            return false;
        if (vertices == 0)
            return true;
        float x0 = values[at], x1 = values[at];
        float y0 = values[at + 1], y1 = values[at + 1];
        for (int v = 0; v < vertices; ++v, at += 2) {
            x0 = std::min(x0, values[at]);
            x1 = std::max(x1, values[at]);
            y0 = std::min(y0, values[at + 1]);
            y1 = std::max(y1, values[at + 1]);
        }
        MarkBox(x0 - margin, y0 - margin, x1 + margin, y1 + margin);
        return true;
    };
    while (at < count) {
        int const token = int(values[at++]);
        bool read = true;
        switch (token) {
        case GL_PASS_THROUGH_TOKEN:
            read = ++at <= count;
            break;
        case GL_POLYGON_TOKEN:
            read = at < count && markVertices(int(values[at++]), 0.0f);
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            read = markVertices(2, kLineMargin);
            break;
        default:
            // Points, bitmaps and pixel rectangles reach as far as their
            // size, which the buffer does not tell.
            read = false;
            break;
        }
        if (!read) {
            MarkAll();
            return;
        }
    }
}

void RepaintTiles::Add(RepaintTiles const& other)
{
    if (!SameGrid(other)) {
        MarkAll();
        return;
    }
    for (std::size_t tile = 0; tile < marked.size(); ++tile)
        if (other.marked[tile])
            marked[tile] = true;
}

bool RepaintTiles::SameGrid(RepaintTiles const& other) const
{
    return left == other.left && bottom == other.bottom && width == other.width && height == other.height;
}

std::vector<Norv::RectT<int>> RepaintTiles::Rects() const
{
    std::vector<Norv::RectT<int>> rects;
    for (int r = 0; r < rows; ++r) {
        int const y = bottom + r * kTileSide;
        int const h = std::min(kTileSide, bottom + height - y);
        for (int c = 0; c < columns;) {
            if (!marked[std::size_t(r) * std::size_t(columns) + std::size_t(c)]) {
                ++c;
                continue;
            }
            int const first = c;
            while (c < columns && marked[std::size_t(r) * std::size_t(columns) + std::size_t(c)])
                ++c;
            int const x = left + first * kTileSide;
            rects.emplace_back(x, y, std::min(c * kTileSide, width) - first * kTileSide, h);
        }
    }
    return rects;
}
