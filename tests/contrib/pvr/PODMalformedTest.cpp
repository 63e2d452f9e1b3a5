// Malformed POD files fail cleanly: lying counts and lengths, bad offsets
// and indices, every truncation of a real file, and corrupted bytes.
#include "PODFixture.h"

#include <gtest/gtest.h>

namespace {

// Feeds the reader byte strings that break the POD format and expects the return code 1, where 0
// means a scene was loaded. The strings come from a table of hand-built cases, from prefixes of
// the saved fixture scene, and from copies of that scene with one byte changed. The table's test
// also checks that a failed read leaves the model without nodes. A changed byte may still give a
// loadable file, so that test goes on to use the scene it got.
int ReadMalformed(std::string const& bytes)
{
    CPVRTModelPOD model;
    return model.ReadFromMemory(bytes.data(), bytes.size());
}

// The fixture scene as the writer saves it.
std::string FixtureBytes()
{
    CPVRTModelPOD model;
    BuildFixtureScene(model);
    return SavedBytes(model);
}

// The bytes are a std::string because POD files contain zero bytes, so the length has to travel
// with them. The name is printed when a check on the case fails.
struct MalformedCase {
    char const* name;
    std::string bytes;
};

// A builder that begins with a version block goes into the table as it is. One that holds only
// scene blocks is wrapped by PODSceneFile, and one that holds only mesh blocks passes through
// PODMeshFile first, which adds the vertex count and a node. A new case needs the matching
// wrapper, or it fails for a reason other than its name.
std::vector<MalformedCase> MalformedCases()
{
    PODBytes longVersion;
    // The text is ten characters, so a good block is 11 bytes with the terminator. The twelfth
    // byte makes only the length wrong.
    longVersion.Raw(1000, std::string("AB.POD.2.0\0\0", 12)).Open(1001).Close(1001);
    PODBytes wrongVersion;
    wrongVersion.Raw(1000, std::string("AB.POD.1.0", 11)).Open(1001).Close(1001);

    PODBytes oneCameraOfTwo;
    oneCameraOfTwo.Value(2002, 2).Open(2010).Close(2010);
    PODBytes threeCamerasOfTwo;
    threeCamerasOfTwo.Value(2002, 2);
    for (int i = 0; i < 3; ++i)
        threeCamerasOfTwo.Open(2010).Value(8000, 0xFFFFFFFF).Close(2010);
    PODBytes hugeCount;
    hugeCount.Value(2005, 0xFFFFFFFF);
    PODBytes countTwice;
    countTwice.Value(2003, 1).Value(2003, 1).Open(2011).Close(2011);
    PODBytes lyingLength;
    // The length is just under 2 GiB and still positive as a signed 32-bit number, with one value
    // behind it.
    lyingLength.Marker(2009, 0x7FFFFFF0).U32(4);
    PODBytes shortValue;
    shortValue.Raw(2009, "ab");
    PODBytes lyingArray;
    // Claims 4000 bytes, which is 1000 values, and supplies one.
    lyingArray.Value(2005, 1).Open(2013).Marker(5007, 4000).U32(0).Close(2013);

    PODBytes interleavedTooSmall;
    // Two vertices at stride 12 need 24 bytes; the block has 16.
    interleavedTooSmall.Raw(6014, std::string(16, '\0'));
    interleavedTooSmall.Open(6006).Value(9000, EPODDataFloat).Value(9001, 3).Value(9002, 12).Value(9003, 0).Close(6006);
    PODBytes partVertexBlock;
    // The second vertex's position ends at 20 + 12 = 32, exactly the block's size, so each element
    // fits. The case fails because two whole vertices at stride 20 take 40 bytes.
    partVertexBlock.Raw(6014, std::string(32, '\0'));
    partVertexBlock.Open(6006).Value(9000, EPODDataFloat).Value(9001, 3).Value(9002, 20).Value(9003, 0).Close(6006);
    PODBytes offsetOutside;
    // Offset 20 lies inside the 24 bytes, but the 12-byte position that starts there would end at
    // 32.
    offsetOutside.Raw(6014, std::string(24, '\0'));
    offsetOutside.Open(6006).Value(9000, EPODDataFloat).Value(9001, 3).Value(9002, 12).Value(9003, 20).Close(6006);
    PODBytes streamTooShort = PODPositions(12, {0, 0, 0});
    // Three floats take 12 bytes, so at stride 4 neighbouring elements would overlap. The 24 bytes
    // of data are enough in themselves.
    PODBytes strideBelowElement = PODPositions(4, {0, 0, 0, 0, 0, 0});
    // The mesh gets two vertices, so of the indices 0, 1 and 2 the last is one too high.
    PODBytes faceOutside = PODPositions(12, {0, 0, 0, 0, 0, 0});
    faceOutside.Value(6001, 1).Open(6003).Value(9000, EPODDataUnsignedInt).Value(9001, 1).Value(9002, 4);
    faceOutside.Values(9003, {0, 1, 2}).Close(6003);
    // Two faces need six indices and three are given, each of them within the two vertices.
    PODBytes facesTooFew = PODPositions(12, {0, 0, 0, 0, 0, 0});
    facesTooFew.Value(6001, 2).Open(6003).Value(9000, EPODDataUnsignedInt).Value(9001, 1).Value(9002, 4);
    facesTooFew.Values(9003, {0, 1, 1}).Close(6003);
    PODBytes stripsTooLong = PODPositions(12, {0, 0, 0, 0, 0, 0});
    stripsTooLong.Value(6005, 2).Values(6004, {1});
    PODBytes uvwBeyondCount;
    uvwBeyondCount.Value(6002, 1);
    for (int i = 0; i < 2; ++i)
        uvwBeyondCount.Open(6010)
            .Value(9000, EPODDataFloat)
            .Value(9001, 2)
            .Value(9002, 8)
            .Values(9003, {0, 0, 0, 0})
            .Close(6010);
    // The count block's length runs past the end: the count it read must
    // not outlive the failure (it once sized a 16 GiB table).
    PODBytes uvwCountPastTheEnd;
    uvwCountPastTheEnd.Marker(6002, 0x7FFFFFF0).U32(0xFFFFFFFF);
    PODBytes uvwMissing;
    uvwMissing.Value(6002, 2).Open(6010).Close(6010);
    // The table gives this mesh no vertices, which leaves the batch arrays, two values each, as
    // the part that does not match the declared numbers.
    PODBytes batchesLie;
    batchesLie.Value(6018, 4).Value(6019, 2).Values(6015, {0, 1}).Values(6016, {1, 1}).Values(6017, {0, 0});

    // Node 0 names node 1 as its parent and node 1 names node 0. Both indices are in range, so a
    // range check alone would accept them, and a walk up the parents would never end.
    PODBytes parentLoop;
    parentLoop.Value(2005, 2).Open(2013).Value(5003, 1).Close(2013).Open(2013).Value(5003, 0).Close(2013);
    PODBytes parentOutside;
    parentOutside.Value(2005, 1).Open(2013).Value(5003, 5).Close(2013);
    // Three frames of three floats need nine values; six cover two frames.
    PODBytes keysTooShort;
    keysTooShort.Value(2009, 3)
        .Value(2005, 1)
        .Open(2013)
        .Value(5003, 0xFFFFFFFF)
        .Value(5002, 0xFFFFFFFF)
        .Value(5012, ePODHasPositionAni);
    keysTooShort.Values(5007, {0, 0, 0, 0, 0, 0}).Close(2013);
    // Eight values make two rotation keys of four. Index 5 is outside whether it counts keys or
    // single values, since 5 + 4 is more than 8.
    PODBytes keyIndexOutside;
    keyIndexOutside.Value(2009, 2)
        .Value(2005, 1)
        .Open(2013)
        .Value(5003, 0xFFFFFFFF)
        .Value(5002, 0xFFFFFFFF)
        .Value(5012, ePODHasRotationAni);
    keyIndexOutside.Values(5008, {0, 0, 0, 0, 0, 0, 0, 0}).Values(5014, {0, 5}).Close(2013);
    PODBytes meshNodesBeyondNodes;
    meshNodesBeyondNodes.Value(2006, 1);
    PODBytes meshIndexOutside;
    meshIndexOutside.Value(2005, 1)
        .Value(2006, 1)
        .Open(2013)
        .Value(5000, 3)
        .Value(5003, 0xFFFFFFFF)
        .Value(5002, 0xFFFFFFFF)
        .Close(2013);
    PODBytes cameraFovShort;
    cameraFovShort.Value(2009, 4).Value(2002, 1).Value(2005, 1).Open(2010).Values(8004, {0, 0}).Close(2010);
    cameraFovShort.Open(2013).Value(5003, 0xFFFFFFFF).Value(5002, 0xFFFFFFFF).Close(2013);
    PODBytes textureIndexOutside;
    textureIndexOutside.Value(2008, 1).Open(2015).Value(3001, 2).Close(2015);
    // One light is declared and supplied, but the scene has no node to place it.
    PODBytes lightWithoutNode;
    lightWithoutNode.Value(2003, 1).Open(2011).Close(2011);

    // Written out by hand because PODSceneFile always closes the scene.
    PODBytes unterminatedScene;
    unterminatedScene.Version().Open(1001).Value(2009, 1);
    PODBytes twoScenes;
    twoScenes.Version().Open(1001).Close(1001).Open(1001).Close(1001);

    return {
        {"empty file", ""},
        {"version only", PODBytes().Version().bytes},
        {"version of length 12", longVersion.bytes},
        {"wrong version text", wrongVersion.bytes},
        {"no version block", PODSceneFile(PODBytes(), false)},
        {"unterminated scene", unterminatedScene.bytes},
        {"two scenes", twoScenes.bytes},
        {"fewer cameras than declared", PODSceneFile(oneCameraOfTwo)},
        {"more cameras than declared", PODSceneFile(threeCamerasOfTwo)},
        {"count beyond the file", PODSceneFile(hugeCount)},
        {"count given twice", PODSceneFile(countTwice)},
        {"block longer than the file", PODSceneFile(lyingLength)},
        {"value block too short", PODSceneFile(shortValue)},
        {"array longer than the file", PODSceneFile(lyingArray)},
        {"interleaved block too small", PODSceneFile(PODMeshFile(2, interleavedTooSmall))},
        {"interleaved block short of whole vertices", PODSceneFile(PODMeshFile(2, partVertexBlock))},
        {"stream offset outside the block", PODSceneFile(PODMeshFile(1, offsetOutside))},
        {"stream shorter than its vertices", PODSceneFile(PODMeshFile(2, streamTooShort))},
        {"stride below one element", PODSceneFile(PODMeshFile(2, strideBelowElement))},
        {"face index beyond the vertices", PODSceneFile(PODMeshFile(2, faceOutside))},
        {"fewer indices than faces", PODSceneFile(PODMeshFile(2, facesTooFew))},
        {"more strips than lengths", PODSceneFile(PODMeshFile(2, stripsTooLong))},
        {"more texture streams than declared", PODSceneFile(PODMeshFile(2, uvwBeyondCount))},
        {"fewer texture streams than declared", PODSceneFile(PODMeshFile(2, uvwMissing))},
        {"texture-stream count block past the end", PODSceneFile(PODMeshFile(2, uvwCountPastTheEnd))},
        {"bone batches beyond their arrays", PODSceneFile(PODMeshFile(0, batchesLie))},
        {"parent loop", PODSceneFile(parentLoop)},
        {"parent outside the nodes", PODSceneFile(parentOutside)},
        {"fewer keys than frames", PODSceneFile(keysTooShort)},
        {"key index beyond the keys", PODSceneFile(keyIndexOutside)},
        {"more mesh nodes than nodes", PODSceneFile(meshNodesBeyondNodes)},
        {"mesh node placing no mesh", PODSceneFile(meshIndexOutside)},
        {"fewer field-of-view keys than frames", PODSceneFile(cameraFovShort)},
        {"texture index outside the textures", PODSceneFile(textureIndexOutside)},
        {"light without its node", PODSceneFile(lightWithoutNode)},
    };
}

} // namespace

