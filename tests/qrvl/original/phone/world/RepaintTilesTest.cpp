// The tiles a step of the scenery repaints, from OpenGL's feedback of what
// moves.
#include "qrvl/original/phone/world/RepaintTiles.h"

#include "norv/graphics/OpenGL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Rect = Norv::RectT<int>;
// Cases are written in multiples of the tile side, so their boxes and expected rectangles follow
// it if it changes.
constexpr int kSide = RepaintTiles::kTileSide;

// The origin is off zero, so a tile's corner is at 10 + column * kSide, 20 + row * kSide, and a
// result that lost the viewport's offset would not match. Column 3 is 5 pixels wide and row 2 is 7
// tall.
RepaintTiles Grid()
{
    RepaintTiles tiles;
    // Four tiles across and three up, the last column and row cut short.
    tiles.Reset(10, 20, 3 * kSide + 5, 2 * kSide + 7);
    return tiles;
}

// OpenGL writes its feedback as floats, the tokens among the coordinates, so a token has to be a
// float to stand in the same buffer.
float Token(GLenum token)
{
    return float(token);
}

// Each buffer is laid out as OpenGL fills it with two coordinates a vertex: a polygon is its
// token, its vertex count and that many x, y pairs; a line is its token and two pairs; a
// pass-through is its token and one value. A reader that took a wrong length for one of them would
// lose its place in what follows.
TEST(RepaintTilesTest, MarksTheTilesEachPrimitiveReaches)
{
    struct Case {
        char const* what;
        std::vector<float> feedback;
        std::vector<Rect> rects;
    };
    float const x0 = 10.0f;
    float const y0 = 20.0f;
    // In the quad's case the left edge is half a pixel into column 1, so the margin reaches back
    // into column 0, and the right edge is in column 2: three tiles, 3 * kSide wide. The
    // pass-through's 7 has to be stepped over for the second triangle to be found; that one is in
    // the corner tile, cut to 5 by 7.
    std::vector<Case> const cases = {
        {"nothing drawn", {}, {}},
        {"a triangle inside one tile",
         {Token(GL_POLYGON_TOKEN), 3, x0 + 2, y0 + 2, x0 + kSide - 3, y0 + 2, x0 + kSide / 2, y0 + kSide - 3},
         {Rect(10, 20, kSide, kSide)}},
        {"a quad over a tile's edge, with the pixel round it",
         {Token(GL_POLYGON_TOKEN), 4, x0 + kSide + 0.5f, y0 + 2, x0 + 2 * kSide + 3, y0 + 2, x0 + 2 * kSide + 3, y0 + 5,
          x0 + kSide + 0.5f, y0 + 5},
         {Rect(10, 20, 3 * kSide, kSide)}},
        {"two primitives, a pass-through between",
         {Token(GL_POLYGON_TOKEN), 3, x0 + 1, y0 + 1, x0 + 2, y0 + 1, x0 + 1, y0 + 2, Token(GL_PASS_THROUGH_TOKEN), 7,
          Token(GL_POLYGON_TOKEN), 3, x0 + 3 * kSide + 2, y0 + 2 * kSide + 2, x0 + 3 * kSide + 3, y0 + 2 * kSide + 2,
          x0 + 3 * kSide + 2, y0 + 2 * kSide + 3},
         {Rect(10, 20, kSide, kSide), Rect(10 + 3 * kSide, 20 + 2 * kSide, 5, 7)}},
        {"a line, with its width round it",
         {Token(GL_LINE_TOKEN), x0 + 2 * kSide + 3, y0 + kSide + kSide / 2, x0 + 3 * kSide - 4, y0 + kSide + kSide / 2},
         {Rect(10 + 2 * kSide, 20 + kSide, kSide, kSide)}},
        {"a primitive reaching past the grid is cut to it",
         {Token(GL_POLYGON_TOKEN), 3, x0 - 50, y0 - 50, x0 + 2, y0 - 50, x0 - 50, y0 + 2},
         {Rect(10, 20, kSide, kSide)}},
        {"a primitive wholly outside marks nothing",
         {Token(GL_POLYGON_TOKEN), 3, x0 + 500, y0, x0 + 510, y0, x0 + 505, y0 + 5},
         {}},
    };
    for (Case const& c : cases) {
        // A new grid for each case, as marks add up in one that is kept.
        RepaintTiles tiles = Grid();
        // The length is in floats, not in primitives or vertices.
        tiles.MarkFeedback(c.feedback.data(), int(c.feedback.size()));
        EXPECT_EQ(tiles.Rects(), c.rects) << c.what;
    }
}

