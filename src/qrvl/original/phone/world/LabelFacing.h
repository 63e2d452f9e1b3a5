// The board's printed labels kept readable from wherever the camera looks:
// a label seen upside down or from its back is drawn turned half round in
// its own place, by reversing its texture coordinates.
#pragma once

#include "contrib/pvr/PVRTMat4.h"
#include "contrib/pvr/PVRTModelPOD.h"
#include "contrib/pvr/PVRTVec3.h"
#include "norv/graphics/OpenGL.h"

#include <cstddef>
#include <vector>

class LabelFacing {
public:
    LabelFacing() = default;
    // Each connected piece of the mesh's triangles is one label, its text
    // running where its first coordinate grows and its top where the second
    // shrinks. The mesh's vertices and indices are read from its buffers,
    // the scene keeping only their layout. A mesh without indexed
    // triangles and float coordinates has no labels.
    LabelFacing(SPODMesh const& mesh, GLuint vertexBuffer, GLuint indexBuffer);

    // Turns each label to read left to right and upright as `clipFromMesh`
    // (projection, camera and placement) shows it, rewriting
    // `vertexBuffer`, the mesh's interleaved vertices, when one turns.
    void Face(PVRTMat4 const& clipFromMesh, GLuint vertexBuffer);
    // Puts the mesh's own coordinates back into `vertexBuffer`.
    void Restore(GLuint vertexBuffer);

private:
    struct Label {
        PVRTVec3 centre;
        // The text's direction and its up, in the mesh's space.
        PVRTVec3 right;
        PVRTVec3 up;
        float uMin = 0.0f, uMax = 0.0f, vMin = 0.0f, vMax = 0.0f;
        // Its vertices: members[begin, end).
        std::size_t begin = 0, end = 0;
        // Turned about its up axis (first coordinate reversed) and about
        // its normal as well (both reversed, or only the second after
        // the first turn).
        bool reverseU = false;
        bool reverseV = false;
    };

    void Rewrite(Label const& label);
    void Upload(GLuint vertexBuffer);

    std::vector<Label> labels;
    std::vector<unsigned> members;
    // The mesh's interleaved vertices as drawn now, and its own coordinates
    // of each label vertex, two a vertex in `members` order.
    std::vector<unsigned char> vertices;
    std::vector<float> ownUv;
    std::size_t uvOffset = 0, stride = 0;
    bool turned = false;
};
