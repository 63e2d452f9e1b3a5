// Draws textured triangles in software, scanline by scanline.
#include "norv/graphics/TriangleRasterizer.h"

#include "norv/graphics/PixelData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace Norv {

namespace {

// Triangles thinner than this (twice their area in square pixels) cover
// no pixel centre worth the division by it.
constexpr float kDegenerateArea = 1e-6f;
// The full value of an 8-bit channel, used both as full opacity and as the divisor that makes a
// weight of 255 count as 1.
constexpr int kOpaque = 255;

// The first scanline whose pixel centre lies at or below y.
int ScanlineOf(float y)
{
    // Pixel centres lie at n + 0.5, so 2.5 gives 2 and 2.6 gives 3. Fill uses it for x as well,
    // where it finds the first pixel whose centre lies at or right of an edge.
    return static_cast<int>(std::ceil(y - 0.5f));
}

std::uint8_t MixChannel(int over, int under, int weight)
{
    // Adding half the divisor rounds to the nearest value. Over 200, under 100 and weight 128 give
    // 38427 / 255 = 150. Weight 0 returns `under` and 255 returns `over` unchanged.
    return static_cast<std::uint8_t>((over * weight + under * (kOpaque - weight) + kOpaque / 2) / kOpaque);
}

int Scale(int value, int factor)
{
    // Multiplies two values that each stand for 0 to 1, with rounding: 128 by 128 gives 64. A
    // factor of 255 returns the value exactly, which RasterizeAlpha relies on.
    return (value * factor + kOpaque / 2) / kOpaque;
}

// The texel over the pixel with the weight it covers it by.
Color Over(Color const& texel, Color const& pixel, int weight)
{
    // The alpha sum cannot pass 255, because the pixel's alpha is first scaled by what the weight
    // leaves over: weight 128 on an opaque pixel gives 128 + 127.
    return Color(MixChannel(texel.red, pixel.red, weight), MixChannel(texel.green, pixel.green, weight),
                 MixChannel(texel.blue, pixel.blue, weight),
                 static_cast<std::uint8_t>(weight + Scale(pixel.alpha, kOpaque - weight)));
}

// Takes the pixel only to fit the call Fill makes; the copy does not depend on what was there
// before.
Color CopyTexel(Color const& texel, Color const&)
{
    return texel;
}

Color Tinted(Color const& texel, Color const& tint)
{
    // The texel keeps its own alpha, so the tint's alpha plays no part in the blend.
    return Color(static_cast<std::uint8_t>(Scale(texel.red, tint.red)),
                 static_cast<std::uint8_t>(Scale(texel.green, tint.green)),
                 static_cast<std::uint8_t>(Scale(texel.blue, tint.blue)), texel.alpha);
}

Color Added(Color const& texel, Color const& pixel, int weight)
{
    auto add = [weight](int over, int under) {
        // The sum is capped because the cast would wrap a bright pixel round to a dark one: 200 +
        // 100 must give 255, not 44.
        return static_cast<std::uint8_t>(std::min(kOpaque, under + Scale(over, weight)));
    };
    // The destination's alpha is kept, as adding light does not change its coverage.
    return Color(add(texel.red, pixel.red), add(texel.green, pixel.green), add(texel.blue, pixel.blue), pixel.alpha);
}

} // namespace

TriangleRasterizer::Vertex::Vertex(float x, float y, float u, float v)
    : x(x), y(y), u(u), v(v), scanline(ScanlineOf(y))
{
}

int TriangleRasterizer::CalcLeftDelta(RasterData& data, Vertex const& from, Vertex const& to)
{
    // The count covers the scanlines whose centres lie from `from` up to but not including `to`,
    // so edges that meet at a vertex share no row. A positive count also means dy is above 0,
    // which makes the divisions valid. On 0 the data is left untouched.
    int const count = to.scanline - from.scanline;
    if (count <= 0)
        return 0;
    float const dy = to.y - from.y;
    data.leftDx = (to.x - from.x) / dy;
    data.leftDu = (to.u - from.u) / dy;
    data.leftDv = (to.v - from.v) / dy;
    // From the vertex to the centre of its first scanline.
    float const prestep = static_cast<float>(from.scanline) + 0.5f - from.y;
    // Without this first partial step the edge would be sampled at the vertex's own height instead
    // of at the pixel centres, and textures would shift by up to a pixel.
    data.leftX = from.x + prestep * data.leftDx;
    data.leftU = from.u + prestep * data.leftDu;
    data.leftV = from.v + prestep * data.leftDv;
    return count;
}