// Where the moving pixels can't be worked out, the whole grid is marked: repainting too much costs
// time, while a missed tile would keep an old picture.
TEST(RepaintTilesTest, WhatTheBufferCannotTellMarksEverything)
{
    // With every tile marked, the full rows join into one rectangle of exactly the viewport's
    // size, its cut column and row included.
    std::vector<Rect> const all = {Rect(10, 20, 3 * kSide + 5, 2 * kSide + 7)};
    struct Case {
        char const* what;
        std::vector<float> feedback;
        // Given apart from the vector, since OpenGL reports an overflow as a negative count and no
        // vector has that size.
        int count;
    };
    // The polygon cut short announces 3 vertices, which takes 2 + 3 * 2 = 8 floats, but the count
    // is 6: the third vertex must not be read past the end. The unknown token has no known length,
    // so nothing after it could be read in step.
    std::vector<Case> const cases = {
        {"an overflowed buffer", {}, -1},
        {"a point, whose size the buffer does not give", {Token(GL_POINT_TOKEN), 12, 22}, 3},
        {"a bitmap", {Token(GL_BITMAP_TOKEN), 12, 22}, 3},
        {"a polygon cut short", {Token(GL_POLYGON_TOKEN), 3, 12, 22, 14, 22}, 6},
        {"an unknown token", {12345, 1, 2}, 3},
    };
    for (Case const& c : cases) {
        RepaintTiles tiles = Grid();
        tiles.MarkFeedback(c.feedback.data(), c.count);
        EXPECT_EQ(tiles.Rects(), all) << c.what;
    }
}

TEST(RepaintTilesTest, AddsTheTilesOfTheDrawingBefore)
{
    // One tile each: column 0 before, column 1 now. Added, they are one run two tiles wide, and
    // the marks already in `now` are kept.
    RepaintTiles before = Grid();
    before.MarkBox(12, 22, 13, 23);
    RepaintTiles now = Grid();
    now.MarkBox(10 + kSide + 5, 22, 10 + kSide + 6, 23);
    now.Add(before);
    EXPECT_EQ(now.Rects(), std::vector<Rect>({Rect(10, 20, 2 * kSide, kSide)}));

    // A grid over another viewport says nothing of this one's tiles.
    RepaintTiles other;
    // This grid has no mark at all, yet adding it marks everything: its tiles stand for other
    // pixels, so neither its marks nor their absence can be carried over.
    other.Reset(0, 0, 100, 100);
    RepaintTiles again = Grid();
    again.Add(other);
    EXPECT_EQ(again.Rects(), std::vector<Rect>({Rect(10, 20, 3 * kSide + 5, 2 * kSide + 7)}));
}

