// The sheet checked edge by edge as the board loads, and its certain pixels
// found band by band from two convex shapes: the rectangle at the highest
// and at the lowest height, each cut to the depths drawn and projected.
#include "qrvl/original/phone/world/LandSheet.h"

#include "contrib/pvr/PVRTVec4.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Rows of window pixels judged together: fewer bands, fewer rectangles.
constexpr int kBandRows = 8;
// How far short of the far plane a certain point must lie: nearer than
// this, its depth is written as less than the cleared farthest depth.
constexpr float kFarMargin = 1e-3f;
// The sheet's area may differ from its rectangle's by no more than this
// part of it, the floats' rounding.
constexpr double kAreaTolerance = 1e-4;

struct WindowPoint {
    float x, y;
};

using Shape = std::vector<PVRTVec4>;

// The part of `shape` where `distance` (a linear function of a point) is
// not negative.
template <typename Distance>
Shape Cut(Shape const& shape, Distance distance)
{
    Shape kept;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        PVRTVec4 const& from = shape[i];
        PVRTVec4 const& to = shape[(i + 1) % shape.size()];
        float const a = distance(from);
        float const b = distance(to);
        if (a >= 0.0f)
            kept.push_back(from);
        if ((a >= 0.0f) != (b >= 0.0f)) {
            float const t = a / (a - b);
            kept.push_back(from + (to - from) * t);
        }
    }
    return kept;
}

// Where the pixel centres on the window row at height `y` cross a convex
// shape: false when the row misses it.
bool Across(std::vector<WindowPoint> const& shape, float y, float& left, float& right)
{
    bool met = false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        WindowPoint const& p = shape[i];
        WindowPoint const& q = shape[(i + 1) % shape.size()];
        if ((p.y > y && q.y > y) || (p.y < y && q.y < y))
            continue;
        float xs[2] = {p.x, q.x};
        int count = 2;
        if (p.y != q.y) {
            xs[0] = p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
            count = 1;
        }
        for (int k = 0; k < count; ++k) {
            left = met ? std::min(left, xs[k]) : xs[k];
            right = met ? std::max(right, xs[k]) : xs[k];
            met = true;
        }
    }
    return met;
}

// A corner's exact position, -0 and 0 alike, and where it stands in the
// list of corners.
struct Corner {
    std::array<std::uint32_t, 3> key;
    std::uint32_t at;
    bool operator<(Corner const& other) const { return key < other.key; }
};

Corner CornerOf(PVRTVec3 const& p, std::size_t at)
{
    Corner corner;
    float const xyz[3] = {p.x + 0.0f, p.y + 0.0f, p.z + 0.0f};
    std::memcpy(corner.key.data(), xyz, sizeof xyz);
    corner.at = std::uint32_t(at);
    return corner;
}

} // namespace

