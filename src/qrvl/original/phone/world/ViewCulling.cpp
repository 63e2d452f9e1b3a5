// Bounding spheres of meshes and the test against the view's planes.
#include "qrvl/original/phone/world/ViewCulling.h"

#include "norv/graphics/OpenGL.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace ViewCulling {

namespace {

RepaintTiles const* s_repainted = nullptr;
int const* s_viewport = nullptr;
Norv::RectT<int> s_box;

// Whether the sphere's picture may reach a repainted tile: the box of the
// window pixels its bounding cube covers, unless a corner of the cube lies
// at or behind the eye, where the box is unknown.
bool ReachesRepaint(PVRTMat4 const& clipFromMesh, Sphere const& sphere)
{
    float const* f = clipFromMesh.f;
    float left = 0, right = 0, bottom = 0, top = 0;
    for (int corner = 0; corner < 8; ++corner) {
        float const x = sphere.centre.x + ((corner & 1) ? sphere.radius : -sphere.radius);
        float const y = sphere.centre.y + ((corner & 2) ? sphere.radius : -sphere.radius);
        float const z = sphere.centre.z + ((corner & 4) ? sphere.radius : -sphere.radius);
        float const w = f[3] * x + f[7] * y + f[11] * z + f[15];
        if (!(w > 1e-3f))
            return true;
        float const windowX = float(s_viewport[0]) + ((f[0] * x + f[4] * y + f[8] * z + f[12]) / w + 1.0f) * 0.5f * float(s_viewport[2]);
        float const windowY = float(s_viewport[1]) + ((f[1] * x + f[5] * y + f[9] * z + f[13]) / w + 1.0f) * 0.5f * float(s_viewport[3]);
        left = corner ? std::min(left, windowX) : windowX;
        right = corner ? std::max(right, windowX) : windowX;
        bottom = corner ? std::min(bottom, windowY) : windowY;
        top = corner ? std::max(top, windowY) : windowY;
    }
    // Only the part inside the scissor's box can be drawn.
    left = std::max(left, float(s_box.x));
    bottom = std::max(bottom, float(s_box.y));
    right = std::min(right, float(s_box.x + s_box.width));
    top = std::min(top, float(s_box.y + s_box.height));
    return s_repainted->Touches(left, bottom, right, top);
}

} // namespace

RepaintRegion::RepaintRegion(RepaintTiles const& tiles, int const* viewport, Norv::RectT<int> const& box)
{
    s_repainted = &tiles;
    s_viewport = viewport;
    s_box = box;
}

RepaintRegion::~RepaintRegion()
{
    s_repainted = nullptr;
    s_viewport = nullptr;
}

Sphere Around(SPODMesh const& mesh)
{
    Sphere sphere;
    CPODData const& positions = mesh.sVertex;
    if (!mesh.pInterleaved || mesh.nNumVertex == 0 || positions.eType != EPODDataFloat || positions.n < 3 ||
        positions.nStride < 3 * sizeof(float))
        return sphere;
    auto position = [&](unsigned int i) {
        float xyz[3];
        std::memcpy(xyz, mesh.pInterleaved + positions.Offset() + std::size_t(i) * positions.nStride, sizeof xyz);
        return PVRTVec3(xyz[0], xyz[1], xyz[2]);
    };
    PVRTVec3 low = position(0);
    PVRTVec3 high = low;
    for (unsigned int i = 1; i < mesh.nNumVertex; ++i) {
        PVRTVec3 const p = position(i);
        low = PVRTVec3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = PVRTVec3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    sphere.centre = PVRTVec3((low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);
    float farthest = 0.0f;
    for (unsigned int i = 0; i < mesh.nNumVertex; ++i) {
        PVRTVec3 const p = position(i);
        float const dx = p.x - sphere.centre.x;
        float const dy = p.y - sphere.centre.y;
        float const dz = p.z - sphere.centre.z;
        farthest = std::max(farthest, dx * dx + dy * dy + dz * dz);
    }
    sphere.radius = std::sqrt(farthest);
    return sphere;
}

bool OutsideView(PVRTMat4 const& clipFromMesh, Sphere const& sphere)
{
    if (sphere.radius < 0.0f)
        return false;
    // Row i of the matrix (stored column by column); each plane is the w
    // row plus or minus one of the others, in the mesh's own space.
    auto row = [&](int i) {
        float const* f = clipFromMesh.f;
        return std::array<float, 4> {f[i], f[4 + i], f[8 + i], f[12 + i]};
    };
    std::array<float, 4> const w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        std::array<float, 4> const r = row(axis);
        for (float side : {1.0f, -1.0f}) {
            float const a = w[0] + side * r[0];
            float const b = w[1] + side * r[1];
            float const c = w[2] + side * r[2];
            float const d = w[3] + side * r[3];
            float const length = std::sqrt(a * a + b * b + c * c);
            if (length > 0.0f &&
                a * sphere.centre.x + b * sphere.centre.y + c * sphere.centre.z + d < -sphere.radius * length)
                return true;
        }
    }
    return s_repainted && !ReachesRepaint(clipFromMesh, sphere);
}

PVRTMat4 CurrentClipFromModel()
{
    PVRTMat4 projection;
    PVRTMat4 modelView;
    glGetFloatv(GL_PROJECTION_MATRIX, projection.f);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView.f);
    return projection * modelView;
}

} // namespace ViewCulling