// A step closes only the tiles the step before opened that it does not
// copy back itself.
TEST(RepaintTilesTest, RemovesTheTilesOfAnotherDrawingOverTheSameGrid)
{
    // Columns 0 to 2 of the bottom row, and column 0 of the cut top row.
    RepaintTiles opened = Grid();
    opened.MarkBox(12, 22, 10 + 2 * kSide + 5, 23);
    opened.MarkBox(12, 20 + 2 * kSide + 2, 13, 20 + 2 * kSide + 3);
    // Columns 1 and 3 of the bottom row. Column 1 splits the opened run in two; column 3 was not
    // opened, and removing it must not mark it or disturb its neighbours.
    RepaintTiles copiedBack = Grid();
    copiedBack.MarkBox(10 + kSide + 5, 22, 10 + kSide + 6, 23);
    copiedBack.MarkBox(10 + 3 * kSide + 2, 22, 10 + 3 * kSide + 3, 23);
    opened.Remove(copiedBack);
    EXPECT_EQ(opened.Rects(),
              std::vector<Rect>({Rect(10, 20, kSide, kSide), Rect(10 + 2 * kSide, 20, kSide, kSide),
                                 Rect(10, 20 + 2 * kSide, kSide, 7)}));

    // Another viewport's tiles leave every tile of this one marked.
    RepaintTiles other;
    // Adding a grid that doesn't match marks everything and removing one takes nothing away, so
    // either mistake leaves too many tiles marked and not too few.
    other.Reset(0, 0, 100, 100);
    other.MarkAll();
    RepaintTiles all = Grid();
    all.MarkAll();
    all.Remove(other);
    EXPECT_EQ(all.Rects(), std::vector<Rect>({Rect(10, 20, 3 * kSide + 5, 2 * kSide + 7)}));
}

// What an opaque cover hides is not repainted: only the tiles it holds
// whole, the cut tiles at the grid's edge included.
TEST(RepaintTilesTest, UnmarksOnlyTheTilesACoverHoldsWhole)
{
    // The right and top edges are one past the last pixel, so `right - 10` and `top - 20` are the
    // grid's whole width and height.
    int const right = 10 + 3 * kSide + 5;
    int const top = 20 + 2 * kSide + 7;
    struct Case {
        char const* what;
        std::vector<Rect> covers;
        std::vector<Rect> left;
    };
    // A cover on column 1 of the bottom row leaves column 0, then columns 2 and 3 as one run, then
    // the two full rows above joined. In the last case column 1 is half under each cover: together
    // they hide it, but each cover is tried alone and neither holds it whole, so it stays marked.
    // A cut tile needs its 5 or 7 pixels covered, not a full side.
    std::vector<Case> const cases = {
        {"no cover", {}, {Rect(10, 20, right - 10, top - 20)}},
        {"a cover on the tiles' edges",
         {Rect(10 + kSide, 20, kSide, kSide)},
         {Rect(10, 20, kSide, kSide), Rect(10 + 2 * kSide, 20, right - 10 - 2 * kSide, kSide),
          Rect(10, 20 + kSide, right - 10, top - 20 - kSide)}},
        {"a cover a pixel short of a tile on each side holds none",
         {Rect(10 + kSide + 1, 21, 2 * kSide - 2, 2 * kSide - 2)},
         {Rect(10, 20, right - 10, top - 20)}},
        {"a cover past the grid holds its cut tiles",
         {Rect(10 + 3 * kSide, 20 + 2 * kSide, 100, 100)},
         {Rect(10, 20, right - 10, 2 * kSide), Rect(10, 20 + 2 * kSide, 3 * kSide, top - 20 - 2 * kSide)}},
        {"a cover over the whole grid", {Rect(0, 0, 500, 500)}, {}},
        {"a cover wholly outside",
         {Rect(200, 200, 50, 50), Rect(-60, -60, 50, 50)},
         {Rect(10, 20, right - 10, top - 20)}},
        {"two covers meeting inside a tile hold it in neither",
         {Rect(10, 20, kSide + kSide / 2, kSide), Rect(10 + kSide + kSide / 2, 20, 100, kSide)},
         {Rect(10 + kSide, 20, kSide, kSide), Rect(10, 20 + kSide, right - 10, top - 20 - kSide)}},
    };
    for (Case const& c : cases) {
        RepaintTiles tiles = Grid();
        // All tiles start marked, so whatever is missing afterwards was taken by the covers.
        tiles.MarkAll();
        tiles.UnmarkWithin(c.covers);
        EXPECT_EQ(tiles.Rects(), c.left) << c.what;
    }
}