int TriangleRasterizer::CalcRightDelta(RasterData& data, Vertex const& from, Vertex const& to)
{
    int const count = to.scanline - from.scanline;
    if (count <= 0)
        return 0;
    // Only x is needed on this side, since Fill derives u and v from the left edge and the steps
    // along the scanline.
    data.rightDx = (to.x - from.x) / (to.y - from.y);
    data.rightX = from.x + (static_cast<float>(from.scanline) + 0.5f - from.y) * data.rightDx;
    return count;
}

bool TriangleRasterizer::Setup(RasterData& data, Vertex const& a, Vertex const& b, Vertex const& c)
{
    Vertex sorted[3] = {a, b, c};
    // Sorting by y also puts the scanlines in order, so no edge gets a negative count. Vertices of
    // equal height may come in either order: the edge between them has no rows, and Fill works out
    // the sides afterwards.
    std::sort(std::begin(sorted), std::end(sorted), [](Vertex const& p, Vertex const& q) { return p.y < q.y; });
    data.top = sorted[0];
    data.middle = sorted[1];
    data.bottom = sorted[2];
    Vertex const& t = data.top;
    Vertex const& m = data.middle;
    Vertex const& d = data.bottom;
    // Twice the signed area: positive when the middle vertex lies right of
    // the long edge from top to bottom.
    float const area = (m.x - t.x) * (d.y - t.y) - (d.x - t.x) * (m.y - t.y);
    // Leaving here also keeps the divisions below away from zero.
    if (std::fabs(area) < kDegenerateArea)
        return false;
    // The texture is mapped linearly over the triangle, so one step per pixel holds for every
    // scanline. For corners (0,0), (10,5), (0,10) with u 0, 20, 0 the area is 100 and spanDu is
    // 200 / 100 = 2, which takes u from 0 to 20 over the ten pixels of the middle row.
    data.spanDu = ((m.u - t.u) * (d.y - t.y) - (d.u - t.u) * (m.y - t.y)) / area;
    data.spanDv = ((m.v - t.v) * (d.y - t.y) - (d.v - t.v) * (m.y - t.y)) / area;
    return true;
}

template <class Shade>
void TriangleRasterizer::Fill(PixelData* dst, PixelData const* src, Vertex const& a, Vertex const& b,
                              Vertex const& c, Shade const& shade)
{
    RasterData data;
    // Setup runs last, after the stores are checked, and fills `data` for everything below. An
    // empty source has to stop here because the clamps to lastU and lastV need a range of at least
    // one texel.
    if (!dst || !src || src->GetWidth() <= 0 || src->GetHeight() <= 0 || !Setup(data, a, b, c))
        return;
    int const lastU = src->GetWidth() - 1;
    int const lastV = src->GetHeight() - 1;
    // The same expression as the area in Setup, tested for being positive.
    bool const middleRight = (data.middle.x - data.top.x) * (data.bottom.y - data.top.y) >
                             (data.bottom.x - data.top.x) * (data.middle.y - data.top.y);

    int y = data.top.scanline;
    // `y` and the edge positions carry over from one call to the next, so the second call resumes
    // at the middle vertex's scanline. The triangle (0,0), (10,5), (0,10) draws rows 0 to 4, then
    // 5 to 9.
    auto drawRows = [&](int rows) {
        for (; rows > 0; --rows, ++y) {
            // Rows outside the destination are skipped but still stepped, otherwise the edges
            // would be out of place once the triangle enters it.
            if (y >= 0 && y < dst->GetHeight()) {
                // `end` is exclusive: edges at 2.5 and 5.5 draw pixels 2, 3 and 4. A neighbour
                // starting at 5.5 begins with pixel 5, so there is neither gap nor overlap.
                int const first = std::max(ScanlineOf(data.leftX), 0);
                int const end = std::min(ScanlineOf(data.rightX), dst->GetWidth());
                for (int x = first; x < end; ++x) {
                    // Distance from the exact edge to the pixel centre. It also accounts for
                    // pixels cut off on the left, so u and v need no separate correction for
                    // clipping.
                    float const along = static_cast<float>(x) + 0.5f - data.leftX;
                    // Floor picks the texel that contains the position. Rounding at the edges can
                    // land just outside the store, hence the clamp.
                    int const u = std::clamp(static_cast<int>(std::floor(data.leftU + along * data.spanDu)), 0, lastU);
                    int const v = std::clamp(static_cast<int>(std::floor(data.leftV + along * data.spanDv)), 0, lastV);
                    Color result = shade(src->GetPixel(u, v), dst->GetPixel(x, y));
                    // Stores without alpha take the colour as it is.
                    if (dst->GetFormat() != RGBA8888)
                        result.alpha = kOpaque;
                    dst->PutPixel(x, y, result);
                }
            }
            data.leftX += data.leftDx;
            data.leftU += data.leftDu;
            data.leftV += data.leftDv;
            data.rightX += data.rightDx;
        }
    };

    // The long edge serves the whole height on its side; the other side
    // turns at the middle vertex.
    if (middleRight) {
        // The long edge is set up once and must not be set up again between the two calls, since
        // drawRows has already moved it to the middle scanline. Each short edge is set up just
        // before its rows, and a flat one returns 0 and draws none.
        CalcLeftDelta(data, data.top, data.bottom);
        drawRows(CalcRightDelta(data, data.top, data.middle));
        drawRows(CalcRightDelta(data, data.middle, data.bottom));
    } else {
        CalcRightDelta(data, data.top, data.bottom);
        drawRows(CalcLeftDelta(data, data.top, data.middle));
        drawRows(CalcLeftDelta(data, data.middle, data.bottom));
    }
}

