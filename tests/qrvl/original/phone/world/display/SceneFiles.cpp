// The drawing tests' model and texture files.
#include "SceneFiles.h"

#include "contrib/pvr/PVRTMatrix.h"
#include "contrib/pvr/PVRTModelPOD.h"
#include "contrib/pvr/PVRTTexture.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

// Builds small PVRT models and 2 x 2 textures in memory and saves them to disk for tests to load.
// Plain lists are copied by CArray and CText into malloc'd arrays, because the model structures
// hold raw pointers; T must therefore be safe to copy byte by byte. The Write functions for models
// set the counts, calloc the mesh and node arrays, let the Build helpers and SetStill fill them,
// then hand the whole model to SavePOD. Zeroed memory matters throughout: a field left unset means
// index 0, no flags or no pointer. The texture writers bypass the model and share one routine.
template <typename T>
T* CArray(std::vector<T> const& values)
{
    T* array = static_cast<T*>(std::malloc(values.size() * sizeof(T)));
    std::memcpy(array, values.data(), values.size() * sizeof(T));
    return array;
}

char* CText(char const* text)
{
    // The extra 1 takes in the terminating zero, so "quad" becomes five bytes.
    return CArray(std::vector<char>(text, text + std::strlen(text) + 1));
}

// Describes one vertex attribute within an interleaved block: `n` components of `type`, the first
// `offset` bytes in, the next `stride` bytes on. The offset is no address, so the block can be
// replaced without touching it, provided the layout stays the same.
void SetStream(CPODData& data, EPVRTDataType type, unsigned int n, unsigned int stride, uintptr_t offset)
{
    data.eType = type;
    data.n = n;
    data.nStride = stride;
    data.SetOffset(offset);
}

// Positions then texture coordinates, 20 bytes a vertex; two triangles.
void BuildQuadMesh(SPODMesh& quad)
{
    quad.nNumVertex = 4;
    quad.nNumFaces = 2;
    quad.nNumUVW = 1;
    // Order is bottom left, bottom right, top left, top right. The second texture coordinate is 1
    // at the bottom and 0 at the top, so a texture's first row shows at the top.
    std::vector<float> const vertices = {-1, -1, 0, 0, 1, 1, -1, 0, 1, 1, -1, 1, 0, 0, 0, 1, 1, 0, 1, 0};
    quad.pInterleaved = reinterpret_cast<unsigned char*>(CArray(vertices));
    SetStream(quad.sVertex, EPODDataFloat, 3, 20, 0);
    quad.psUVW = static_cast<CPODData*>(std::calloc(1, sizeof(CPODData)));
    SetStream(quad.psUVW[0], EPODDataFloat, 2, 20, 12);
    quad.sFaces.eType = EPODDataUnsignedShort;
    quad.sFaces.n = 1;
    quad.sFaces.nStride = 2;
    // Both triangles wind anticlockwise seen from +z and share the edge between vertices 1 and 2.
    quad.sFaces.pData = reinterpret_cast<unsigned char*>(CArray<uint16_t>({0, 1, 2, 2, 1, 3}));
    PVRTMatrixIdentityF(quad.mUnpackMatrix);
}

// The material of both test models: white, with diffuse texture 0.
void BuildMaterial(CPVRTModelPOD& model, char const* textureName)
{
    model.nNumTexture = 1;
    model.pTexture = static_cast<SPODTexture*>(std::calloc(1, sizeof(SPODTexture)));
    model.pTexture[0].pszName = CText(textureName);
    model.nNumMaterial = 1;
    model.pMaterial = static_cast<SPODMaterial*>(std::calloc(1, sizeof(SPODMaterial)));
    SPODMaterial& material = model.pMaterial[0];
    material.pszName = CText("quad");
    material.nIdxTexDiffuse = 0;
    // Zero is a valid texture index, so every map but the diffuse one must be set to -1, or the
    // zeroed material would name texture 0 for it too.
    material.nIdxTexAmbient = material.nIdxTexSpecularColour = material.nIdxTexSpecularLevel = -1;
    material.nIdxTexBump = material.nIdxTexEmissive = material.nIdxTexGlossiness = -1;
    material.nIdxTexOpacity = material.nIdxTexReflection = material.nIdxTexRefraction = -1;
    material.fMatOpacity = 1.0f;
    for (int i = 0; i < 3; ++i)
        material.pfMatAmbient[i] = material.pfMatDiffuse[i] = 1.0f;
}