// Each rectangle costs the renderer its own triangles: runs over the same
// columns in rows one above another are one rectangle.
TEST(RepaintTilesTest, JoinsRunsOverTheSameColumnsInRowsAbove)
{
    struct Case {
        char const* what;
        std::vector<std::vector<int>> boxes; // first and last column, first and last row
        std::vector<Rect> rects;
    };
    // Rectangles come by their lowest row and then by column. The wider run above stays apart
    // because its columns differ, and the one over a gap because its rows don't touch. In the last
    // case each row has two runs, and each must go on with its own rectangle: column 0 goes up 2 *
    // kSide + 7, column 2 stops at 2 * kSide.
    std::vector<Case> const cases = {
        {"a block of two by two", {{0, 1, 0, 1}}, {Rect(10, 20, 2 * kSide, 2 * kSide)}},
        {"a column up to the cut-short row", {{3, 3, 0, 2}}, {Rect(10 + 3 * kSide, 20, 5, 2 * kSide + 7)}},
        {"a wider run above",
         {{1, 1, 0, 0}, {0, 2, 1, 1}},
         {Rect(10 + kSide, 20, kSide, kSide), Rect(10, 20 + kSide, 3 * kSide, kSide)}},
        {"the same columns with a row between",
         {{1, 1, 0, 0}, {1, 1, 2, 2}},
         {Rect(10 + kSide, 20, kSide, kSide), Rect(10 + kSide, 20 + 2 * kSide, kSide, 7)}},
        {"two columns side by side, one taller",
         {{0, 0, 0, 2}, {2, 2, 0, 1}},
         {Rect(10, 20, kSide, 2 * kSide + 7), Rect(10 + 2 * kSide, 20, kSide, 2 * kSide)}},
    };
    for (Case const& c : cases) {
        RepaintTiles tiles = Grid();
        // Tile numbers become a box well inside those tiles: it starts 2 pixels in and ends short
        // of the last tile's far edges, so the margin marks no neighbour. In the 5 pixel column
        // the box may pass the grid's edge and is cut there.
        for (std::vector<int> const& box : c.boxes)
            tiles.MarkBox(float(10 + box[0] * kSide + 2), float(20 + box[2] * kSide + 2),
                          float(10 + box[1] * kSide + kSide / 2), float(20 + box[3] * kSide + 3));
        EXPECT_EQ(tiles.Rects(), c.rects) << c.what;
    }
}

// The question is put with the same margin that marking uses, so a box that would mark a tile is
// also found to touch it.
TEST(RepaintTilesTest, TellsWhetherABoxReachesAMarkedTile)
{
    RepaintTiles tiles = Grid();
    tiles.MarkBox(10 + kSide + 2, 20 + kSide + 2, 10 + kSide + 3, 20 + kSide + 3);
    struct Case {
        char const* what;
        // Left, bottom, right, top, in the viewport's pixels.
        float box[4];
        bool touches;
    };
    // The marked tile is column 1, row 1. A box ending half a pixel before it touches it through
    // the margin; one ending 4 pixels before it does not.
    std::vector<Case> const cases = {
        {"inside the marked tile", {10 + kSide + 5, 20 + kSide + 5, 10 + kSide + 6, 20 + kSide + 6}, true},
        {"over the whole grid", {0, 0, 500, 500}, true},
        {"in another tile", {12, 22, 14, 24}, false},
        {"half a pixel short of the marked tile, reaching it with its margin",
         {12, 20 + kSide + 2, 10 + kSide - 0.5f, 20 + kSide + 3},
         true},
        {"a tile short of it", {12, 20 + kSide + 2, 10 + kSide - 4.0f, 20 + kSide + 3}, false},
        {"wholly outside the grid", {600, 600, 700, 700}, false},
    };
    for (Case const& c : cases)
        EXPECT_EQ(tiles.Touches(c.box[0], c.box[1], c.box[2], c.box[3]), c.touches) << c.what;
}

