// The tiles of the window the particles' quads cover, found from their
// corners as their drawing places them: the same tiles their drawing fed
// back into OpenGL marks, at a fraction of the renderer's cost for it.
#pragma once

#include "contrib/pvr/PVRTMat4.h"
#include "qrvl/original/phone/world/RepaintTiles.h"
#include "qrvl/port/Particles.h"

// Marks the tiles each of the particles' quads touches as drawn with
// `cameraToWorld` (the inverse of the view matrix), `clipFromWorld` (the
// projection times the view) and `viewport` as OpenGL gives it.
void MarkParticleTiles(Particles const& particles, PVRTMat4 const& cameraToWorld, PVRTMat4 const& clipFromWorld,
                       int const* viewport, RepaintTiles& tiles);