// Gives a parentless node a single key for position, rotation and scale. With no animation flags
// set, that one key serves all frames. Rotation is the identity quaternion with w last; a scale
// key takes seven floats, the three factors and then four for the stretch axis, unused here.
void SetStill(SPODNode& node, char const* name, int mesh)
{
    node.nIdx = mesh;
    node.pszName = CText(name);
    node.nIdxParent = -1;
    node.pfAnimPosition = CArray<float>({0, 0, 0});
    node.pfAnimRotation = CArray<float>({0, 0, 0, 1});
    node.pfAnimScale = CArray<float>({1, 1, 1, 0, 0, 0, 0});
}

// A quad from x0 to x1: position, texture coordinates, one bone index byte
// (padded to 4) and one float weight, 28 bytes a vertex.
void BuildSkinnedHalf(SPODMesh& half, float x0, float x1)
{
    half.nNumVertex = 4;
    half.nNumFaces = 2;
    half.nNumUVW = 1;
    struct Vertex {
        float position[3];
        float uv[2];
        uint8_t bone[4];
        float weight;
    };
    // The offsets below are written by hand: position at 0, texture coordinates at 12, bone index
    // at 20, weight at 24. Padding or a changed member would make the streams read the wrong
    // bytes.
    static_assert(sizeof(Vertex) == 28, "packed as the streams say");
    std::vector<Vertex> const vertices = {{{x0, -1, 0}, {0, 1}, {0}, 1.0f}, {{x1, -1, 0}, {1, 1}, {0}, 1.0f},
                                          {{x0, 1, 0}, {0, 0}, {0}, 1.0f}, {{x1, 1, 0}, {1, 0}, {0}, 1.0f}};
    half.pInterleaved = reinterpret_cast<unsigned char*>(CArray(vertices));
    SetStream(half.sVertex, EPODDataFloat, 3, 28, 0);
    half.psUVW = static_cast<CPODData*>(std::calloc(1, sizeof(CPODData)));
    SetStream(half.psUVW[0], EPODDataFloat, 2, 28, 12);
    // Only the first of the four bone bytes is read. Its value 0 is a place in the batch's bone
    // list, not a node number; the batch below turns it into node 2.
    SetStream(half.sBoneIdx, EPODDataUnsignedByte, 1, 28, 20);
    SetStream(half.sBoneWeight, EPODDataFloat, 1, 28, 24);
    half.sFaces.eType = EPODDataUnsignedShort;
    half.sFaces.n = 1;
    half.sFaces.nStride = 2;
    half.sFaces.pData = reinterpret_cast<unsigned char*>(CArray<uint16_t>({0, 1, 2, 2, 1, 3}));
    // One batch of the one bone, node 2.
    half.sBoneBatches.nBatchBoneMax = 1;
    half.sBoneBatches.nBatchCnt = 1;
    half.sBoneBatches.pnBatches = new int[1] {2};
    half.sBoneBatches.pnBatchBoneCnt = new int[1] {1};
    half.sBoneBatches.pnBatchOffset = new int[1] {0};
    PVRTMatrixIdentityF(half.mUnpackMatrix);
}

} // namespace

bool WriteSkinnedPod(std::string const& path, char const* textureName, float rise)
{
    CPVRTModelPOD model;
    model.nNumFrame = 2;
    model.nFPS = 30;
    model.nNumMesh = 2;
    model.pMesh = static_cast<SPODMesh*>(std::calloc(2, sizeof(SPODMesh)));
    BuildSkinnedHalf(model.pMesh[0], -1.0f, 0.0f);
    BuildSkinnedHalf(model.pMesh[1], 0.0f, 1.0f);
    // Mesh nodes must come first in the node array, so the bone follows them as node 2, the number
    // the batches in BuildSkinnedHalf hold.
    model.nNumNode = 3;
    model.nNumMeshNode = 2;
    model.pNode = static_cast<SPODNode*>(std::calloc(3, sizeof(SPODNode)));
    SetStill(model.pNode[0], "left", 0);
    SetStill(model.pNode[1], "right", 1);
    SPODNode& bone = model.pNode[2];
    SetStill(bone, "bone", -1);
    // The bone draws nothing, so it has neither mesh nor material; left at zero it would name
    // material 0.
    bone.nIdxMaterial = -1;
    bone.nAnimFlags = ePODHasPositionAni;
    // SetStill left a single key of three floats, but the position flag calls for three floats per
    // frame. With two frames that is six, so the array is replaced; rotation and scale keep their
    // single key.
    std::free(bone.pfAnimPosition);
    bone.pfAnimPosition = CArray<float>({0, 0, 0, 0, rise, 0});
    BuildMaterial(model, textureName);
    // SavePOD returns 0 on success.
    return model.SavePOD(path.c_str()) == 0;
}