TEST(RepaintTilesTest, BoxesHoldEveryMarkedTileOnceWithinTheirNumber)
{
    // A wide viewport with scattered marks, as leaves and smoke leave them.
    RepaintTiles tiles;
    int const width = 60 * kSide + 9;
    int const height = 40 * kSide + 3;
    tiles.Reset(4, 8, width, height);
    // A box of no size at the tile's middle, where the margin stays clear of the neighbours.
    auto const markTile = [&](int column, int row) {
        float const x = float(4 + column * kSide + kSide / 2);
        float const y = float(8 + row * kSide + kSide / 2);
        tiles.MarkBox(x, y, x, y);
    };
    // 37 shares no factor with 60, nor 23 with 40, so the forty marks have forty different columns
    // and forty different rows: (0, 0), (37, 23), (14, 6) and so on. Few can join, which forces
    // the boxes to take in unmarked tiles.
    for (int i = 0; i < 40; ++i)
        markTile((i * 37) % 60, (i * 23) % 40);
    // The last, cut-short column and row.
    markTile(60, 40);
    // The exact rectangles, which the boxes are measured against.
    std::vector<Rect> const marked = tiles.Rects();
    // From one box for everything up to more room than there are marks; the number is a limit, and
    // fewer boxes may come back.
    for (int most : {1, 3, 6, 100}) {
        std::vector<Rect> const boxes = tiles.Boxes(most);
        ASSERT_FALSE(boxes.empty());
        EXPECT_LE(int(boxes.size()), most);
        for (std::size_t a = 0; a < boxes.size(); ++a) {
            EXPECT_GE(boxes[a].x, 4);
            EXPECT_GE(boxes[a].y, 8);
            // Boxes are cut to the viewport like the tiles, so one over the last column or row
            // does not hang past it.
            EXPECT_LE(boxes[a].x + boxes[a].width, 4 + width);
            EXPECT_LE(boxes[a].y + boxes[a].height, 8 + height);
            // A pixel in two boxes would be drawn, and blended, twice.
            for (std::size_t b = a + 1; b < boxes.size(); ++b)
                EXPECT_FALSE(boxes[a].x < boxes[b].x + boxes[b].width && boxes[b].x < boxes[a].x + boxes[a].width
                             && boxes[a].y < boxes[b].y + boxes[b].height && boxes[b].y < boxes[a].y + boxes[a].height)
                    << most << " boxes, " << a << " and " << b;
        }
        for (Rect const& run : marked) {
            // Counts the boxes that hold the run whole. None would leave marked tiles unpainted or
            // split the run between boxes; two would paint it twice.
            int holding = 0;
            for (Rect const& box : boxes)
                holding += box.x <= run.x && run.x + run.width <= box.x + box.width && box.y <= run.y
                    && run.y + run.height <= box.y + box.height;
            EXPECT_EQ(holding, 1) << most << " boxes, the run at " << run.x << "," << run.y;
        }
    }
}

TEST(RepaintTilesTest, BoxesJoinNeighboursAndKeepDistantMarksApart)
{
    // The near marks are columns 0 to 2 of row 0 and column 0 of row 1. Their box is 3 by 2 tiles,
    // two of them unmarked, which is cheaper than more boxes.
    RepaintTiles tiles;
    tiles.Reset(0, 0, 40 * kSide, 30 * kSide);
    // An L of three tiles, a tile beside it, and a tile far away.
    tiles.MarkBox(1, 1, 2 * kSide - 2, 2);
    tiles.MarkBox(1, kSide + 1, 2, kSide + 2);
    tiles.MarkBox(2 * kSide + 1, 1, 2 * kSide + 2, 2);
    tiles.MarkBox(30 * kSide + 1, 20 * kSide + 1, 30 * kSide + 2, 20 * kSide + 2);
    std::vector<Rect> boxes = tiles.Boxes(6);
    // Sorted by their left edge, so the test does not depend on the order the boxes come in.
    std::sort(boxes.begin(), boxes.end(), [](Rect const& a, Rect const& b) { return a.x < b.x; });
    EXPECT_EQ(boxes, std::vector<Rect>({Rect(0, 0, 3 * kSide, 2 * kSide), Rect(30 * kSide, 20 * kSide, kSide, kSide)}));
    // With room for one box only, one holds them all.
    EXPECT_EQ(tiles.Boxes(1), std::vector<Rect>({Rect(0, 0, 31 * kSide, 21 * kSide)}));
    // A grid that was not given a viewport has no tiles and gives no boxes, even with room for
    // six.
    EXPECT_TRUE(RepaintTiles().Boxes(6).empty());
}

