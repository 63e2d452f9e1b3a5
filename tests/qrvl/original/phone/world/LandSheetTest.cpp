// The land's sheet: what counts as one, and the pixels it paints for
// certain, each checked against the ray through its centre.
#include "qrvl/original/phone/world/LandSheet.h"
#include "qrvl/original/phone/world/MatrixUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Builds rolling land from a formula and compares what a sheet claims about it with a search by
// brute force. FromTriangles either accepts the triangles or returns nothing; an accepted sheet
// then gives, for a view, the window rectangles it is certain to paint. DepthMet answers the same
// question for one point by trying each triangle. Both sides must be given the same matrix, eye
// and window size, or their answers cannot be compared.
constexpr float kLandCell = 100.0f;
// 20 cells of 100 units make a square from 0 to 2000 along x and z, with 800 triangles.
constexpr int kLandCells = 20;
// The game's view: a 30-degree field of view, near 100, far 5000.
constexpr float kViewAngle = 0.5235988f;
constexpr float kNearPlane = 100.0f;
constexpr float kFarPlane = 5000.0f;
// A whole window is 19200 pixels, and each painted one is tried against all 800 triangles, so a
// larger window costs time in proportion.
constexpr int kViewWidth = 160;
constexpr int kViewHeight = 120;

// Heights stay between -160 and 80. The highest grid corner is at x = 400, z = 0, just under 80.
float LandHeight(float x, float z)
{
    return 120.0f * std::sin(x * 0.004f) * std::cos(z * 0.003f) - 40.0f;
}

