// A loaded model's vertex positions, read back from its vertex buffers: the
// model keeps only its meshes' layout once they are uploaded.
#pragma once

#include "contrib/pvr/PVRTVec3.h"
#include "norv/graphics/OpenGL.h"
#include "qrvl/original/phone/world/CEntImpl.h"

#include <cstring>
#include <vector>

// The positions of the model's mesh `mesh`, in its own space.
inline std::vector<PVRTVec3> MeshPositions(CEntImpl const& model, unsigned mesh)
{
    SPODMesh const& layout = model.model.pMesh[mesh];
    std::vector<unsigned char> vertices(std::size_t(layout.sVertex.nStride) * layout.nNumVertex);
    glBindBuffer(GL_ARRAY_BUFFER, model.vertexBuffers[mesh]);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices.size()), vertices.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    std::vector<PVRTVec3> positions(layout.nNumVertex);
    for (unsigned v = 0; v < layout.nNumVertex; ++v) {
        float xyz[3];
        std::memcpy(xyz, &vertices[std::size_t(v) * layout.sVertex.nStride + layout.sVertex.Offset()], sizeof xyz);
        positions[v] = PVRTVec3(xyz[0], xyz[1], xyz[2]);
    }
    return positions;
}
