// The opaque rectangle of a texture, and the window pixels a quad paints
// from it alone: what a picture beneath the 2D may leave unshaded.
#include "norv/graphics/OpaqueCover.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <ostream>
#include <string>
#include <vector>

namespace Norv {

// Checks the chain that finds which window pixels a textured quad surely paints opaque. The
// largest opaque rectangle is found in a texture's alpha plane, carried through the quad into
// window pixels, cut by a clip rectangle, and finally subtracted from an area to leave what still
// needs clearing. Window rectangles count their rows from the bottom, while quads are given from
// the top, so most expected values contain a flip. This printer sits in the rectangle's own
// namespace because GoogleTest finds it through argument-dependent lookup, and failures then show
// readable numbers.
void PrintTo(RectT<int> const& rect, std::ostream* out)
{
    *out << "(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << ")";
}

} // namespace Norv

namespace {

using Norv::BatcherVertex;
using Norv::RectT;

using Rect = RectT<int>;

// An alpha plane drawn in text: '#' opaque, '+' nearly, '.' clear.
std::vector<std::uint8_t> AlphaOf(std::vector<std::string> const& rows)
{
    // Rows follow one another without padding, so a row must be as long as the first one, whose
    // length is passed as the width. The 254 of '+' checks that nearly opaque does not count.
    std::vector<std::uint8_t> alpha;
    for (std::string const& row : rows)
        for (char c : row)
            alpha.push_back(c == '#' ? 255 : c == '+' ? 254 : 0);
    return alpha;
}

TEST(LargestOpaqueRect, FindsTheLargestWhollyOpaqueRectangle)
{
    struct Case {
        std::string what;
        std::vector<std::string> rows;
        Rect expected;
    };
    // The winner is the largest area: with round corners the inner 6 x 6 has 36 texels against 32
    // for the full-width 8 x 4. In the ring, a full row of 4 beats a side column of 3, and the top
    // row is expected over the equal bottom one.
    Case const cases[] = {
        {"nothing opaque", {"...", "..."}, {}},
        {"all opaque", {"#####", "#####", "#####", "#####"}, {0, 0, 5, 4}},
        {"a panel with round corners", {".######.", "########", "########", "########", "########", ".######."},
         {1, 0, 6, 6}},
        {"a gap splits it", {"##.######", "##+######", "##.######"}, {3, 0, 6, 3}},
        {"a ring has no opaque middle", {"####", "#..#", "####"}, {0, 0, 4, 1}},
    };
    for (Case const& c : cases) {
        std::vector<std::uint8_t> const alpha = AlphaOf(c.rows);
        int const width = int(c.rows[0].size());
        int const height = int(c.rows.size());
        EXPECT_EQ(Norv::LargestOpaqueRect(alpha.data(), width, height), c.expected) << c.what;
    }
}

// A quad's corners clockwise from the top left, the texture's sub-rectangle
// [u0, u1] x [v0, v1] on it.
struct Quad {
    float left, top, right, bottom;
    // The defaults show the whole texture once. Giving u0 greater than u1 mirrors it.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

void Corners(Quad const& q, BatcherVertex (&out)[4])
{
    out[0] = BatcherVertex(q.left, q.top, q.u0, q.v0, 255, 255, 255, 255);
    out[1] = BatcherVertex(q.right, q.top, q.u1, q.v0, 255, 255, 255, 255);
    out[2] = BatcherVertex(q.right, q.bottom, q.u1, q.v1, 255, 255, 255, 255);
    out[3] = BatcherVertex(q.left, q.bottom, q.u0, q.v1, 255, 255, 255, 255);
}

TEST(OpaquePixels, AQuadCoversTheWholePixelsWithinItRowsFromTheBottom)
{
    Norv::WindowPlacement const window{1.0f, 100};
    struct Case {
        std::string what;
        Quad quad;
        Norv::WindowPlacement placement;
        Rect expected;
    };
    // Edges are scaled, rounded inward to whole pixels, then flipped. From 10.5 to 109.5 leaves
    // columns 11 to 108, which is 98. The bottom edge 69.75 becomes 69, so the rectangle starts at
    // 100 - 69 = 31. Between 10.2 and 10.8 no whole pixel fits, and the result is empty.
    Case const cases[] = {
        {"whole pixels", {10, 20, 110, 70}, window, {10, 30, 100, 50}},
        {"edges inside pixels leave those pixels out", {10.5f, 20.25f, 109.5f, 69.75f}, window, {11, 31, 98, 48}},
        {"drawn at twice the scale", {10, 20, 40, 30}, {2.0f, 100}, {20, 40, 60, 20}},
        {"thinner than a pixel", {10.2f, 20, 10.8f, 70}, window, {}},
    };
    for (Case const& c : cases) {
        BatcherVertex corners[4];
        Corners(c.quad, corners);
        EXPECT_EQ(Norv::PixelsOfQuad(corners, c.placement), c.expected) << c.what;
    }

    BatcherVertex turned[4];
    Corners({10, 20, 110, 70}, turned);
    // Moving one corner slants the left edge, so the quad is no longer an upright rectangle and
    // gives no cover.
    turned[0].x += 1;
    EXPECT_EQ(Norv::PixelsOfQuad(turned, window), Rect()) << "a quad off the axes";
    BatcherVertex mapped[4];
    Corners({10, 20, 110, 70}, mapped);
    // With these two changes u runs down the quad and no longer across it. The corners are still
    // upright, so only the texture mapping can cause the refusal.
    mapped[1].u = 0;
    mapped[3].u = 1;
    EXPECT_EQ(Norv::PixelsOfQuad(mapped, window), Rect()) << "a texture turned on a quad";
}

TEST(OpaquePixels, OnlyPixelsWhoseFilteredTexelsAreAllOpaqueAreCovered)
{
    // A 100x50 texture whose opaque texels are columns 10-89, all rows, in a
    // window 100 pixels high.
    Norv::WindowPlacement const window{1.0f, 100};
    Rect const opaque(10, 0, 80, 50);
    struct Case {
        std::string what;
        Quad quad;
        Rect expected;
    };
    // One texel of margin turns columns 10-89 into 11-88, 78 wide, and takes a row from the top
    // and bottom even at the texture's edge. At twice the size the margin doubles too: 22 to 178
    // is 156. The part from 0.4 to 0.8 shows texels 40 to 80, well inside, so no column is lost.
    Case const cases[] = {
        // A texel of margin on each side keeps bilinear filtering inside.
        {"drawn texel for texel", {0, 0, 100, 50}, {11, 51, 78, 48}},
        {"mirrored", {0, 0, 100, 50, 1, 0, 0, 1}, {11, 51, 78, 48}},
        {"twice its size", {0, 0, 200, 100}, {22, 2, 156, 96}},
        {"its opaque part alone", {0, 0, 40, 50, 0.4f, 0, 0.8f, 1}, {0, 51, 40, 48}},
        {"a part with no opaque texel", {0, 0, 10, 50, 0, 0, 0.05f, 1}, {}},
    };
    for (Case const& c : cases) {
        BatcherVertex corners[4];
        Corners(c.quad, corners);
        EXPECT_EQ(Norv::OpaquePixelsOfQuad(corners, window, opaque, 100, 50), c.expected) << c.what;
    }
}

TEST(OpaquePixels, TheClipCutsACoverToWhatItLetsThrough)
{
    Rect const clip(0, 0, 100, 50);
    struct Case {
        std::string what;
        Rect cover;
        Rect expected;
    };
    // A cover that only touches the clip shares no pixel with it, and has to equal the default
    // rectangle, not one of zero width at x = 100.
    Case const cases[] = {
        {"inside", {10, 10, 20, 20}, {10, 10, 20, 20}},
        {"across an edge", {90, 40, 20, 20}, {90, 40, 10, 10}},
        {"touching an edge only", {100, 10, 20, 20}, {}},
        {"apart", {-50, 60, 20, 20}, {}},
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.cover.Intersect(clip), c.expected) << c.what;
}

// What the window's clear reaches when the cover keeps its pixels: every
// pixel of the area outside the covered rectangles exactly once, and none
// inside them.
TEST(OutsideCover, ReachesEveryPixelOutsideTheCoverOnceAndNoneInside)
{
    Rect const area(10, 5, 40, 30);
    struct Case {
        std::string what;
        std::vector<Rect> covered;
        std::size_t pieces;
    };
    // The counts follow from cutting the area into horizontal bands wherever a panel starts or
    // ends. The overlapping panels give bands of 1, 2, 2, 2 and 1 pieces, 8 in all.
    Case const cases[] = {
        {"no cover", {}, 1},
        {"a panel in the middle", {{20, 10, 10, 10}}, 4},
        {"a bar along the bottom", {{10, 5, 40, 6}}, 1},
        {"two panels side by side in one band", {{12, 10, 5, 5}, {30, 10, 5, 5}}, 5},
        {"overlapping panels", {{15, 10, 20, 10}, {25, 15, 20, 15}}, 8},
        {"a panel reaching past the area's corner", {{40, 25, 30, 30}}, 2},
        {"a panel outside the area", {{100, 100, 5, 5}}, 1},
        {"the whole area", {{0, 0, 100, 100}}, 0},
    };
    for (Case const& c : cases) {
        Norv::CoverRects const outside = Norv::OutsideCover(area, c.covered);
        EXPECT_EQ(outside.size(), c.pieces) << c.what;
        // The grid is larger than the area, which ends at x = 50 and y = 35, so a piece sticking
        // out on those sides is caught as well.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) {
                auto const holds = [x, y](Rect const& r) {
                    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
                };
                bool const covered = std::any_of(c.covered.begin(), c.covered.end(), holds);
                // Counting, not just testing, reveals overlapping pieces: a pixel reached twice
                // gives 2 where 1 is expected.
                long const reached = std::count_if(outside.begin(), outside.end(), holds);
                long const expected = holds(area) && !covered ? 1 : 0;
                // Stops at the first wrong pixel, as a single misplaced piece could otherwise
                // report hundreds.
                ASSERT_EQ(reached, expected) << c.what << ": pixel (" << x << ", " << y << ")";
            }
    }
}

} // namespace
