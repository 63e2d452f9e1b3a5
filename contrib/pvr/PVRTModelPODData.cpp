// Facts about vertex data: element sizes, components, strides, index
// counts, key array sizes, the byte order of interleaved data and its
// release once copied elsewhere.
#include "contrib/pvr/PVRTModelPOD.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

// Frees pData as malloc'd memory, so it must not be used on a stream whose pData is an offset into
// an interleaved block.
void CPODData::Reset()
{
    eType = EPODDataFloat;
    n = 0;
    nStride = 0;
    free(pData);
    pData = nullptr;
}

// Gives the bytes of one element, where a packed type such as RGBA is a single element of 4 bytes.
// The result 0 marks an unknown type, which callers have to handle before dividing by it.
unsigned int PVRTModelPODDataTypeSize(EPVRTDataType type)
{
    switch (type) {
    case EPODDataFloat:
    case EPODDataInt:
    case EPODDataFixed16_16:
    case EPODDataUnsignedInt:
    case EPODDataRGBA:
    case EPODDataARGB:
    case EPODDataD3DCOLOR:
    case EPODDataUBYTE4:
    case EPODDataDEC3N: return 4;
    case EPODDataUnsignedShort:
    case EPODDataShort:
    case EPODDataShortNorm:
    case EPODDataUnsignedShortNorm: return 2;
    case EPODDataUnsignedByte:
    case EPODDataByte:
    case EPODDataByteNorm:
    case EPODDataUnsignedByteNorm: return 1;
    default: return 0;
    }
}

// Types that are not packed hold one component; the size lookup sorts out the unknown ones, which
// get 0.
unsigned int PVRTModelPODDataTypeComponentCount(EPVRTDataType type)
{
    switch (type) {
    case EPODDataRGBA:
    case EPODDataARGB:
    case EPODDataD3DCOLOR:
    case EPODDataUBYTE4: return 4;
    case EPODDataDEC3N: return 3;
    default: return PVRTModelPODDataTypeSize(type) ? 1 : 0;
    }
}

// Bytes one vertex really uses in this stream, 12 for three floats. In interleaved data nStride is
// usually larger, as it spans the other streams too.
unsigned int PVRTModelPODDataStride(CPODData const& data)
{
    return PVRTModelPODDataTypeSize(data.eType) * data.n;
}

// Strip lengths count triangles, and a strip of n triangles draws n + 2 indices. Strips of 4 and 2
// triangles give 6 + 4 = 10 indices, where a plain list of 6 faces has 18.
unsigned int PVRTModelPODCountIndices(SPODMesh const& mesh)
{
    if (!mesh.nNumStrips)
        return mesh.nNumFaces * 3u;
    unsigned int count = 0;
    for (unsigned int i = 0; i < mesh.nNumStrips; ++i)
        count += mesh.pnStripLength[i] + 2u;
    return count;
}

// Indices are offsets in floats, not key numbers. With keys of 3 floats and indices 0, 3, 3, 6 the
// array holds 6 + 3 = 9 floats, though four frames without indices would take 12.
unsigned int PVRTModelPODGetAnimArraySize(unsigned int const* indices, unsigned int frames, unsigned int floatsPerKey)
{
    if (!indices)
        return frames * floatsPerKey;
    unsigned int largest = 0;
    for (unsigned int i = 0; i < frames; ++i)
        largest = std::max(largest, indices[i]);
    return largest + floatsPerKey;
}

size_t PVRTModelPODInterleavedBytes(SPODMesh const& mesh)
{
    // Keeps nNumVertex - 1 below from wrapping around.
    if (mesh.nNumVertex == 0)
        return 0;
    std::vector<CPODData const*> streams = {&mesh.sVertex, &mesh.sNormals, &mesh.sTangents, &mesh.sBinormals,
        &mesh.sVtxColours, &mesh.sBoneIdx, &mesh.sBoneWeight};
    for (unsigned int i = 0; i < mesh.nNumUVW; ++i)
        streams.push_back(&mesh.psUVW[i]);
    size_t bytes = 0;
    for (CPODData const* stream : streams) {
        if (stream->n == 0)
            continue;
        // Where the stream's last vertex ends. With 10 vertices, a stride of 24 and three floats
        // at offset 12, that is 12 + 216 + 12 = 240.
        size_t const end = stream->Offset() + static_cast<size_t>(mesh.nNumVertex - 1u) * stream->nStride
            + PVRTModelPODDataStride(*stream);
        // Whole strides count as well, so padding after the last element of a vertex is part of
        // the block.
        bytes = std::max({bytes, end, static_cast<size_t>(mesh.nNumVertex) * stream->nStride});
    }
    return bytes;
}

// Reverses the bytes of each element in place, so a second call would undo the first. Offsets and
// strides must already be known to lie inside the block.
void PVRTFixInterleavedEndianness(SPODMesh& mesh)
{
    uint16_t const probe = 1;
    unsigned char firstByte;
    std::memcpy(&firstByte, &probe, 1);
    if (firstByte == 1 || !mesh.pInterleaved)
        return; // little-endian host: the file's order already
    std::vector<CPODData*> streams = {&mesh.sVertex, &mesh.sNormals, &mesh.sTangents, &mesh.sBinormals,
        &mesh.sVtxColours, &mesh.sBoneIdx, &mesh.sBoneWeight};
    for (unsigned int i = 0; i < mesh.nNumUVW; ++i)
        streams.push_back(&mesh.psUVW[i]);
    for (CPODData* stream : streams) {
        unsigned int const size = PVRTModelPODDataTypeSize(stream->eType);
        // Single bytes have no order, and unknown types have size 0.
        if (size < 2)
            continue;
        for (unsigned int v = 0; v < mesh.nNumVertex; ++v) {
            for (unsigned int c = 0; c < stream->n; ++c) {
                unsigned char* element = mesh.pInterleaved + stream->Offset() + v * stream->nStride + c * size;
                std::reverse(element, element + size);
            }
        }
    }
}

// Frees the vertex block together with the face indices, while the streams keep their offsets and
// formats. A mesh without an interleaved block is left untouched, its flag included.
void PVRTModelPODReleaseGeometry(SPODMesh& mesh)
{
    if (!mesh.pInterleaved)
        return;
    free(mesh.pInterleaved);
    mesh.pInterleaved = nullptr;
    free(mesh.sFaces.pData);
    mesh.sFaces.pData = nullptr;
    mesh.bGeometryReleased = true;
}
