// Bone batches: palettes within the limit, vertices copied where batches
// number their bones differently.
#include "contrib/pvr/PVRTBoneBatches.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <vector>

namespace {

// Runs small skinned meshes through `CPVRTBoneBatches::Create` and checks the palettes, the
// rewritten bone indices and which vertices were copied. The `Create` helper describes this vertex
// layout by size and offsets and puts all output into a `Result`, which frees it. The index list
// is rewritten in place, so tests compare it with the input or use it to find a copied vertex.
struct SkinnedVertex {
    float weights[2];
    float bones[2];
    // `Create` gets no offset for this field, so it arrives only as part of a whole copied vertex
    // and tells which input vertex that was.
    int tag;
};

struct Result {
    CPVRTBoneBatches batches{};
    // -1 is no valid count, so a failed call that wrote here would be noticed.
    int vertexCount = -1;
    SkinnedVertex* vertices = nullptr;
    int code = -1;
    // Runs after failed calls too, where `vertices` is still null and `free` does nothing. Copying
    // a `Result` would release the same memory twice.
    ~Result()
    {
        batches.Release();
        std::free(vertices);
    }
    // Palettes lie in one array at a fixed stride of `nBatchBoneMax`, of which `pnBatchBoneCnt[b]`
    // entries are used. With a stride of 2, batch 1 starts at entry 2.
    std::vector<int> Palette(int b) const
    {
        return std::vector<int>(batches.pnBatches + b * batches.nBatchBoneMax,
                                batches.pnBatches + b * batches.nBatchBoneMax + batches.pnBatchBoneCnt[b]);
    }
};

void Create(Result& r, std::vector<SkinnedVertex> const& vertices, std::vector<unsigned int>& indices, int mostBones,
            int bonesPerVertex = 2)
{
    r.code = r.batches.Create(&r.vertexCount, reinterpret_cast<char**>(&r.vertices), indices.data(),
                              int(vertices.size()), reinterpret_cast<char const*>(vertices.data()),
                              sizeof(SkinnedVertex), offsetof(SkinnedVertex, weights), EPODDataFloat,
                              offsetof(SkinnedVertex, bones), EPODDataFloat, int(indices.size() / 3), mostBones,
                              bonesPerVertex);
}

// One bone at full weight; the second slot unweighted with a stray index.
SkinnedVertex On(float bone, int tag)
{
    // Bone 9 has weight 0, so it must neither appear in a palette nor count towards the limit.
    return {{1, 0}, {bone, 9}, tag};
}

TEST(PVRTBoneBatches, FewBonesMakeOneBatchInInputOrder)
{
    std::vector<SkinnedVertex> vertices = {On(5, 0), On(7, 1), On(5, 2), On(7, 3)};
    std::vector<unsigned int> indices = {0, 1, 2, 2, 1, 3};
    Result r;
    Create(r, vertices, indices, 4);
    ASSERT_EQ(r.code, 0);
    ASSERT_EQ(r.batches.nBatchCnt, 1);
    EXPECT_EQ(r.batches.pnBatchOffset[0], 0);
    EXPECT_EQ(r.Palette(0), (std::vector<int>{5, 7}));
    EXPECT_EQ(r.vertexCount, 4);
    EXPECT_EQ(indices, (std::vector<unsigned int>{0, 1, 2, 2, 1, 3}));
    for (int i = 0; i < r.vertexCount; ++i) {
        EXPECT_EQ(r.vertices[i].tag, i);
        // Even vertices use bone 5, at palette position 0, and odd ones bone 7, at position 1.
        EXPECT_EQ(r.vertices[i].bones[0], i % 2 ? 1 : 0);
        EXPECT_EQ(r.vertices[i].bones[1], 0) << "an unweighted slot gets index 0";
    }
}

TEST(PVRTBoneBatches, SharedVertexIsCopiedOnlyWhereItsPalettePositionDiffers)
{
    // Batch {1, 2} and batch {3, 1} (mostBones 2): vertex 2 (bone 1) sits at
    // position 0 in the first palette and 1 in the second.
    std::vector<SkinnedVertex> vertices = {On(1, 0), On(2, 1), On(1, 2), On(3, 3), On(3, 4)};
    std::vector<unsigned int> indices = {0, 1, 2, 3, 2, 4};
    Result differ;
    Create(differ, vertices, indices, 2);
    ASSERT_EQ(differ.code, 0);
    ASSERT_EQ(differ.batches.nBatchCnt, 2);
    EXPECT_EQ(differ.Palette(1), (std::vector<int>{3, 1}));
    // Offsets count triangles, not indices: the second batch starts at triangle 1.
    EXPECT_EQ(differ.batches.pnBatchOffset[1], 1);
    EXPECT_EQ(differ.vertexCount, 6);
    // Entry 4 is the middle corner of the second triangle, which was vertex 2 and now has to name
    // the copy.
    EXPECT_EQ(differ.vertices[indices[4]].tag, 2);
    EXPECT_EQ(differ.vertices[indices[4]].bones[0], 1);

    // Batch {1, 3}: bone 1 at position 0 in both, one copy serves.
    indices = {0, 1, 2, 2, 3, 4};
    Result same;
    Create(same, vertices, indices, 2);
    ASSERT_EQ(same.code, 0);
    EXPECT_EQ(same.batches.nBatchCnt, 2);
    EXPECT_EQ(same.vertexCount, 5);
}

TEST(PVRTBoneBatches, ContainedBoneSetsMerge)
{
    // {1, 2} then {1, 2, 3}: the second contains the first.
    std::vector<SkinnedVertex> vertices = {On(1, 0), On(2, 1), On(1, 2), On(3, 3)};
    std::vector<unsigned int> indices = {0, 1, 2, 1, 2, 3};
    Result r;
    Create(r, vertices, indices, 3);
    ASSERT_EQ(r.code, 0);
    ASSERT_EQ(r.batches.nBatchCnt, 1);
    // The merged palette holds three bones, just the limit passed in.
    EXPECT_EQ(r.Palette(0), (std::vector<int>{1, 2, 3}));
}

TEST(PVRTBoneBatches, FailuresLeaveEverythingUntouched)
{
    std::vector<SkinnedVertex> vertices = {On(1, 0), On(2, 1), On(3, 2)};
    struct Case {
        char const* what;
        std::vector<unsigned int> indices;
        int mostBones, bonesPerVertex;
    } const cases[] = {
        {"no bone slots", {0, 1, 2}, 4, 0},
        {"five bone slots", {0, 1, 2}, 4, 5},
        {"triangle with too many bones", {0, 1, 2}, 2, 2},
        {"no palette", {0, 1, 2}, 0, 2},
        {"index beyond the vertices", {0, 1, 3}, 4, 2},
    };
    for (Case const& c : cases) {
        // A working copy, because `Create` may write to it; the case's own list stays as the
        // reference for the last check.
        std::vector<unsigned int> indices = c.indices;
        Result r;
        Create(r, vertices, indices, c.mostBones, c.bonesPerVertex);
        EXPECT_EQ(r.code, 1) << c.what;
        EXPECT_EQ(r.batches.nBatchCnt, 0) << c.what;
        EXPECT_EQ(r.batches.pnBatches, nullptr) << c.what;
        EXPECT_EQ(r.vertices, nullptr) << c.what;
        EXPECT_EQ(r.vertexCount, -1) << c.what;
        EXPECT_EQ(indices, c.indices) << c.what;
    }
}

} // namespace
