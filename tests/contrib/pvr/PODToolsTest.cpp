// Mesh tools: element facts, index counts, released geometry, strips,
// interleaving, de-indexing, face order and material merging.
#include "PODFixture.h"

#include "contrib/pvr/PVRTModelPODTools.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// Runs the mesh tools on fixture scenes or small hand-made meshes and checks the resulting counts,
// offsets and indices. Several tools are toggles, so those tests apply them twice and expect the
// starting data back. SetFaces installs a known triangle list and Indices reads one out again,
// taking its length from PVRTModelPODCountIndices so that it works for lists and strips. Both
// helpers assume tightly packed 16-bit indices.
std::vector<unsigned int> Indices(SPODMesh const& mesh)
{
    std::vector<unsigned int> indices;
    for (unsigned int i = 0; i < PVRTModelPODCountIndices(mesh); ++i) {
        uint16_t index;
        memcpy(&index, mesh.sFaces.pData + i * 2, 2);
        indices.push_back(index);
    }
    return indices;
}

// A mesh of the given 16-bit triangle list.
void SetFaces(SPODMesh& mesh, std::vector<uint16_t> const& indices)
{
    // The mesh owns its index array, so the old one is freed and the new one comes from malloc.
    // Strip fields are left alone: the mesh must be a plain list already, or its indices would be
    // counted by strips.
    free(mesh.sFaces.pData);
    mesh.sFaces.eType = EPODDataUnsignedShort;
    mesh.sFaces.n = 1;
    mesh.sFaces.nStride = 2;
    mesh.sFaces.pData = static_cast<unsigned char*>(malloc(indices.size() * 2));
    memcpy(mesh.sFaces.pData, indices.data(), indices.size() * 2);
    mesh.nNumFaces = static_cast<unsigned int>(indices.size() / 3);
}

} // namespace

TEST(PODTools, ElementFactsAndIndexCounts)
{
    struct Case {
        EPVRTDataType type;
        unsigned int size, components;
    };
    // Size is for the whole stored type, and components says how many values it packs: DEC3N holds
    // three in its four bytes. The cast value 18 is expected to give zeros, as EPODDataNone does.
    Case const cases[] = {{EPODDataNone, 0, 0}, {EPODDataFloat, 4, 1}, {EPODDataUnsignedShort, 2, 1},
        {EPODDataRGBA, 4, 4}, {EPODDataUBYTE4, 4, 4}, {EPODDataDEC3N, 4, 3}, {EPODDataByteNorm, 1, 1},
        {EPODDataUnsignedInt, 4, 1}, {static_cast<EPVRTDataType>(18), 0, 0}};
    for (Case const& c : cases) {
        EXPECT_EQ(PVRTModelPODDataTypeSize(c.type), c.size) << c.type;
        EXPECT_EQ(PVRTModelPODDataTypeComponentCount(c.type), c.components) << c.type;
    }
    // Three shorts of two bytes give the stride of 6.
    CPODData colours = {EPODDataShort, 3, 6, static_cast<unsigned char*>(malloc(6))};
    EXPECT_EQ(PVRTModelPODDataStride(colours), 6u);
    colours.Reset();
    // An emptied stream has type float, not EPODDataNone; its zero component count shows that it
    // is empty.
    EXPECT_EQ(colours.eType, EPODDataFloat);
    EXPECT_EQ(colours.n, 0u);
    EXPECT_EQ(colours.pData, nullptr);

    SPODMesh mesh = {};
    mesh.nNumFaces = 10;
    EXPECT_EQ(PVRTModelPODCountIndices(mesh), 30u);
    unsigned int lengths[] = {3, 1};
    // The mesh only borrows this stack array, so nothing here may free the mesh's arrays.
    mesh.pnStripLength = lengths;
    mesh.nNumStrips = 2;
    // A strip of n triangles has n + 2 indices: (3 + 2) + (1 + 2) = 8. Once there are strips, the
    // ten faces no longer count.
    EXPECT_EQ(PVRTModelPODCountIndices(mesh), 8u);
}