// Rolling land over kLandCells by kLandCells cells from (0, 0), two triangles a
// cell facing up, as the board tool lays its tiles.
std::vector<LandSheet::Triangle> RollingLand()
{
    std::vector<LandSheet::Triangle> triangles;
    // Neighbouring triangles get a shared corner from the same i and j, so its coordinates are
    // exactly equal. The crack case below shows that a difference of 0.5 is enough for a refusal.
    auto at = [](int i, int j) {
        float const x = float(i) * kLandCell;
        float const z = float(j) * kLandCell;
        return PVRTVec3(x, LandHeight(x, z), z);
    };
    for (int j = 0; j < kLandCells; ++j)
        for (int i = 0; i < kLandCells; ++i) {
            // Both triangles share the diagonal from (i, j) to (i + 1, j + 1), and the order of
            // their corners turns their normals towards +y.
            triangles.push_back({at(i, j), at(i, j + 1), at(i + 1, j + 1)});
            triangles.push_back({at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
    return triangles;
}

TEST(LandSheet, OnlyTrianglesTilingARectangleOnceFacingUpMakeASheet)
{
    std::optional<LandSheet> const sheet = LandSheet::FromTriangles(RollingLand());
    ASSERT_TRUE(sheet);
    // The sheet knows its highest corner: an eye a hair below it, looking
    // straight down, may be under a hill and claims nothing; high above
    // it, the view is land.
    PVRTVec3 highest(0.0f, -std::numeric_limits<float>::max(), 0.0f);
    for (LandSheet::Triangle const& triangle : RollingLand())
        for (PVRTVec3 const& p : triangle)
            highest = p.y > highest.y ? p : highest;
    PVRTMat4 const projection =
        PVRTMat4::PerspectiveFov(kViewAngle, float(kViewWidth) / kViewHeight, kNearPlane, kFarPlane, PVRTMat4::OGL, true);
    int const viewport[4] = {0, 0, kViewWidth, kViewHeight};
    // Looking straight down, +y would be parallel to the view and give no usable up direction, so
    // -z is used.
    PVRTVec3 const north(0.0f, 0.0f, -1.0f);
    for (float above : {-0.01f, 1000.0f}) {
        PVRTVec3 const eye(kLandCells * kLandCell / 2, highest.y + above, kLandCells * kLandCell / 2);
        PVRTMat4 const clipFromWorld = projection * PVRTMat4::LookAt(eye, eye - PVRTVec3(0.0f, 1.0f, 0.0f), north, true);
        // The result must be empty for the eye just below the top and not empty for the one 1000
        // units above it.
        EXPECT_EQ(sheet->PaintedRects(clipFromWorld, eye, viewport).empty(), above < 0.0f) << above;
    }

    struct Case {
        char const* name;
        void (*spoil)(std::vector<LandSheet::Triangle>&);
    };
    // Index 2 * (20 * 5 + 5) = 210 is the first triangle of cell (5, 5), well inside the land.
    // Index 1 is the second triangle of cell (0, 0), with one edge on the border z = 0. Swapping
    // two corners reverses a triangle's facing without moving it.
    Case const cases[] = {
        {"a hole inside", [](std::vector<LandSheet::Triangle>& t) { t.erase(t.begin() + 2 * (kLandCells * 5 + 5)); }},
        {"a bite out of the border", [](std::vector<LandSheet::Triangle>& t) { t.erase(t.begin() + 1); }},
        {"a triangle twice", [](std::vector<LandSheet::Triangle>& t) { t.push_back(t[42]); }},
        {"a triangle facing down", [](std::vector<LandSheet::Triangle>& t) { std::swap(t[42][1], t[42][2]); }},
        {"a crack between cells",
         [](std::vector<LandSheet::Triangle>& t) {
             // One triangle's corner moved off the corner its neighbours share.
             t[2 * (kLandCells * 5 + 5)][0].y += 0.5f;
         }},
        {"a corner that is not a number",
         [](std::vector<LandSheet::Triangle>& t) { t[7][1].y = std::numeric_limits<float>::quiet_NaN(); }},
        {"nothing", [](std::vector<LandSheet::Triangle>& t) { t.clear(); }},
    };
    for (Case const& c : cases) {
        // The land is built anew for each case, so a refusal comes from that one defect alone.
        std::vector<LandSheet::Triangle> triangles = RollingLand();
        c.spoil(triangles);
        EXPECT_FALSE(LandSheet::FromTriangles(triangles)) << c.name;
    }
}

// Where the ray from `eye` through the window point (x, y) first meets the
// triangles, as the depth OpenGL gives it (0 near, 1 far); NaN if nowhere.
float DepthMet(std::vector<LandSheet::Triangle> const& triangles, PVRTMat4 const& clipFromWorld,
               PVRTVec3 const& eye, float x, float y)
{
    PVRTMat4 const worldFromClip = Util::FullInverse(clipFromWorld);
    // Window coordinates are mapped to -1..1, so x = 0 gives -1 and x = 160 gives 1; a clip depth
    // of 1 is the far plane.
    PVRTVec4 const far = worldFromClip * PVRTVec4(2.0f * x / kViewWidth - 1.0f, 2.0f * y / kViewHeight - 1.0f, 1.0f, 1.0f);
    // The ray is not normalised: it spans from the eye to the far plane, so k = 1 below lies on
    // that plane.
    PVRTVec3 const along = PVRTVec3(far.x / far.w, far.y / far.w, far.z / far.w) - eye;
    float nearest = std::numeric_limits<float>::infinity();
    for (LandSheet::Triangle const& t : triangles) {
        // Möller and Trumbore's test.
        PVRTVec3 const e1 = t[1] - t[0];
        PVRTVec3 const e2 = t[2] - t[0];
        PVRTVec3 const p = along.cross(e2);
        float const det = e1.dot(p);
        // The ray runs parallel to the triangle, or the triangle has no area; dividing by det
        // would give meaningless values.
        if (std::fabs(det) < 1e-12f)
            continue;
        PVRTVec3 const s = eye - t[0];
        float const u = s.dot(p) / det;
        PVRTVec3 const q = s.cross(e1);
        float const v = along.dot(q) / det;
        float const k = e2.dot(q) / det;
        // u and v place the hit inside the triangle. k has no upper limit: a hit beyond the far
        // plane is kept and comes out with a depth above 1.
        if (u >= 0.0f && v >= 0.0f && u + v <= 1.0f && k > 0.0f)
            nearest = std::min(nearest, k);
    }
    if (!std::isfinite(nearest))
        return std::numeric_limits<float>::quiet_NaN();
    PVRTVec3 const met = eye + along * nearest;
    PVRTVec4 const clip = clipFromWorld * PVRTVec4(met.x, met.y, met.z, 1.0f);
    // OpenGL's clip depth of -1..1 becomes 0..1. A hit in front of the near plane gives a value
    // below 0.
    return (clip.z / clip.w + 1.0f) / 2.0f;
}

TEST(LandSheet, EveryPixelItPaintsForCertainMeetsTheLandBetweenTheNearAndFarPlanes)
{
    std::vector<LandSheet::Triangle> const triangles = RollingLand();
    std::optional<LandSheet> const sheet = LandSheet::FromTriangles(triangles);
    ASSERT_TRUE(sheet);
    PVRTMat4 const projection =
        PVRTMat4::PerspectiveFov(kViewAngle, float(kViewWidth) / kViewHeight, kNearPlane, kFarPlane, PVRTMat4::OGL, true);
    PVRTVec3 const middle(kLandCells * kLandCell / 2, 0.0f, kLandCells * kLandCell / 2);
    PVRTVec3 const up(0.0f, 1.0f, 0.0f);
    PVRTVec3 const north(0.0f, 0.0f, -1.0f);
    struct Shot {
        char const* name;
        PVRTVec3 eye;
        PVRTVec3 at;
        PVRTVec3 up;
        // The least share of the window painted for certain.
        float leastShare;
    };
    // The share keeps a sheet that claims nothing from passing: 0.15 asks for at least 2880 of the
    // 19200 pixels. The last two shots expect no claim at all: one eye is 9000 units from the land
    // with the far plane at 5000, the other at height 60, below the top near 80.
    Shot const shots[] = {
        {"high, looking down", middle + PVRTVec3(0.0f, 2500.0f, 600.0f), middle, north, 0.9f},
        {"towards the horizon: sky beyond the far edge", PVRTVec3(1000.0f, 400.0f, 2300.0f),
         PVRTVec3(1000.0f, 200.0f, 0.0f), up, 0.15f},
        {"low, the near plane cutting the land", PVRTVec3(393.0f, 250.0f, 300.0f), PVRTVec3(393.0f, 0.0f, 100.0f),
         north, 0.3f},
        {"past the far plane", PVRTVec3(-9000.0f, 900.0f, 1000.0f), middle, up, 0.0f},
        {"from below the highest point", PVRTVec3(1000.0f, 60.0f, 2600.0f), middle, up, 0.0f},
    };
    int const viewport[4] = {0, 0, kViewWidth, kViewHeight};
    for (Shot const& shot : shots) {
        PVRTMat4 const clipFromWorld = projection * PVRTMat4::LookAt(shot.eye, shot.at, shot.up, true);
        Norv::CoverRects const painted = sheet->PaintedRects(clipFromWorld, shot.eye, viewport);
        int pixels = 0;
        int missed = 0;
        for (Norv::RectT<int> const& rect : painted)
            for (int y = rect.y; y < rect.y + rect.height; ++y)
                for (int x = rect.x; x < rect.x + rect.width; ++x) {
                    ++pixels;
                    // The half added to x and y aims the ray at the pixel's centre.
                    float const depth = DepthMet(triangles, clipFromWorld, shot.eye, float(x) + 0.5f, float(y) + 0.5f);
                    // NaN, the answer for no land at all, fails both comparisons and so counts as
                    // missed, like a depth outside the two planes.
                    missed += depth >= 0.0f && depth < 1.0f ? 0 : 1;
                }
        EXPECT_EQ(missed, 0) << shot.name;
        EXPECT_GE(pixels, int(shot.leastShare * kViewWidth * kViewHeight)) << shot.name;
        if (shot.leastShare == 0.0f) {
            EXPECT_TRUE(painted.empty()) << shot.name;
        }
    }
}

} // namespace
