// Marking the tiles the scenery's drawings touch.
#include "qrvl/original/phone/world/RepaintTiles.h"

#include "norv/graphics/OpenGL.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A pixel is drawn when its centre is inside a primitive: one more pixel
// round a box of vertices holds every pixel it can reach, with the
// rounding of the window coordinates.
constexpr float kPixelMargin = 1.0f;
// The lines of the scene are one pixel wide.
constexpr float kLineMargin = 2.0f;

} // namespace

RepaintTiles::Word RepaintTiles::ColumnBits(int base, int first, int end)
{
    int const low = std::max(first - base, 0);
    int const high = std::min(end - base, kTilesAWord);
    if (low >= high)
        return 0;
    Word const belowHigh = high == kTilesAWord ? ~Word(0) : (Word(1) << high) - 1;
    return belowHigh & ~((Word(1) << low) - 1);
}

void RepaintTiles::SetColumns(int row, int firstColumn, int endColumn, bool mark)
{
    firstColumn = std::max(firstColumn, 0);
    endColumn = std::min(endColumn, columns);
    if (firstColumn >= endColumn)
        return;
    Word* const rowWords = RowWords(row);
    for (int w = firstColumn / kTilesAWord; w <= (endColumn - 1) / kTilesAWord; ++w) {
        Word const bits = ColumnBits(w * kTilesAWord, firstColumn, endColumn);
        rowWords[w] = mark ? rowWords[w] | bits : rowWords[w] & ~bits;
    }
}

bool RepaintTiles::AnyColumn(int row, int firstColumn, int endColumn) const
{
    firstColumn = std::max(firstColumn, 0);
    endColumn = std::min(endColumn, columns);
    if (firstColumn >= endColumn)
        return false;
    Word const* const rowWords = RowWords(row);
    for (int w = firstColumn / kTilesAWord; w <= (endColumn - 1) / kTilesAWord; ++w)
        if (rowWords[w] & ColumnBits(w * kTilesAWord, firstColumn, endColumn))
            return true;
    return false;
}

int RepaintTiles::NextColumn(int row, int column, bool mark) const
{
    if (column >= columns)
        return columns;
    Word const* const rowWords = RowWords(row);
    for (int w = column / kTilesAWord; w < wordsARow; ++w) {
        Word const found = (mark ? rowWords[w] : ~rowWords[w]) & ColumnBits(w * kTilesAWord, column, columns);
        if (found)
            return w * kTilesAWord + __builtin_ctzll(found);
    }
    return columns;
}

void RepaintTiles::Reset(int x, int y, int w, int h)
{
    left = x;
    bottom = y;
    width = std::max(w, 0);
    height = std::max(h, 0);
    columns = (width + kTileSide - 1) / kTileSide;
    rows = (height + kTileSide - 1) / kTileSide;
    wordsARow = (columns + kTilesAWord - 1) / kTilesAWord;
    words.assign(std::size_t(wordsARow) * std::size_t(rows), 0);
}

void RepaintTiles::MarkAll()
{
    for (int r = 0; r < rows; ++r)
        SetColumns(r, 0, columns, true);
}

void RepaintTiles::UnmarkWithin(std::vector<Norv::RectT<int>> const& rects)
{
    // The tiles along one axis of the grid that lie wholly within
    // [from, to): the first and the one past the last. The last tile may be
    // cut short by the grid's edge.
    auto const within = [](int origin, int extent, int count, int from, int to) {
        int const first = from <= origin ? 0 : (from - origin + kTileSide - 1) / kTileSide;
        int const end = to >= origin + extent ? count : to <= origin ? 0 : (to - origin) / kTileSide;
        return std::pair(first, std::min(end, count));
    };
    for (Norv::RectT<int> const& rect : rects) {
        auto const [firstColumn, endColumn] = within(left, width, columns, rect.x, rect.x + rect.width);
        auto const [firstRow, endRow] = within(bottom, height, rows, rect.y, rect.y + rect.height);
        for (int r = firstRow; r < endRow; ++r)
            SetColumns(r, firstColumn, endColumn, false);
    }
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
        SetColumns(r, range.firstColumn, range.lastColumn + 1, true);
}

bool RepaintTiles::Touches(float boxLeft, float boxBottom, float boxRight, float boxTop) const
{
    TileRange range;
    if (!TileSpan(boxLeft, boxBottom, boxRight, boxTop, range))
        return false;
    for (int r = range.firstRow; r <= range.lastRow; ++r)
        if (AnyColumn(r, range.firstColumn, range.lastColumn + 1))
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
    for (std::size_t w = 0; w < words.size(); ++w)
        words[w] |= other.words[w];
}

void RepaintTiles::Remove(RepaintTiles const& other)
{
    if (!SameGrid(other))
        return;
    for (std::size_t w = 0; w < words.size(); ++w)
        words[w] &= ~other.words[w];
}

bool RepaintTiles::SameGrid(RepaintTiles const& other) const
{
    return left == other.left && bottom == other.bottom && width == other.width && height == other.height;
}

std::vector<RepaintTiles::Run> RepaintTiles::Runs() const
{
    std::vector<Run> runs;
    for (int r = 0; r < rows; ++r)
        for (int c = NextColumn(r, 0, true); c < columns;) {
            int const end = NextColumn(r, c, false);
            runs.push_back({r, c, end});
            c = NextColumn(r, end, true);
        }
    return runs;
}

