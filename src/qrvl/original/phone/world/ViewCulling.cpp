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

// Whether the positions of `mesh` are floats the box and sphere can read.
bool PositionsReadable(SPODMesh const& mesh)
{
    CPODData const& positions = mesh.sVertex;
    return mesh.pInterleaved && mesh.nNumVertex > 0 && positions.eType == EPODDataFloat && positions.n >= 3 &&
        positions.nStride >= 3 * sizeof(float);
}

PVRTVec3 Position(SPODMesh const& mesh, unsigned int i)
{
    float xyz[3];
    std::memcpy(xyz, mesh.pInterleaved + mesh.sVertex.Offset() + std::size_t(i) * mesh.sVertex.nStride, sizeof xyz);
    return PVRTVec3(xyz[0], xyz[1], xyz[2]);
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

Box BoxAround(SPODMesh const& mesh)
{
    Box box;
    if (!PositionsReadable(mesh))
        return box;
    box.low = box.high = Position(mesh, 0);
    for (unsigned int i = 1; i < mesh.nNumVertex; ++i) {
        PVRTVec3 const p = Position(mesh, i);
        box.low = PVRTVec3(std::min(box.low.x, p.x), std::min(box.low.y, p.y), std::min(box.low.z, p.z));
        box.high = PVRTVec3(std::max(box.high.x, p.x), std::max(box.high.y, p.y), std::max(box.high.z, p.z));
    }
    box.known = true;
    return box;
}

Sphere Around(SPODMesh const& mesh)
{
    Sphere sphere;
    Box const box = BoxAround(mesh);
    if (!box.known)
        return sphere;
    sphere.centre = (box.low + box.high) * 0.5f;
    float farthest = 0.0f;
    for (unsigned int i = 0; i < mesh.nNumVertex; ++i) {
        PVRTVec3 const d = Position(mesh, i) - sphere.centre;
        farthest = std::max(farthest, d.x * d.x + d.y * d.y + d.z * d.z);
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
