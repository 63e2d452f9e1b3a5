// Shadow meshes, silhouette index lists and shadow volume visibility.
#include "contrib/pvr/PVRTShadowVol.h"

#include "contrib/pvr/PVRTMatrix.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

namespace {

// A unit cube whose six faces each have their own four corners (24 points,
// shared positions), two outward-facing triangles a face.
struct Cube {
    // Flat x, y, z triples, so the point count is size() / 3.
    std::vector<float> points;
    std::vector<unsigned short> indices;

    Cube()
    {
        const int faces[6][4][3] = {
            {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, // z = 0, facing -z
            {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}, // z = 1
            {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, // y = 0
            {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}, // y = 1
            {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, // x = 0
            {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}, // x = 1
        };
        for (int f = 0; f < 6; ++f) {
            // Number of points pushed by the earlier faces, which is the index of this face's
            // first corner: 0 for the first face, 4 for the second, 20 for the last.
            unsigned short base = static_cast<unsigned short>(points.size() / 3);
            for (int c = 0; c < 4; ++c)
                for (int k = 0; k < 3; ++k)
                    points.push_back(float(faces[f][c][k]));
            // Splits the face along the diagonal from corner 0 to corner 2. The second face gives
            // 4, 5, 6 and 4, 6, 7, and both triangles keep the corner order of the table, so both
            // face outward.
            indices.insert(indices.end(),
                           {base, static_cast<unsigned short>(base + 1), static_cast<unsigned short>(base + 2), base,
                            static_cast<unsigned short>(base + 2), static_cast<unsigned short>(base + 3)});
        }
    }
};

class PVRTShadowVolTest : public ::testing::Test {
protected:
    // The volume is set up from the mesh, so the mesh has to be built first. A failed assertion
    // here makes gtest skip the test body, while TearDown still runs.
    void SetUp() override
    {
        PVRTShadowVolMeshCreateMesh(&mesh, cube.points.data(), unsigned(cube.points.size() / 3), cube.indices.data(),
                                    unsigned(cube.indices.size() / 3));
        ASSERT_TRUE(PVRTShadowVolMeshInitVol(&volume, &mesh, nullptr));
    }
    void TearDown() override
    {
        PVRTShadowVolMeshReleaseVol(&volume);
        // Also runs for the tests that never call PVRTShadowVolMeshInitMesh, where the mesh has
        // only been created.
        PVRTShadowVolMeshReleaseMesh(&mesh);
        PVRTShadowVolMeshDestroyMesh(&mesh);
    }

    Cube cube;
    // Both structs start zeroed, so no call sees indeterminate fields.
    PVRTShadowVolShadowMesh mesh = {};
    PVRTShadowVolShadowVol volume = {};
};

TEST_F(PVRTShadowVolTest, CubeSharesItsCornersAndEdges)
{
    // The 24 points lie at 8 distinct positions, and corners at the same position become one
    // vertex.
    EXPECT_EQ(mesh.vertexCount, 8u);
    // The cube's 12 edges plus one diagonal for each of the 6 faces. Without merging, the 12
    // triangles would have more edges, as no two faces would share one.
    EXPECT_EQ(mesh.edgeCount, 18u);
    EXPECT_EQ(mesh.triangleCount, 12u);
    for (unsigned int t = 0; t < mesh.triangleCount; ++t) {
        PVRTShadowVolMTriangle const& tri = mesh.triangles[t];
        for (int k = 0; k < 3; ++k) {
            PVRTShadowVolMEdge const& edge = mesh.edges[tri.edges[k]];
            // Edge k of a triangle runs from its vertex k to the next one, with edge 2 wrapping
            // back to vertex 0. The shared edge is stored in one direction only, so one of its two
            // triangles walks it backwards.
            const bool along = edge.first == tri.vertices[k] && edge.second == tri.vertices[(k + 1) % 3];
            const bool against = edge.second == tri.vertices[k] && edge.first == tri.vertices[(k + 1) % 3];
            EXPECT_TRUE(along || against);
            // Bit k of the winding is set when the triangle walks edge k in its stored direction.
            EXPECT_EQ(((tri.winding >> k) & 1) != 0, along);
        }
    }
}

TEST_F(PVRTShadowVolTest, DirectionalLightAlongAFaceNormalOutlinesTheOppositeFace)
{
    const PVRTVECTOR3f light = {0, 0, -1}; // the first face's normal direction
    // The four side faces are edge-on to this light, their normals at right angles to it. They
    // count with the z = 0 face, so the outline runs only where they meet the z = 1 face.
    PVRTShadowVolSilhouetteProjectedBuild(&volume, 0, &mesh, &light, false);
    // Four outline edges, each a quad of two triangles: 4 * 2 * 3 indices.
    ASSERT_EQ(volume.indexCount, 24u);
    // Every quad joins an edge of the z = 1 face to its extruded copy.
    std::set<unsigned short> corners;
    for (unsigned int i = 0; i < volume.indexCount; ++i) {
        // The extruded copy of vertex v has index v + vertexCount, so the remainder leads back to
        // the mesh vertex. With 8 vertices, index 13 is the copy of vertex 5.
        unsigned short v = volume.indices[i] % mesh.vertexCount;
        EXPECT_FLOAT_EQ(mesh.vertices[v].z, 1.0f);
        corners.insert(volume.indices[i]);
    }
    // Four corners of the face and their four extruded copies.
    EXPECT_EQ(corners.size(), 8u);
    // A build leaves no flags behind on the edges, so the next build on the same mesh starts from
    // the same state.
    for (unsigned int e = 0; e < mesh.edgeCount; ++e)
        EXPECT_EQ(mesh.edges[e].flags, 0u);

    // Caps: ten lit triangles in front, two unlit ones at the back.
    PVRTShadowVolSilhouetteProjectedBuild(&volume, PVRTSHADOWVOLUME_NEED_CAP_FRONT | PVRTSHADOWVOLUME_NEED_CAP_BACK,
                                          &mesh, &light, false);
    // The 24 outline indices, then 10 * 3 for the front cap and 2 * 3 for the back cap.
    ASSERT_EQ(volume.indexCount, 24u + 30u + 6u);
    int extruded = 0;
    for (unsigned int i = 0; i < volume.indexCount; ++i)
        extruded += volume.indices[i] >= mesh.vertexCount;
    // Each quad takes three of its six indices from the extruded copies, 12 in all. The back cap
    // is made of copies alone, the front cap of none.
    EXPECT_EQ(extruded, 12 + 6);
}

TEST_F(PVRTShadowVolTest, PointLightAndDrawingBuffer)
{
    // A point light far beyond the x = 1 face lights only that face.
    const PVRTVec3 light(100, 0.5f, 0.5f);
    PVRTShadowVolSilhouetteProjectedBuild(&volume, PVRTSHADOWVOLUME_NEED_CAP_FRONT, &mesh, &light, true);
    // The outline is the four edges of the x = 1 face. The 30 front cap indices are the ten
    // triangles of the other five faces.
    EXPECT_EQ(volume.indexCount, 24u + 30u);

    ASSERT_TRUE(PVRTShadowVolMeshInitMesh(&mesh, nullptr));
    // Five words a vertex: x, y, z, the extrude mark and 1.0. The mesh vertices come first and
    // their extruded copies follow, so with n = 8 the copy of vertex 2 starts at word 50.
    const float* words = static_cast<const float*>(mesh.drawBuffer);
    const unsigned int n = mesh.vertexCount;
    unsigned int mark;
    // The mark is an unsigned int stored among floats, so its bits are copied out rather than read
    // as a float.
    std::memcpy(&mark, &words[(n + 2) * 5 + 3], sizeof(mark));
    EXPECT_EQ(mark, PVRTSHADOWVOLUME_EXTRUDE_MARK);
    std::memcpy(&mark, &words[2 * 5 + 3], sizeof(mark));
    EXPECT_EQ(mark, 0u);
    // The copy has the same x as its vertex, and the mark is what tells the two apart.
    EXPECT_EQ(words[(n + 2) * 5], mesh.vertices[2].x);
    EXPECT_EQ(words[2 * 5 + 4], 1.0f);
    EXPECT_EQ(PVRTShadowVolSilhouetteProjectedRender(&mesh, &volume, nullptr), 0);
}

TEST(PVRTShadowVol, DuplicateDegenerateAndOutOfRangeTriangles)
{
    const float points[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0};
    // The second triangle repeats the first backwards, the third has two
    // equal corners (points 0 and 3 are the same position).
    const unsigned short indices[] = {0, 1, 2, 2, 1, 0, 0, 3, 1};
    PVRTShadowVolShadowMesh mesh = {};
    PVRTShadowVolMeshCreateMesh(&mesh, points, 4, indices, 3);
    // Point 3 merges into point 0, which gives the third triangle two equal corners and drops it.
    // The second is dropped as a repeat although its winding is reversed.
    EXPECT_EQ(mesh.vertexCount, 3u);
    EXPECT_EQ(mesh.triangleCount, 1u);
    PVRTShadowVolMeshDestroyMesh(&mesh);

    const unsigned short beyond[] = {0, 1, 7};
    testing::internal::CaptureStderr();
    PVRTShadowVolMeshCreateMesh(&mesh, points, 4, beyond, 1);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    // Index 7 is past the four points. The mesh is refused with a message and comes back empty
    // instead of partly built.
    EXPECT_EQ(mesh.triangleCount, 0u);
    EXPECT_EQ(mesh.vertices, nullptr);
}

// The bits of i pick the corner: 4 for x, 2 for y, 1 for z. Point 5 is (x1, y0, z1), and point 7,
// the maximum corner, is the one checked after extrusion below.
PVRTBOUNDINGBOX Box(float x0, float x1, float y0, float y1, float z0, float z1)
{
    PVRTBOUNDINGBOX box;
    for (int i = 0; i < 8; ++i)
        box.Point[i] = {(i & 4) ? x1 : x0, (i & 2) ? y1 : y0, (i & 1) ? z1 : z0};
    return box;
}

TEST(PVRTShadowVol, VolumeVisibility)
{
    // Looking down +z with depth 0 at the near plane (1) and w = z.
    PVRTMATRIXf projection;
    // A 90 degree field of view with aspect 1 sees as far sideways as it looks deep. The box at x
    // = 200 and depth 10 to 12 is therefore well outside.
    PVRTMatrixPerspectiveFovLHF(projection, 1.5707964f, 1.0f, 1.0f, 100.0f);
    struct Case {
        char const* what;
        PVRTBOUNDINGBOX box;
        PVRTVECTOR3f light;
        bool point;
        unsigned int expected;
    } const cases[] = {
        {"behind the eye and beyond the light", Box(-1, 1, -1, 1, -20, -10), {0, 0, -50}, true, 0},
        {"behind the eye, shadow cast backwards", Box(-1, 1, -1, 1, -5, -3), {0, 0, -1}, false, 0},
        {"in view, shadow cast away", Box(-1, 1, -1, 1, 10, 12), {0, 0, 1}, false, 1},
        {"across the near plane", Box(-0.5f, 0.5f, -0.5f, 0.5f, 0.5f, 5), {0, 0, 1}, false, 15},
        {"far to the side", Box(200, 210, -1, 1, 10, 12), {0, 0, 1}, false, 0},
    };
    for (Case const& c : cases) {
        // A value that no case expects, so a call that writes nothing fails the comparison.
        unsigned int visibility = 99;
        PVRTShadowVolBoundingBoxIsVisible(&visibility, false, false, &c.box, &projection, &c.light, c.point, 0.0f,
                                          100.0f);
        EXPECT_EQ(visibility, c.expected) << c.what;
    }

    PVRTVECTOR3f out[8];
    PVRTBOUNDINGBOX unit = Box(0, 1, 0, 1, 0, 1);
    const PVRTVECTOR3f point = {0, 0, -1};
    // A point light pushes each corner along its line from the light: p + (p - light) * 2. Corner
    // (1, 1, 1) is (1, 1, 2) from the light and lands at (3, 3, 5).
    PVRTShadowVolBoundingBoxExtrude(out, &unit, &point, true, 2);
    EXPECT_FLOAT_EQ(out[7].x, 3);
    EXPECT_FLOAT_EQ(out[7].z, 5);
    // Without the point flag the same vector is a direction, so z becomes 1 + 2 * -1 = -1.
    PVRTShadowVolBoundingBoxExtrude(out, &unit, &point, false, 2);
    EXPECT_FLOAT_EQ(out[7].z, -1);
}

} // namespace