// Released geometry leaves an interleaved mesh its layout for drawing from
// a copy elsewhere, a mesh of its own streams as it was, and the scene
// frees what is left once (the sanitizer build checks the frees).
TEST(PODTools, ReleasingGeometryKeepsTheInterleavedLayout)
{
    CPVRTModelPOD model;
    BuildFixtureScene(model);
    SPODMesh& separate = model.pMesh[0];
    SPODMesh& interleaved = model.pMesh[1];
    ASSERT_EQ(separate.pInterleaved, nullptr);
    ASSERT_NE(interleaved.pInterleaved, nullptr);
    unsigned char* const ownPositions = separate.sVertex.pData;
    // Offsets and layout are noted before the release, since the block they refer to is gone
    // afterwards.
    uintptr_t const uvOffset = interleaved.psUVW[0].Offset();
    unsigned int const stride = interleaved.sVertex.nStride;
    unsigned int const vertices = interleaved.nNumVertex;
    unsigned int const strips = interleaved.nNumStrips;

    PVRTModelPODReleaseGeometry(separate);
    PVRTModelPODReleaseGeometry(interleaved);

    EXPECT_EQ(separate.sVertex.pData, ownPositions);
    EXPECT_NE(separate.sFaces.pData, nullptr);
    EXPECT_FALSE(separate.bGeometryReleased);
    EXPECT_EQ(interleaved.pInterleaved, nullptr);
    EXPECT_EQ(interleaved.sFaces.pData, nullptr);
    // With pInterleaved null, the mesh looks like one with streams of its own. This flag is what
    // tells that its stream data are still offsets and not pointers to free.
    EXPECT_TRUE(interleaved.bGeometryReleased);
    EXPECT_EQ(interleaved.psUVW[0].Offset(), uvOffset);
    EXPECT_EQ(interleaved.sVertex.nStride, stride);
    EXPECT_EQ(interleaved.nNumVertex, vertices);
    EXPECT_EQ(interleaved.nNumStrips, strips);
    // The strip lengths stay because drawing from the copy still needs them.
    ASSERT_NE(interleaved.pnStripLength, nullptr);
    model.Destroy();
}

TEST(PODTools, TriangleListsBecomeStripsAndBack)
{
    CPVRTModelPOD model;
    BuildFixtureScene(model);
    SPODMesh& mesh = model.pMesh[0];
    // The fixture's bone batches would describe the face list that SetFaces replaces on the next
    // line.
    mesh.sBoneBatches.Release();
    SetFaces(mesh, {0, 1, 2, 2, 1, 3, 2, 3, 4, 3, 0, 1});

    PVRTModelPODToggleStrips(mesh);
    // The first three triangles chain into 0, 1, 2, 3, 4, where the second is wound as 2, 1, 3.
    // The fourth, 3, 0, 1, does not continue from the edge 3-4 and starts a strip of its own.
    // Lengths count triangles, not indices.
    ASSERT_EQ(mesh.nNumStrips, 2u);
    EXPECT_EQ(mesh.pnStripLength[0], 3u);
    EXPECT_EQ(mesh.pnStripLength[1], 1u);
    EXPECT_EQ(Indices(mesh), (std::vector<unsigned int> {0, 1, 2, 3, 4, 3, 0, 1}));

    PVRTModelPODToggleStrips(mesh);
    EXPECT_EQ(mesh.nNumStrips, 0u);
    EXPECT_EQ(mesh.pnStripLength, nullptr);
    ASSERT_EQ(mesh.nNumFaces, 4u);
    EXPECT_EQ(Indices(mesh), (std::vector<unsigned int> {0, 1, 2, 2, 1, 3, 2, 3, 4, 3, 0, 1}));

    // The arguments say which old corner goes into each place: 2, 1, 3 becomes 3, 2, 1. This order
    // only rotates the corners, so the winding stays the same.
    PVRTModelPODReorderFaces(mesh, 2, 0, 1);
    EXPECT_EQ(Indices(mesh), (std::vector<unsigned int> {2, 0, 1, 3, 2, 1, 4, 2, 3, 1, 3, 0}));
}

