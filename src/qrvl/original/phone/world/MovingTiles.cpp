#include "qrvl/original/phone/world/MovingTiles.h"

#include "contrib/pvr/PVRTVec4.h"

#include <algorithm>

namespace {

// A quad cut by the six planes of the view keeps at most one corner more
// for each.
constexpr int kMostClippedCorners = 4 + 6;

// How far inside one of the view's planes a point in clip space lies:
// w plus or minus x, y or z (OpenGL's -w <= x, y, z <= w).
float Inside(PVRTVec4 const& point, int plane)
{
    float const* coordinates = &point.x;
    float const along = coordinates[plane / 2];
    return plane % 2 == 0 ? point.w + along : point.w - along;
}

// Cuts the polygon of `count` corners by each plane of the view in turn,
// as OpenGL clips it before it reaches the window; the corners left.
int ClipToView(PVRTVec4 corners[kMostClippedCorners], int count)
{
    PVRTVec4 cut[kMostClippedCorners];
    for (int plane = 0; plane < 6 && count > 0; ++plane) {
        // Most quads lie wholly on one side of most planes: nothing to cut.
        int inside = 0;
        for (int c = 0; c < count; ++c)
            inside += Inside(corners[c], plane) >= 0.0f;
        if (inside == count)
            continue;
        if (inside == 0)
            return 0;
        int kept = 0;
        for (int c = 0; c < count; ++c) {
            PVRTVec4 const& from = corners[c];
            PVRTVec4 const& to = corners[(c + 1) % count];
            float const fromInside = Inside(from, plane);
            float const toInside = Inside(to, plane);
            if (fromInside >= 0.0f)
                cut[kept++] = from;
            if ((fromInside >= 0.0f) != (toInside >= 0.0f))
                cut[kept++] = from + (to - from) * (fromInside / (fromInside - toInside));
        }
        std::copy(cut, cut + kept, corners);
        count = kept;
    }
    return count;
}

// Marks the tiles of the polygon of `count` corners in clip space, cut to
// the view as OpenGL cuts it.
void MarkClippedPolygon(PVRTVec4 corners[kMostClippedCorners], int count, int const* viewport, RepaintTiles& tiles)
{
    count = ClipToView(corners, count);
    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
    for (int c = 0; c < count; ++c) {
        // Within the view, every corner lies in front of the camera.
        float const x = float(viewport[0]) + (corners[c].x / corners[c].w + 1.0f) * 0.5f * float(viewport[2]);
        float const y = float(viewport[1]) + (corners[c].y / corners[c].w + 1.0f) * 0.5f * float(viewport[3]);
        left = c == 0 ? x : std::min(left, x);
        right = c == 0 ? x : std::max(right, x);
        bottom = c == 0 ? y : std::min(bottom, y);
        top = c == 0 ? y : std::max(top, y);
    }
    if (count > 0)
        tiles.MarkBox(left, bottom, right, top);
}

} // namespace

void MarkParticleTiles(Particles const& particles, PVRTMat4 const& cameraToWorld, PVRTMat4 const& clipFromWorld,
                       int const* viewport, RepaintTiles& tiles)
{
    Particles::Facing const facing = Particles::FacingCamera(cameraToWorld);
    int const textures = int(particles.GetTextureCount());
    for (Particles::Particle const& particle : particles.GetParticles()) {
        // Drawn only with one of its emitter's textures.
        if (particle.texture < 0 || particle.texture >= textures)
            continue;
        PVRTVec3 corners[4];
        Particles::QuadCorners(particle, facing, corners);
        PVRTVec4 clip[kMostClippedCorners];
        for (int c = 0; c < 4; ++c)
            clip[c] = clipFromWorld * PVRTVec4(corners[c], 1.0f);
        MarkClippedPolygon(clip, 4, viewport, tiles);
    }
}

void MarkBoxTiles(ViewCulling::Box const& box, PVRTMat4 const& clipFromMesh, int const* viewport, RepaintTiles& tiles)
{
    // Corner i takes the high x when bit 0 is set, y bit 1, z bit 2.
    PVRTVec4 corners[8];
    for (int c = 0; c < 8; ++c)
        corners[c] = clipFromMesh
            * PVRTVec4((c & 1) ? box.high.x : box.low.x, (c & 2) ? box.high.y : box.low.y,
                       (c & 4) ? box.high.z : box.low.z, 1.0f);
    // Each face cut to the view on its own: a box reaching behind the eye
    // still marks only what lies in front of it.
    static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (auto const& face : kFaces) {
        PVRTVec4 polygon[kMostClippedCorners];
        for (int c = 0; c < 4; ++c)
            polygon[c] = corners[face[c]];
        MarkClippedPolygon(polygon, 4, viewport, tiles);
    }
}