std::vector<Norv::RectT<int>> RepaintTiles::Rects() const
{
    // Each rectangle is two triangles to the renderer, which shades the
    // blocks along their shared edge twice: one tall rectangle costs less
    // than a stack of one-tile-high ones.
    struct Open {
        Run run;
        std::size_t rect;
    };
    std::vector<Norv::RectT<int>> rects;
    std::vector<Open> below;
    std::vector<Open> current;
    std::size_t next = 0;
    for (Run const& run : Runs()) {
        if (current.empty() || current.back().run.row != run.row) {
            bool const adjacent = !current.empty() && current.back().run.row == run.row - 1;
            below = adjacent ? std::move(current) : std::vector<Open>();
            current.clear();
            next = 0;
        }
        while (next < below.size() && below[next].run.firstColumn < run.firstColumn)
            ++next;
        int const y = bottom + run.row * kTileSide;
        int const h = std::min(kTileSide, bottom + height - y);
        if (next < below.size() && below[next].run.firstColumn == run.firstColumn
            && below[next].run.endColumn == run.endColumn) {
            rects[below[next].rect].height += h;
            current.push_back({run, below[next].rect});
            continue;
        }
        int const x = left + run.firstColumn * kTileSide;
        rects.emplace_back(x, y, std::min(run.endColumn * kTileSide, width) - run.firstColumn * kTileSide, h);
        current.push_back({run, rects.size() - 1});
    }
    return rects;
}

namespace {

// A box of whole tiles, its columns and rows inclusive.
struct TileBox {
    int firstColumn, lastColumn, firstRow, lastRow;

    int Area() const { return (lastColumn - firstColumn + 1) * (lastRow - firstRow + 1); }
    TileBox Union(TileBox const& other) const
    {
        return {std::min(firstColumn, other.firstColumn), std::max(lastColumn, other.lastColumn),
                std::min(firstRow, other.firstRow), std::max(lastRow, other.lastRow)};
    }
    bool Overlaps(TileBox const& other) const
    {
        return firstColumn <= other.lastColumn && other.firstColumn <= lastColumn && firstRow <= other.lastRow
            && other.firstRow <= lastRow;
    }
};

// Two boxes become one when the tiles their union adds are no more than
// this share of their own: a repaint pays for every box it draws the scene
// into, so near neighbours are better drawn together.
constexpr int kWastePercent = 50;

// Merges the boxes that overlap, or lie close enough that one box is worth
// its few more tiles, until none do.
void MergeNeighbours(std::vector<TileBox>& boxes)
{
    auto const worthJoining = [](TileBox const& a, TileBox const& b) {
        return a.Overlaps(b) || a.Union(b).Area() * 100 <= (a.Area() + b.Area()) * (100 + kWastePercent);
    };
    // A box grown by a merge may now reach one it passed before: passes
    // until one merges nothing.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t a = 0; a < boxes.size(); ++a)
            for (std::size_t b = a + 1; b < boxes.size();) {
                if (!worthJoining(boxes[a], boxes[b])) {
                    ++b;
                    continue;
                }
                boxes[a] = boxes[a].Union(boxes[b]);
                boxes[b] = boxes.back();
                boxes.pop_back();
                merged = true;
                // The grown box is checked against every other again.
                b = a + 1;
            }
    }
}

} // namespace

std::vector<Norv::RectT<int>> RepaintTiles::Boxes(int most) const
{
    // Each row's runs of marked tiles, merged into neighbours; then, while
    // too many are left, the two whose union adds the fewest tiles.
    std::vector<TileBox> boxes;
    for (Run const& row : Runs()) {
        TileBox const run{row.firstColumn, row.endColumn - 1, row.row, row.row};
        // The run joins the box of the row below it that it touches.
        auto const below = std::find_if(boxes.begin(), boxes.end(), [&](TileBox const& box) {
            return box.lastRow == run.firstRow - 1 && box.firstColumn <= run.lastColumn
                && run.firstColumn <= box.lastColumn;
        });
        if (below != boxes.end())
            *below = below->Union(run);
        else
            boxes.push_back(run);
    }
    MergeNeighbours(boxes);
    while (int(boxes.size()) > std::max(most, 1)) {
        std::size_t bestA = 0, bestB = 1;
        int leastAdded = -1;
        for (std::size_t a = 0; a < boxes.size(); ++a)
            for (std::size_t b = a + 1; b < boxes.size(); ++b) {
                int const added = boxes[a].Union(boxes[b]).Area() - boxes[a].Area() - boxes[b].Area();
                if (leastAdded < 0 || added < leastAdded) {
                    leastAdded = added;
                    bestA = a;
                    bestB = b;
                }
            }
        boxes[bestA] = boxes[bestA].Union(boxes[bestB]);
        boxes.erase(boxes.begin() + std::ptrdiff_t(bestB));
        // The union may now overlap another box.
        MergeNeighbours(boxes);
    }
    std::vector<Norv::RectT<int>> rects;
    for (TileBox const& box : boxes) {
        int const x = left + box.firstColumn * kTileSide;
        int const y = bottom + box.firstRow * kTileSide;
        rects.emplace_back(x, y, std::min((box.lastColumn + 1) * kTileSide, width) - box.firstColumn * kTileSide,
                           std::min((box.lastRow + 1) * kTileSide, height) - box.firstRow * kTileSide);
    }
    return rects;
}