bool WriteQuadPod(std::string const& path, char const* textureName, char const* nodeName, float shiftAtFrameOne)
{
    CPVRTModelPOD model;
    model.nNumFrame = 2;
    model.nFPS = 30;
    model.nNumMesh = 1;
    model.pMesh = static_cast<SPODMesh*>(std::calloc(1, sizeof(SPODMesh)));
    BuildQuadMesh(model.pMesh[0]);

    model.nNumNode = model.nNumMeshNode = 1;
    model.pNode = static_cast<SPODNode*>(std::calloc(1, sizeof(SPODNode)));
    // The mesh and material indices stay 0 from calloc, which are the only mesh and the only
    // material.
    SPODNode& node = model.pNode[0];
    node.pszName = CText(nodeName);
    node.nIdxParent = -1;
    node.nAnimFlags = ePODHasPositionAni;
    // One x, y, z key for each of the two frames: a shift of 0.5 gives 0, 0, 0 and then 0.5, 0, 0.
    node.pfAnimPosition = CArray<float>({0, 0, 0, shiftAtFrameOne, 0, 0});
    node.pfAnimRotation = CArray<float>({0, 0, 0, 1});
    node.pfAnimScale = CArray<float>({1, 1, 1, 0, 0, 0, 0});

    BuildMaterial(model, textureName);
    return model.SavePOD(path.c_str()) == 0;
}

bool WriteColouredQuadPod(std::string const& path, char const* textureName, unsigned char vertexAlpha)
{
    CPVRTModelPOD model;
    model.nNumMesh = 1;
    model.pMesh = static_cast<SPODMesh*>(std::calloc(1, sizeof(SPODMesh)));
    SPODMesh& quad = model.pMesh[0];
    BuildQuadMesh(quad);
    // Each vertex's 20 bytes, then its colour: 24 bytes a vertex.
    std::vector<unsigned char> interleaved;
    // Widens each vertex from 20 to 24 bytes: vertex 2 moves from bytes 40-59 to 48-67, and its
    // colour takes 68-71. The old block is freed only after the copy.
    for (unsigned int v = 0; v < quad.nNumVertex; ++v) {
        unsigned char const* vertex = quad.pInterleaved + v * 20;
        interleaved.insert(interleaved.end(), vertex, vertex + 20);
        interleaved.insert(interleaved.end(), {255, 255, 255, vertexAlpha});
    }
    std::free(quad.pInterleaved);
    quad.pInterleaved = CArray(interleaved);
    // All streams share the block, so position and texture coordinates need the new stride as
    // well; their offsets within a vertex are unchanged.
    SetStream(quad.sVertex, EPODDataFloat, 3, 24, 0);
    SetStream(quad.psUVW[0], EPODDataFloat, 2, 24, 12);
    SetStream(quad.sVtxColours, EPODDataRGBA, 1, 24, 20);
    model.nNumNode = model.nNumMeshNode = 1;
    model.pNode = static_cast<SPODNode*>(std::calloc(1, sizeof(SPODNode)));
    SetStill(model.pNode[0], "quad", 0);
    BuildMaterial(model, textureName);
    return model.SavePOD(path.c_str()) == 0;
}

bool WriteTwoColourPvr(std::string const& path, unsigned int left, unsigned int right)
{
    // Repeating the pair on both rows makes each column one colour from top to bottom.
    return WriteFourColourPvr(path, left, right, left, right);
}

bool WriteFourColourPvr(std::string const& path, unsigned int topLeft, unsigned int topRight, unsigned int bottomLeft,
                        unsigned int bottomRight)
{
    PVR_Texture_Header* texture = PVRTTextureCreate(2, 2, 1, 1, 32, false);
    if (!texture)
        return false;
    texture->pixelFormatFlags = OGL_RGBA_8888;
    texture->magic = PVRTEX_IDENTIFIER;
    // The texels follow the header in the same allocation, which is why a single write below
    // stores the whole file.
    unsigned char* pixels = reinterpret_cast<unsigned char*>(texture) + texture->headerSize;
    unsigned int const colours[4] = {topLeft, topRight, bottomLeft, bottomRight};
    // Takes each colour from its highest byte down, whatever the machine's byte order: 0x11223344
    // is stored as 11, 22, 33, 44. Texel i starts at byte 4 * i, so the bottom right one fills
    // bytes 12-15.
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c)
            pixels[i * 4 + c] = static_cast<unsigned char>(colours[i] >> (24 - 8 * c));
    // Binary mode keeps a colour byte equal to a line feed from being expanded on platforms that
    // translate line ends.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<char const*>(texture), std::streamsize(texture->headerSize + texture->dataSize));
    std::free(texture);
    return bool(out);
}