// A window's row of tiles spans several machine words: runs, covers and the
// grids joined or taken apart hold across the words' edges and stop at the
// grid's last, cut column.
TEST(RepaintTilesTest, KeepsTheRunsOfAWideRowAcrossItsWords)
{
    // 130 is 2 * 64 + 2, so with 64 tiles to a word a row has edges at columns 64 and 128 and a
    // nearly empty last word. The width is 3 pixels short of whole tiles, which cuts column 129.
    int const columns = 130;
    int const width = columns * kSide - 3;
    auto const wide = [&] {
        RepaintTiles tiles;
        tiles.Reset(0, 0, width, 2 * kSide);
        return tiles;
    };
    // Marks the columns first to last of the bottom row, from inside them.
    auto const markColumns = [](RepaintTiles& tiles, int first, int last) {
        tiles.MarkBox(float(first * kSide + 2), 2.0f, float(last * kSide + kSide - 3), float(kSide - 3));
    };
    // `end` is one past the last column, unlike `last` in markColumns: columns 60 to 70 are
    // run(60, 71). The right edge is held to the width, so run(127, 130) is 3 * kSide - 3 wide.
    auto const run = [&](int first, int end, int row = 0, int rowsUp = 1) {
        return Rect(first * kSide, row * kSide, std::min(end * kSide, width) - first * kSide, rowsUp * kSide);
    };

    RepaintTiles across = wide();
    markColumns(across, 60, 70);
    EXPECT_EQ(across.Rects(), std::vector<Rect>({run(60, 71)}));

    RepaintTiles edges = wide();
    // Columns 63 and 64 are the last of one word and the first of the next; 127 to 129 cross the
    // second edge and end in the cut column.
    markColumns(edges, 63, 64);
    markColumns(edges, 127, columns - 1);
    EXPECT_EQ(edges.Rects(), std::vector<Rect>({run(63, 65), run(127, columns)}));
    // Column 62 shares a word with the marked 63 but is itself unmarked.
    EXPECT_FALSE(edges.Touches(float(62 * kSide + 2), 2, float(62 * kSide + 4), 4));
    EXPECT_TRUE(edges.Touches(float(64 * kSide + 2), 2, float(64 * kSide + 4), 4));
    // The box runs 50 pixels past the grid and still finds the cut column.
    EXPECT_TRUE(edges.Touches(float(width - 2), 2, float(width + 50), 4));

    RepaintTiles covered = wide();
    covered.MarkAll();
    EXPECT_EQ(covered.Rects(), std::vector<Rect>({run(0, columns, 0, 2)}));
    // The cover is exactly columns 64 to 127, a whole word in both rows; the words on either side
    // must keep their marks.
    covered.UnmarkWithin({Rect(64 * kSide, 0, 64 * kSide, 2 * kSide)});
    EXPECT_EQ(covered.Rects(), std::vector<Rect>({run(0, 64, 0, 2), run(128, columns, 0, 2)}));

    RepaintTiles taken = wide();
    taken.MarkAll();
    RepaintTiles middle = wide();
    markColumns(middle, 10, 100);
    taken.Remove(middle);
    // The top row was not touched but can't join the row below, whose runs no longer have its
    // columns.
    EXPECT_EQ(taken.Rects(), std::vector<Rect>({run(0, 10), run(101, columns), run(0, columns, 1)}));
    // Columns 63 and 64 fall inside the run from 10 to 100 and change nothing; 127 to 129 become a
    // run of their own.
    middle.Add(edges);
    EXPECT_EQ(middle.Rects(), std::vector<Rect>({run(10, 101), run(127, columns)}));
}

} // namespace