TEST(PODMalformed, EveryCaseFailsCleanly)
{
    for (MalformedCase const& c : MalformedCases()) {
        CPVRTModelPOD model;
        // EXPECT rather than ASSERT lets the remaining cases run after one fails.
        EXPECT_EQ(model.ReadFromMemory(c.bytes.data(), c.bytes.size()), 1) << c.name;
        EXPECT_EQ(model.nNumNode, 0u) << c.name;
        EXPECT_EQ(model.pNode, nullptr) << c.name;
    }
}

TEST(PODMalformed, EveryTruncationOfARealFileFails)
{
    std::string const bytes = FixtureBytes();
    // The whole file has to load first; otherwise the failures below would say nothing about the
    // cut.
    ASSERT_EQ(ReadMalformed(bytes), 0);
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_EQ(ReadMalformed(bytes.substr(0, length)), 1) << "truncated to " << length;
}

TEST(PODMalformed, CorruptedBytesNeverReadOutsideTheFile)
{
    // Each byte in turn set to values that make counts, lengths, offsets
    // and indices lie; the sanitizer build catches any stray access.
    std::string const bytes = FixtureBytes();
    unsigned char const corruptions[] = {0x00, 0x01, 0x7F, 0xFF};
    int loaded = 0;
    for (size_t at = 0; at < bytes.size(); ++at) {
        // Where the byte already holds the value, the copy equals the original file and loads.
        for (unsigned char value : corruptions) {
            std::string corrupted = bytes;
            corrupted[at] = static_cast<char>(value);
            CPVRTModelPOD model;
            if (model.ReadFromMemory(corrupted.data(), corrupted.size()) == 0) {
                ++loaded;
                // Loading alone does not use the keys and parent links that were accepted, so the
                // scene is posed too. Frame 2.5 falls between two of the fixture's four frames.
                model.SetFrame(2.5f);
                for (unsigned int i = 0; i < model.nNumNode; ++i)
                    model.GetWorldMatrix(model.pNode[i]);
            }
        }
    }
    // Most corruptions only change values, which still load.
    EXPECT_GT(loaded, 0);
}
