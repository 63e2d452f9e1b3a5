// The opaque parts of textures and of the quads drawn from them.
#include "norv/graphics/OpaqueCover.h"

#include "norv/graphics/OpenGL.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace Norv {

namespace {

// A quad whose sides follow the axes, its texture coordinates along them.
struct AxisQuad {
    float left = 0, right = 0, top = 0, bottom = 0;
    float uLeft = 0, uRight = 0, vTop = 0, vBottom = 0;
};

// A texture coordinate shared by the corners on one side of the quad.
struct SideCoordinate {
    float value = 0;
    bool known = false;
    bool Take(float coordinate)
    {
        if (known && value != coordinate)
            return false;
        value = coordinate;
        known = true;
        return true;
    }
};

bool AsAxisQuad(BatcherVertex const (&quad)[4], AxisQuad& out)
{
    auto const byX = [](BatcherVertex const& a, BatcherVertex const& b) { return a.x < b.x; };
    auto const byY = [](BatcherVertex const& a, BatcherVertex const& b) { return a.y < b.y; };
    out.left = std::min_element(std::begin(quad), std::end(quad), byX)->x;
    out.right = std::max_element(std::begin(quad), std::end(quad), byX)->x;
    out.top = std::min_element(std::begin(quad), std::end(quad), byY)->y;
    out.bottom = std::max_element(std::begin(quad), std::end(quad), byY)->y;
    if (!(out.left < out.right && out.top < out.bottom))
        return false;
    SideCoordinate u[2];
    SideCoordinate v[2];
    int corners = 0;
    for (BatcherVertex const& vertex : quad) {
        bool const right = vertex.x == out.right;
        bool const bottom = vertex.y == out.bottom;
        if ((!right && vertex.x != out.left) || (!bottom && vertex.y != out.top))
            return false;
        if (!u[right].Take(vertex.u) || !v[bottom].Take(vertex.v))
            return false;
        corners |= 1 << (int(right) + 2 * int(bottom));
    }
    out.uLeft = u[0].value;
    out.uRight = u[1].value;
    out.vTop = v[0].value;
    out.vBottom = v[1].value;
    return corners == 15;
}

// The part [from, to] of a side, as fractions of it, whose texels along it
// lie within [low, high] (texel units).
struct Span {
    float from = 0, to = 1;
    bool Empty() const { return !(from <= to); }
};

Span TexelSpan(float startTexel, float endTexel, float low, float high)
{
    if (low > high)
        return {1, 0};
    if (startTexel == endTexel)
        return startTexel >= low && startTexel <= high ? Span{} : Span{1, 0};
    float a = (low - startTexel) / (endTexel - startTexel);
    float b = (high - startTexel) / (endTexel - startTexel);
    if (a > b)
        std::swap(a, b);
    return {std::max(a, 0.0f), std::min(b, 1.0f)};
}

// The whole window pixels within the spans of the quad's sides.
RectT<int> WindowPixels(AxisQuad const& quad, Span across, Span down, WindowPlacement const& placement)
{
    if (across.Empty() || down.Empty())
        return {};
    float const scale = placement.pixelsPerUnit;
    auto const at = [](float start, float end, float fraction) { return start + fraction * (end - start); };
    float const left = at(quad.left, quad.right, across.from) * scale;
    float const right = at(quad.left, quad.right, across.to) * scale;
    float const top = at(quad.top, quad.bottom, down.from) * scale;
    float const bottom = at(quad.top, quad.bottom, down.to) * scale;
    // Edges a rounding error off a pixel's border take that pixel: the
    // texel margin is wider than that.
    constexpr float kSlack = 1.0f / 1024.0f;
    int const firstColumn = int(std::ceil(left - kSlack));
    int const endColumn = int(std::floor(right + kSlack));
    int const firstRow = int(std::ceil(top - kSlack));
    int const endRow = int(std::floor(bottom + kSlack));
    if (endColumn <= firstColumn || endRow <= firstRow)
        return {};
    return {firstColumn, placement.height - endRow, endColumn - firstColumn, endRow - firstRow};
}

} // namespace

