// The board's land as one unbroken sheet over a rectangle, and the window
// pixels a frame's land paints for certain: there the sky's colour need not
// be put down first, which on a software renderer costs a pass over every
// pixel it reaches.
//
// A pixel is certain when the ray through its centre meets the plane of
// the land's highest point and the plane of its lowest both over the
// rectangle, beyond the near plane and short of the far one: between those
// two points the ray passes from above the sheet to below it, so it meets
// the sheet there, seen from above, and the land's opaque triangles cover
// the pixel. Nothing that blends is drawn before the land.
#pragma once

#include "contrib/pvr/PVRTMat4.h"
#include "contrib/pvr/PVRTModelPOD.h"
#include "contrib/pvr/PVRTVec3.h"
#include "norv/graphics/OpaqueCover.h"

#include <array>
#include <optional>
#include <vector>

class LandSheet {
public:
    using Triangle = std::array<PVRTVec3, 3>;

    // The sheet the triangles make, when they tile a rectangle seen from
    // above exactly once: each faces up, each inner edge is shared by two
    // of them at the very same corners, and the outer edges lie on the
    // rectangle's border. Empty for anything else (a gap, an overlap, a
    // fold, a triangle facing down, a number that is not one).
    static std::optional<LandSheet> FromTriangles(std::vector<Triangle> const& triangles);
    // The sheet of a board model's land nodes, placed in the world, read
    // before its geometry goes to the renderer's buffers; empty as above,
    // or when the model has no land or its land cannot be read.
    static std::optional<LandSheet> FromModel(CPVRTModelPOD const& pod);
    // Whether the node is one of the land's tiles: "land" and a number,
    // as the board tool names them.
    static bool IsLand(SPODNode const& node);

    // Window pixels (rows from the bottom, as glScissor takes them) of the
    // viewport (x, y, width, height) whose ray from `eye` through
    // `clipFromWorld` meets the sheet for certain, in bands of rows, a
    // pixel's margin left all round. Empty unless the eye is above the
    // sheet's highest point.
    Norv::CoverRects PaintedRects(PVRTMat4 const& clipFromWorld, PVRTVec3 const& eye, int const* viewport) const;

private:
    float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
    float lowest = 0.0f, highest = 0.0f;
};
