// The parts of the window a step of the scenery repaints, as a grid of
// square tiles over the board's viewport: the tiles that what moves touched
// when it was last drawn and touches now. Everything else of the window
// keeps the picture presented last.
#pragma once

#include "norv/graphics/RectT.h"

#include <cstdint>
#include <limits>
#include <vector>

class RepaintTiles {
public:
    // Small enough that a leaf or a butterfly opens little more than its
    // own pixels (a step at rest repaints a quarter to a third fewer pixels
    // than with tiles of 16, a pixel being the copy back's, the closing's
    // and the 2D's cost), large enough that a step's tiles join into a few
    // dozen rectangles and the grid is quick to walk.
    static constexpr int kTileSide = 8;

    // A grid over the viewport (window pixels, rows from the bottom as
    // OpenGL counts them), no tile marked.
    void Reset(int x, int y, int width, int height);
    // Marks the tiles of every primitive in an OpenGL feedback buffer of
    // GL_2D vertices holding `count` values; all of them when the buffer
    // overflowed (a negative count) or holds what has no known extent.
    void MarkFeedback(float const* values, int count);
    // Marks the tiles the pixels of a box of window coordinates touch.
    void MarkBox(float left, float bottom, float right, float top);
    // Marks the tiles marked in `other`, a grid over the same viewport.
    void Add(RepaintTiles const& other);
    // Unmarks the tiles marked in `other`, a grid over the same viewport;
    // none for another grid, whose tiles say nothing of these.
    void Remove(RepaintTiles const& other);
    // Marks every tile of the grid.
    void MarkAll();
    // Unmarks the tiles lying wholly inside one of `rects` (window pixels):
    // what an opaque cover hides needs no repaint.
    void UnmarkWithin(std::vector<Norv::RectT<int>> const& rects);

    // Whether `other` is a grid over the same viewport.
    bool SameGrid(RepaintTiles const& other) const;
    // Whether a marked tile holds a pixel a box of window coordinates
    // touches, as MarkBox would mark them.
    bool Touches(float left, float bottom, float right, float top) const;
    // The marked tiles as rectangles of window pixels, cut to the viewport:
    // the runs of marked tiles along each row of the grid, a run joined to
    // the one in the row below that spans the same columns.
    std::vector<Norv::RectT<int>> Rects() const;
    // At most `most` rectangles of window pixels, none overlapping another,
    // that together hold every marked tile, with as few unmarked tiles as
    // a quick grouping finds: a repaint scissored to each draws its pixels
    // once, and the renderer sets up and shades only there.
    std::vector<Norv::RectT<int>> Boxes(int most) const;

private:
    // A row's stretch of marked tiles, from its first column to the one
    // past its last.
    struct Run {
        int row, firstColumn, endColumn;
    };
    // Every row's runs of marked tiles, bottom row first.
    std::vector<Run> Runs() const;
    struct TileRange {
        int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
    };
    // The tiles a box of window coordinates touches, with the pixel round
    // it; false when it touches none.
    bool TileSpan(float boxLeft, float boxBottom, float boxRight, float boxTop, TileRange& range) const;

    // A row's tiles are the bits of its words, a column to a bit: a step
    // joins, takes apart and walks whole grids, a word's 64 tiles at once.
    using Word = std::uint64_t;
    static constexpr int kTilesAWord = std::numeric_limits<Word>::digits;
    Word* RowWords(int row) { return words.data() + std::size_t(row) * std::size_t(wordsARow); }
    Word const* RowWords(int row) const { return words.data() + std::size_t(row) * std::size_t(wordsARow); }
    // The bits of the columns [first, end) that fall within the word
    // holding the columns from `base` on.
    static Word ColumnBits(int base, int first, int end);
    // Marks or unmarks the columns [firstColumn, endColumn) of a row.
    void SetColumns(int row, int firstColumn, int endColumn, bool mark);
    // Whether a column of [firstColumn, endColumn) of a row is marked.
    bool AnyColumn(int row, int firstColumn, int endColumn) const;
    // The first column from `column` on of a row that is marked (`mark`)
    // or not; `columns` when there is none.
    int NextColumn(int row, int column, bool mark) const;

    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
    int columns = 0;
    int rows = 0;
    int wordsARow = 0;
    // Past the last column, a row's bits are never marked.
    std::vector<Word> words;
};