std::optional<LandSheet> LandSheet::FromTriangles(std::vector<Triangle> const& triangles)
{
    if (triangles.empty())
        return std::nullopt;
    LandSheet sheet;
    PVRTVec3 const& first = triangles.front()[0];
    sheet.minX = sheet.maxX = first.x;
    sheet.minZ = sheet.maxZ = first.z;
    sheet.lowest = sheet.highest = first.y;
    // Sorted vectors rather than hashed nodes: a few large blocks, given
    // back whole once the board has loaded.
    std::vector<Corner> corners;
    corners.reserve(triangles.size() * 3);
    double area = 0.0;
    for (Triangle const& triangle : triangles) {
        for (PVRTVec3 const& p : triangle) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                return std::nullopt;
            sheet.minX = std::min(sheet.minX, p.x);
            sheet.maxX = std::max(sheet.maxX, p.x);
            sheet.minZ = std::min(sheet.minZ, p.z);
            sheet.maxZ = std::max(sheet.maxZ, p.z);
            sheet.lowest = std::min(sheet.lowest, p.y);
            sheet.highest = std::max(sheet.highest, p.y);
            corners.push_back(CornerOf(p, corners.size()));
        }
        // Facing up: counter-clockwise seen from above.
        PVRTVec3 const e1 = triangle[1] - triangle[0];
        PVRTVec3 const e2 = triangle[2] - triangle[0];
        double const up = double(e1.z) * double(e2.x) - double(e1.x) * double(e2.z);
        if (!(up > 0.0))
            return std::nullopt;
        area += up / 2.0;
    }
    double const rectangle = (double(sheet.maxX) - sheet.minX) * (double(sheet.maxZ) - sheet.minZ);
    if (!(rectangle > 0.0) || std::fabs(area - rectangle) > rectangle * kAreaTolerance)
        return std::nullopt;

    // Corners at the very same place share one number.
    std::vector<std::uint32_t> ids(corners.size());
    std::vector<PVRTVec3> positions;
    std::sort(corners.begin(), corners.end());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (i == 0 || corners[i - 1].key < corners[i].key) {
            std::uint32_t const at = corners[i].at;
            positions.push_back(triangles[at / 3][at % 3]);
        }
        ids[corners[i].at] = std::uint32_t(positions.size() - 1);
    }
    std::vector<Corner>().swap(corners);

    // Each edge once in each direction inside; along the border, once.
    auto edgeKey = [](std::uint32_t from, std::uint32_t to) { return std::uint64_t(from) << 32 | to; };
    std::vector<std::uint64_t> edges;
    edges.reserve(ids.size());
    for (std::size_t t = 0; t < ids.size(); t += 3)
        for (std::size_t k = 0; k < 3; ++k)
            edges.push_back(edgeKey(ids[t + k], ids[t + (k + 1) % 3]));
    std::sort(edges.begin(), edges.end());
    if (std::adjacent_find(edges.begin(), edges.end()) != edges.end())
        return std::nullopt;
    auto onOneSide = [&sheet](PVRTVec3 const& a, PVRTVec3 const& b) {
        return (a.x == sheet.minX && b.x == sheet.minX) || (a.x == sheet.maxX && b.x == sheet.maxX)
            || (a.z == sheet.minZ && b.z == sheet.minZ) || (a.z == sheet.maxZ && b.z == sheet.maxZ);
    };
    for (std::uint64_t const edge : edges) {
        std::uint32_t const from = std::uint32_t(edge >> 32);
        std::uint32_t const to = std::uint32_t(edge);
        if (!std::binary_search(edges.begin(), edges.end(), edgeKey(to, from))
            && !onOneSide(positions[from], positions[to]))
            return std::nullopt;
    }
    return sheet;
}

bool LandSheet::IsLand(SPODNode const& node)
{
    char const* name = node.pszName;
    if (!name || std::strncmp(name, "land", 4) != 0 || !name[4])
        return false;
    for (char const* digit = name + 4; *digit; ++digit)
        if (*digit < '0' || *digit > '9')
            return false;
    return true;
}