TEST(PODTools, InterleavingKeepsEveryVertexAndDeIndexingExpandsThem)
{
    CPVRTModelPOD model, original;
    BuildFixtureScene(model);
    BuildFixtureScene(original);
    SPODMesh& mesh = model.pMesh[0];

    PVRTModelPODToggleInterleaved(mesh, 8);
    ASSERT_NE(mesh.pInterleaved, nullptr);
    // 12 + 12 + 8 + 4 bytes, padded to 40.
    EXPECT_EQ(mesh.sVertex.nStride, 40u);
    EXPECT_EQ(mesh.sVertex.Offset(), 0u);
    EXPECT_EQ(mesh.sNormals.Offset(), 12u);
    EXPECT_EQ(mesh.sVtxColours.Offset(), 24u);
    EXPECT_EQ(mesh.psUVW[0].Offset(), 28u);
    float z;
    // Vertex 3 starts at 3 * 40 = 120, its normal 12 bytes later, and z is 8 bytes into the
    // normal, so the read is at byte 140.
    memcpy(&z, mesh.pInterleaved + 3 * 40 + 12 + 8, 4);
    EXPECT_EQ(z, 1.0f);

    // The interleaved scene survives a write and a read.
    std::string const bytes = SavedBytes(model);
    CPVRTModelPOD reread;
    ASSERT_EQ(reread.ReadFromMemory(bytes.data(), bytes.size()), 0);
    ExpectScenesEqual(reread, model);

    PVRTModelPODToggleInterleaved(mesh);
    EXPECT_EQ(mesh.pInterleaved, nullptr);
    // Compared with a second, untouched fixture, so that a value lost on the way to the block or
    // back shows up.
    ExpectScenesEqual(model, original);

    PVRTModelPODToggleInterleaved(mesh);
    PVRTModelPODDeIndex(mesh);
    // Each of the two triangles' six indices becomes a vertex of its own, so no index array is
    // needed.
    EXPECT_EQ(mesh.nNumVertex, 6u);
    EXPECT_EQ(mesh.sFaces.pData, nullptr);
    // Vertex 5 of the expanded mesh is old vertex 3: (1, 1, 0).
    float position[3];
    // The stride is taken from the mesh because this toggle was called without the alignment of 8.
    // Positions start at offset 0, so nothing is added for them.
    memcpy(position, mesh.pInterleaved + 5 * mesh.sVertex.nStride, sizeof position);
    EXPECT_EQ(position[0], 1.0f);
    EXPECT_EQ(position[1], 1.0f);
}

TEST(PODTools, MaterialsMergeByName)
{
    CPVRTModelPOD source, target;
    BuildFixtureScene(source);
    BuildFixtureScene(target);
    // The target's glass uses "board.png" where the source has
    // "board_normal.pvr" (a different name, kept); its wood lacks a bump
    // map and its diffuse texture differs only in its extension.
    free(target.pTexture[0].pszName);
    // Allocated with strdup to match the free above and the one that follows when the model is
    // destroyed.
    target.pTexture[0].pszName = strdup("board.png");
    target.pMaterial[0].nIdxTexBump = -1;
    source.pMaterial[0].nIdxTexBump = 1;
    source.pMaterial[0].eBlendOpA = ePODBlendOp_MIN;
    target.pMaterial[1].nIdxTexBump = 0;

    ASSERT_EQ(PVRTModelPODMergeMaterials(source, target), 0);
    // The names differ only in extension, so the target's entry takes the source's name and no
    // texture is added for it.
    EXPECT_STREQ(target.pTexture[0].pszName, "board.pvr");
    ASSERT_EQ(target.nNumTexture, 3u);
    // Texture indices belong to their own scene: the source's bump map is its texture 1, but here
    // it is appended after the target's two and becomes 2.
    EXPECT_EQ(target.pMaterial[0].nIdxTexBump, 2);
    EXPECT_STREQ(target.pTexture[2].pszName, "board_normal.pvr");
    EXPECT_EQ(target.pMaterial[0].eBlendOpA, ePODBlendOp_MIN);
    EXPECT_STREQ(target.pMaterial[1].pszEffectName, "Glass");
}