void TriangleRasterizer::Rasterize(PixelData* dst, PixelData const* src, unsigned char alpha, Vertex const& a,
                                   Vertex const& b, Vertex const& c)
{
    // The source is tested here because its format is read next; the other entries leave that test
    // to Fill.
    if (alpha == 0 || !src)
        return;
    PixelFormat const format = src->GetFormat();
    if (alpha == kOpaque && format == RGB565)
        Rasterize565(dst, src, a, b, c);
    else if (alpha == kOpaque && format == RGBA8888)
        Rasterize8888(dst, src, a, b, c);
    else if (format == RGBA8888)
        Rasterize8888Alpha(dst, src, alpha, a, b, c);
}

void TriangleRasterizer::Rasterize(PixelData* dst, PixelData const* src, unsigned char alpha, Color const& color,
                                   Vertex const& a, Vertex const& b, Vertex const& c)
{
    if (alpha == 0)
        return;
    if (alpha == kOpaque)
        RasterizeAlpha(dst, src, color, a, b, c);
    else
        RasterizeAlphaAlpha(dst, src, alpha, color, a, b, c);
}

void TriangleRasterizer::RasterizeAdditive(PixelData* dst, PixelData const* src, unsigned char alpha,
                                           Vertex const& a, Vertex const& b, Vertex const& c)
{
    if (alpha != 0)
        RasterizeAdditiveAlpha(dst, src, alpha, a, b, c);
}

void TriangleRasterizer::Rasterize565(PixelData* dst, PixelData const* src, Vertex const& a, Vertex const& b,
                                      Vertex const& c)
{
    Fill(dst, src, a, b, c, CopyTexel);
}

void TriangleRasterizer::Rasterize8888(PixelData* dst, PixelData const* src, Vertex const& a, Vertex const& b,
                                       Vertex const& c)
{
    Fill(dst, src, a, b, c, CopyTexel);
}

void TriangleRasterizer::Rasterize8888Alpha(PixelData* dst, PixelData const* src, unsigned char alpha,
                                            Vertex const& a, Vertex const& b, Vertex const& c)
{
    // The weight joins the texel's alpha and the surface's: 128 and 128 give 64, about a quarter.
    Fill(dst, src, a, b, c, [alpha](Color const& texel, Color const& pixel) {
        return Over(texel, pixel, Scale(texel.alpha, alpha));
    });
}

void TriangleRasterizer::RasterizeAlpha(PixelData* dst, PixelData const* src, Color const& color, Vertex const& a,
                                        Vertex const& b, Vertex const& c)
{
    // With an opacity of 255 the scaling returns the texel's alpha unchanged, so the general
    // variant gives the exact result.
    RasterizeAlphaAlpha(dst, src, kOpaque, color, a, b, c);
}

void TriangleRasterizer::RasterizeAlphaAlpha(PixelData* dst, PixelData const* src, unsigned char alpha,
                                             Color const& color, Vertex const& a, Vertex const& b, Vertex const& c)
{
    Fill(dst, src, a, b, c, [alpha, color](Color const& texel, Color const& pixel) {
        // The tint is applied to the texel before blending, so it never colours the destination
        // pixel.
        return Over(Tinted(texel, color), pixel, Scale(texel.alpha, alpha));
    });
}

void TriangleRasterizer::RasterizeAdditiveAlpha(PixelData* dst, PixelData const* src, unsigned char alpha,
                                                Vertex const& a, Vertex const& b, Vertex const& c)
{
    Fill(dst, src, a, b, c, [alpha](Color const& texel, Color const& pixel) {
        // A texel with alpha 0 has weight 0 and leaves the pixel's colour as it was.
        return Added(texel, pixel, Scale(texel.alpha, alpha));
    });
}

} // namespace Norv
