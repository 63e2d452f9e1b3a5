// Finding the board's labels in their mesh and turning each to read well.
#include "qrvl/original/phone/world/LabelFacing.h"

#include "norv/graphics/OpenGL.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace {

// The screen direction text reads along, tilted a little from the
// horizontal so that text running straight up the screen still reads
// (bottom to top, as a map's upright names do) and text running straight
// down is turned.
constexpr float kReadingX = 0.9848f; // cos 10 degrees
constexpr float kReadingY = 0.1736f; // sin 10 degrees

struct ScreenVector {
    float x, y;
};

// Where the projected centre moves on the screen as the point moves along
// `axis` (both in clip space), up to a positive factor (w squared).
ScreenVector OnScreen(PVRTVec4 const& axis, PVRTVec4 const& centre)
{
    return {axis.x * centre.w - centre.x * axis.w, axis.y * centre.w - centre.y * axis.w};
}

unsigned Root(std::vector<unsigned>& parent, unsigned v)
{
    while (parent[v] != v)
        v = parent[v] = parent[parent[v]];
    return v;
}

} // namespace

LabelFacing::LabelFacing(SPODMesh const& mesh, GLuint vertexBuffer, GLuint indexBuffer)
{
    CPODData const& positions = mesh.sVertex;
    if (!vertexBuffer || !indexBuffer || mesh.nNumStrips || mesh.nNumUVW == 0 || !mesh.psUVW
        || mesh.sFaces.eType != EPODDataUnsignedShort || positions.eType != EPODDataFloat || positions.n < 3
        || mesh.psUVW[0].eType != EPODDataFloat || mesh.psUVW[0].n < 2)
        return;
    unsigned const count = mesh.nNumVertex;
    stride = mesh.sVertex.nStride;
    uvOffset = mesh.psUVW[0].Offset();
    if (mesh.psUVW[0].nStride != stride || uvOffset + 2 * sizeof(float) > stride
        || positions.Offset() + 3 * sizeof(float) > stride)
        return;
    vertices.resize(std::size_t(stride) * count);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices.size()), vertices.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    auto position = [&](unsigned v) {
        float xyz[3];
        std::memcpy(xyz, &vertices[std::size_t(v) * stride + positions.Offset()], sizeof xyz);
        return PVRTVec3(xyz[0], xyz[1], xyz[2]);
    };
    auto uv = [&](unsigned v, int i) {
        float value;
        std::memcpy(&value, &vertices[std::size_t(v) * stride + uvOffset + std::size_t(i) * sizeof(float)],
                    sizeof value);
        return value;
    };

    // The triangles' vertices joined into their pieces.
    std::vector<uint16_t> indices(std::size_t(mesh.nNumFaces) * 3);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    if (std::any_of(indices.begin(), indices.end(), [&](uint16_t i) { return i >= count; }))
        return;
    std::vector<unsigned> parent(count);
    std::iota(parent.begin(), parent.end(), 0u);
    for (std::size_t f = 0; f < indices.size(); f += 3)
        for (int k = 1; k < 3; ++k)
            parent[Root(parent, indices[f + std::size_t(k)])] = Root(parent, indices[f]);

    // One label for each piece with a triangle whose coordinates span an
    // area: its axes come from that triangle.
    std::vector<int> labelOf(count, -1);
    for (std::size_t f = 0; f < indices.size(); f += 3) {
        unsigned const root = Root(parent, indices[f]);
        if (labelOf[root] >= 0)
            continue;
        unsigned const a = indices[f], b = indices[f + 1], c = indices[f + 2];
        PVRTVec3 const e1 = position(b) - position(a), e2 = position(c) - position(a);
        float const du1 = uv(b, 0) - uv(a, 0), dv1 = uv(b, 1) - uv(a, 1);
        float const du2 = uv(c, 0) - uv(a, 0), dv2 = uv(c, 1) - uv(a, 1);
        float const area = du1 * dv2 - du2 * dv1;
        if (std::fabs(area) < 1e-12f)
            continue;
        Label label;
        label.right = (e1 * dv2 - e2 * dv1) / area;
        label.up = -((e2 * du1 - e1 * du2) / area);
        labelOf[root] = int(labels.size());
        labels.push_back(label);
    }
    for (std::size_t index = 0; index < labels.size(); ++index) {
        Label& label = labels[index];
        label.begin = members.size();
        PVRTVec3 sum;
        for (unsigned v = 0; v < count; ++v) {
            if (labelOf[Root(parent, v)] != int(index))
                continue;
            float const u = uv(v, 0), w = uv(v, 1);
            bool const first = members.size() == label.begin;
            label.uMin = first ? u : std::min(label.uMin, u), label.uMax = first ? u : std::max(label.uMax, u);
            label.vMin = first ? w : std::min(label.vMin, w), label.vMax = first ? w : std::max(label.vMax, w);
            sum += position(v);
            members.push_back(v);
            ownUv.insert(ownUv.end(), {u, w});
        }
        label.end = members.size();
        label.centre = sum / float(label.end - label.begin);
    }
}

void LabelFacing::Face(PVRTMat4 const& clipFromMesh, GLuint vertexBuffer)
{
    bool changed = false;
    for (Label& label : labels) {
        PVRTVec4 const centre = clipFromMesh * PVRTVec4(label.centre, 1.0f);
        // Behind the camera it is not seen: it keeps its turn.
        if (centre.w <= 0.0f)
            continue;
        ScreenVector const right = OnScreen(clipFromMesh * PVRTVec4(label.right, 0.0f), centre);
        ScreenVector const up = OnScreen(clipFromMesh * PVRTVec4(label.up, 0.0f), centre);
        // Seen from its back the text is mirrored; turned about its up
        // axis, it runs the other way.
        bool const fromBehind = right.x * up.y - right.y * up.x < 0.0f;
        float const runs = (right.x * kReadingX + right.y * kReadingY) * (fromBehind ? -1.0f : 1.0f);
        bool const upsideDown = runs < 0.0f;
        bool const reverseU = fromBehind != upsideDown;
        if (reverseU == label.reverseU && upsideDown == label.reverseV)
            continue;
        label.reverseU = reverseU;
        label.reverseV = upsideDown;
        Rewrite(label);
        changed = true;
    }
    if (changed)
        Upload(vertexBuffer);
}

void LabelFacing::Restore(GLuint vertexBuffer)
{
    if (!turned)
        return;
    for (Label& label : labels) {
        label.reverseU = label.reverseV = false;
        Rewrite(label);
    }
    Upload(vertexBuffer);
}

void LabelFacing::Rewrite(Label const& label)
{
    for (std::size_t m = label.begin; m < label.end; ++m) {
        float const u = ownUv[2 * m], v = ownUv[2 * m + 1];
        float const drawn[2] = {label.reverseU ? label.uMin + label.uMax - u : u,
                                label.reverseV ? label.vMin + label.vMax - v : v};
        std::memcpy(&vertices[std::size_t(members[m]) * stride + uvOffset], drawn, sizeof drawn);
    }
}

void LabelFacing::Upload(GLuint vertexBuffer)
{
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices.size()), vertices.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    turned = std::any_of(labels.begin(), labels.end(), [](Label const& l) { return l.reverseU || l.reverseV; });
}