std::optional<LandSheet> LandSheet::FromModel(CPVRTModelPOD const& pod)
{
    std::vector<Triangle> triangles;
    for (unsigned int n = 0; n < pod.nNumMeshNode; ++n) {
        SPODNode const& node = pod.pNode[n];
        if (!IsLand(node))
            continue;
        // Drawn as the world draws it: node i with mesh i, indexed
        // triangles of float positions.
        if (node.nIdx != int(n) || n >= pod.nNumMesh)
            return std::nullopt;
        SPODMesh const& mesh = pod.pMesh[n];
        CPODData const& positions = mesh.sVertex;
        if (!mesh.pInterleaved || mesh.nNumStrips || !mesh.sFaces.pData || mesh.sFaces.eType != EPODDataUnsignedShort
            || positions.eType != EPODDataFloat || positions.n < 3
            || positions.Offset() + 3 * sizeof(float) > positions.nStride)
            return std::nullopt;
        PVRTMat4 const placement = pod.GetWorldMatrix(node);
        std::uint16_t const* indices = reinterpret_cast<std::uint16_t const*>(mesh.sFaces.pData);
        for (unsigned int face = 0; face < mesh.nNumFaces; ++face) {
            Triangle triangle;
            for (int corner = 0; corner < 3; ++corner) {
                std::uint16_t index;
                std::memcpy(&index, indices + std::size_t(face) * 3 + std::size_t(corner), sizeof index);
                if (index >= mesh.nNumVertex)
                    return std::nullopt;
                float xyz[3];
                std::memcpy(xyz, mesh.pInterleaved + positions.Offset() + std::size_t(index) * positions.nStride,
                            sizeof xyz);
                PVRTVec4 const at = placement * PVRTVec4(xyz[0], xyz[1], xyz[2], 1.0f);
                triangle[std::size_t(corner)] = PVRTVec3(at.x, at.y, at.z);
            }
            triangles.push_back(triangle);
        }
    }
    return FromTriangles(triangles);
}

Norv::CoverRects LandSheet::PaintedRects(PVRTMat4 const& clipFromWorld, PVRTVec3 const& eye,
                                         int const* viewport) const
{
    Norv::CoverRects painted;
    if (!(eye.y > highest) || viewport[2] <= 0 || viewport[3] <= 0)
        return painted;
    std::vector<WindowPoint> shapes[2];
    float const heights[2] = {highest, lowest};
    for (int i = 0; i < 2; ++i) {
        float const h = heights[i];
        Shape shape;
        for (PVRTVec3 const& corner : {PVRTVec3(minX, h, minZ), PVRTVec3(maxX, h, minZ), PVRTVec3(maxX, h, maxZ),
                                       PVRTVec3(minX, h, maxZ)})
            shape.push_back(clipFromWorld * PVRTVec4(corner.x, corner.y, corner.z, 1.0f));
        shape = Cut(shape, [](PVRTVec4 const& p) { return p.z + p.w; });
        shape = Cut(shape, [](PVRTVec4 const& p) { return (1.0f - kFarMargin) * p.w - p.z; });
        for (PVRTVec4 const& p : shape) {
            if (!(p.w > 0.0f))
                return painted;
            shapes[i].push_back({float(viewport[0]) + (p.x / p.w + 1.0f) * 0.5f * float(viewport[2]),
                                 float(viewport[1]) + (p.y / p.w + 1.0f) * 0.5f * float(viewport[3])});
        }
        if (shapes[i].size() < 3)
            return painted;
    }
    int const top = viewport[1] + viewport[3];
    for (int bottom = viewport[1]; bottom < top; bottom += kBandRows) {
        int const rows = std::min(kBandRows, top - bottom);
        // A shape's span over a band is the narrower of its spans at the
        // band's ends; taken a row beyond each end, a pixel's margin.
        float left = -INFINITY;
        float right = INFINITY;
        bool met = true;
        for (std::vector<WindowPoint> const& shape : shapes)
            for (float y : {float(bottom) - 0.5f, float(bottom + rows) + 0.5f}) {
                float l = 0.0f;
                float r = 0.0f;
                met = met && Across(shape, y, l, r);
                left = std::max(left, l);
                right = std::min(right, r);
            }
        if (!met || !(left < right))
            continue;
        // Pixel centres a pixel inside the span, within the viewport.
        left = std::max(left, float(viewport[0]) - 1.0f);
        right = std::min(right, float(viewport[0] + viewport[2]) + 1.0f);
        int const first = std::max(viewport[0], int(std::ceil(left + 0.5f)));
        int const last = std::min(viewport[0] + viewport[2] - 1, int(std::floor(right - 1.5f)));
        if (first <= last)
            painted.emplace_back(first, bottom, last - first + 1, rows);
    }
    return painted;
}
