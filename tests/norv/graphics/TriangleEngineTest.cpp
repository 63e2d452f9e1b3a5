// Corners and texture coordinates of transformed blits.
#include "norv/graphics/MemPixelData.h"
#include "norv/graphics/Surface.h"
#include "norv/graphics/TriangleEngine.h"
#include "norv/base/core/Pi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace Norv;

struct TransformedQuad {
    Vector2<float> corners[4];
    Vector2<float> texCoords[4];
    int order[4];
};

// Sends one fixed blit through the matrix and CommonTransform: the 8 x 4 part at (2, 3) of a 16 x
// 16 source, drawn at (100, 50). The tests vary only angle, scale, pivot and flip.
TransformedQuad Transform(float angle, Vector2<float> scale, Point2<float> pivot, TriangleEngine::FlipMode flip)
{
    Surface source(new MemPixelData(16, 16, RGBA8888));
    Matrix2x2<float> m;
    TriangleEngine::MatrixTransform(&m, angle, scale);
    TransformedQuad quad;
    TriangleEngine::CommonTransform(quad.corners, quad.texCoords, quad.order, &source, 100, 50, m, pivot, flip,
                                    RectT<int>(2, 3, 8, 4));
    return quad;
}

void ExpectCorner(Vector2<float> const& actual, float x, float y)
{
    // A quarter turn in floats has a cosine that is not exactly 0, so corners are compared with a
    // tolerance.
    EXPECT_NEAR(actual.x, x, 1e-4f);
    EXPECT_NEAR(actual.y, y, 1e-4f);
}

TEST(TriangleEngine, UntransformedQuadCoversTheRectangle)
{
    TransformedQuad const q = Transform(0, Vector2<float>(1, 1), Point2<float>(0, 0), TriangleEngine::FlipNone);
    ExpectCorner(q.corners[0], 100, 50);
    ExpectCorner(q.corners[2], 108, 54);
    // Texture coordinates stay in source pixels here, from (2, 3) to (2 + 8, 3 + 4), and are not
    // divided by the texture size.
    ExpectCorner(q.texCoords[0], 2, 3);
    ExpectCorner(q.texCoords[2], 10, 7);
    EXPECT_EQ(q.order[0], 0);
    EXPECT_EQ(q.order[3], 3);
}

TEST(TriangleEngine, FlipsReorderTextureCoordinates)
{
    TransformedQuad const horizontal = Transform(0, Vector2<float>(1, 1), Point2<float>(0, 0), TriangleEngine::FlipHorizontal);
    // Corners run round the quad from the top left, so a horizontal flip swaps 0 with 1 and 2 with
    // 3, and a vertical one 0 with 3 and 1 with 2.
    EXPECT_EQ((std::vector<int>(horizontal.order, horizontal.order + 4)), (std::vector<int>{1, 0, 3, 2}));
    TransformedQuad const vertical = Transform(0, Vector2<float>(1, 1), Point2<float>(0, 0), TriangleEngine::FlipVertical);
    EXPECT_EQ((std::vector<int>(vertical.order, vertical.order + 4)), (std::vector<int>{3, 2, 1, 0}));
}

TEST(TriangleEngine, QuarterTurnAboutTheCentre)
{
    TransformedQuad const q = Transform(Norv::kPiF / 2, Vector2<float>(1, 1), Point2<float>(4, 2),
                             TriangleEngine::FlipNone);
    // The top-left corner (-4, -2) from the pivot turns to (2, -4).
    ExpectCorner(q.corners[0], 102, 46);
    // The opposite corner (4, 2) turns to (-2, 4) about the pivot at (100, 50).
    ExpectCorner(q.corners[2], 98, 54);

    TransformedQuad const scaled = Transform(0, Vector2<float>(2, 3), Point2<float>(0, 0), TriangleEngine::FlipNone);
    // 100 + 8 x 2 = 116 and 50 + 4 x 3 = 62.
    ExpectCorner(scaled.corners[2], 116, 62);
}

} // namespace