RectT<int> LargestOpaqueRect(std::uint8_t const* alpha, int width, int height)
{
    RectT<int> best;
    if (!alpha || width <= 0 || height <= 0)
        return best;
    // Row by row, the opaque texels reaching down to this row in each
    // column; the largest rectangle ending at the row is found with a stack
    // of columns of rising height.
    std::vector<int> run(std::size_t(width), 0);
    std::vector<int> rising;
    rising.reserve(std::size_t(width));
    long long bestArea = 0;
    for (int row = 0; row < height; ++row) {
        std::uint8_t const* line = alpha + std::size_t(row) * std::size_t(width);
        for (int x = 0; x < width; ++x)
            run[std::size_t(x)] = line[x] == 255 ? run[std::size_t(x)] + 1 : 0;
        rising.clear();
        for (int x = 0; x <= width; ++x) {
            int const reach = x < width ? run[std::size_t(x)] : 0;
            while (!rising.empty() && run[std::size_t(rising.back())] >= reach) {
                int const tall = run[std::size_t(rising.back())];
                rising.pop_back();
                int const start = rising.empty() ? 0 : rising.back() + 1;
                long long const area = static_cast<long long>(tall) * (x - start);
                if (area > bestArea) {
                    bestArea = area;
                    best = RectT<int>(start, row - tall + 1, x - start, tall);
                }
            }
            rising.push_back(x);
        }
    }
    return best;
}

RectT<int> PixelsOfQuad(BatcherVertex const (&quad)[4], WindowPlacement const& placement)
{
    AxisQuad axis;
    if (!AsAxisQuad(quad, axis))
        return {};
    return WindowPixels(axis, Span{}, Span{}, placement);
}

RectT<int> OpaquePixelsOfQuad(BatcherVertex const (&quad)[4], WindowPlacement const& placement,
                              RectT<int> const& opaque, int textureWidth, int textureHeight)
{
    AxisQuad axis;
    if (!AsAxisQuad(quad, axis) || opaque.width <= 0 || opaque.height <= 0)
        return {};
    // A texel away from the opaque rectangle's edges, a bilinear sample
    // reads only texels inside it.
    float const w = float(textureWidth);
    float const h = float(textureHeight);
    Span const across = TexelSpan(axis.uLeft * w, axis.uRight * w, float(opaque.x + 1),
                                  float(opaque.x + opaque.width - 1));
    Span const down = TexelSpan(axis.vTop * h, axis.vBottom * h, float(opaque.y + 1),
                                float(opaque.y + opaque.height - 1));
    return WindowPixels(axis, across, down, placement);
}

void LeaveUnshaded(CoverRects const& covered)
{
    if (covered.empty())
        return;
    glDepthMask(GL_TRUE);
    glClearDepth(0.0);
    for (RectT<int> const& rect : covered) {
        glScissor(rect.x, rect.y, rect.width, rect.height);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glClearDepth(1.0);
}

CoverRects OutsideCover(RectT<int> const& area, CoverRects const& covered)
{
    CoverRects inside;
    std::vector<int> edges = {area.y, area.y + area.height};
    for (RectT<int> const& rect : covered) {
        RectT<int> const part = rect.Intersect(area);
        if (part.width <= 0 || part.height <= 0)
            continue;
        inside.push_back(part);
        edges.push_back(part.y);
        edges.push_back(part.y + part.height);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    CoverRects outside;
    std::vector<std::pair<int, int>> spans;
    // Between two neighbouring edges every covered rectangle spans the band
    // whole or misses it.
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        int const bottom = edges[band];
        int const height = edges[band + 1] - bottom;
        spans.clear();
        for (RectT<int> const& rect : inside)
            if (rect.y <= bottom && rect.y + rect.height >= bottom + height)
                spans.emplace_back(rect.x, rect.x + rect.width);
        std::sort(spans.begin(), spans.end());
        int x = area.x;
        for (std::pair<int, int> const& span : spans) {
            if (span.first > x)
                outside.emplace_back(x, bottom, span.first - x, height);
            x = std::max(x, span.second);
        }
        if (x < area.x + area.width)
            outside.emplace_back(x, bottom, area.x + area.width - x, height);
    }
    return outside;
}

} // namespace Norv
