// The tiles of the window what moves about covers, found from the corners
// of its shapes as their drawing places them: the world's particles from
// their quads, the nodes of animated props from the boxes round their
// meshes. Drawn fed back into OpenGL, they would mark the same tiles (the
// particles) or fewer (a mesh inside its box), at many times the cost.
#pragma once

#include "contrib/pvr/PVRTMat4.h"
#include "qrvl/original/phone/world/RepaintTiles.h"
#include "qrvl/original/phone/world/ViewCulling.h"
#include "qrvl/port/Particles.h"

// Marks the tiles each of the particles' quads touches as drawn with
// `cameraToWorld` (the inverse of the view matrix), `clipFromWorld` (the
// projection times the view) and `viewport` as OpenGL gives it.
void MarkParticleTiles(Particles const& particles, PVRTMat4 const& cameraToWorld, PVRTMat4 const& clipFromWorld,
                       int const* viewport, RepaintTiles& tiles);

// Marks the tiles the faces of `box` touch, a known box in the space that
// `clipFromMesh` (projection, camera and placement) maps into the view of
// `viewport`: every tile a mesh inside it can draw into.
void MarkBoxTiles(ViewCulling::Box const& box, PVRTMat4 const& clipFromMesh, int const* viewport, RepaintTiles& tiles);
