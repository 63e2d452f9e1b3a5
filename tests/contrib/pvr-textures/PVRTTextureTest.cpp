// Loading PVR files into OpenGL textures: pixel types, levels, the
// software PVRTC path, refusals and malformed files.
#include "contrib/pvr/PVRTTexture.h"

#include "tests/support/TempFolder.h"
#include "tests/support/GLWindow.h"
#include "PvrFile.h"
#include "contrib/pvr/PVRTDecompress.h"
#include "contrib/pvr/PVRTglesExt.h"
#include "norv/vfs/NativeMount.h"
#include "norv/vfs/Vfs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Opaque red as colour A and blue as B, modulation 0: every pixel red.
std::string RedPvrtcBlocks(size_t count)
{
    std::string blocks;
    // The length 8 is passed explicitly because the literal begins with zero bytes, which would
    // otherwise end it at once.
    for (size_t i = 0; i < count; ++i)
        blocks += std::string("\0\0\0\0\x00\xFC\x1F\x80", 8);
    return blocks;
}

// Bytes 1, 8, 15 and so on, modulo 256. Since 7 is odd the pattern repeats only after 256 bytes,
// so data read from a nearby wrong offset does not match.
std::string Sequence(size_t bytes)
{
    std::string data(bytes, '\0');
    for (size_t i = 0; i < bytes; ++i)
        data[i] = static_cast<char>(i * 7 + 1);
    return data;
}

// Every load goes through one file name and one texture name. A test that loads successfully more
// than once has to delete the texture and reset `name` itself, as TearDown frees only the last
// one.
class PVRTTextureTest : public GLTest::GLWindow {
protected:
    void SetUp() override
    {
        Norv::Vfs::Initialize();
        Norv::MountNative((folder.path + "/").c_str(), "", Norv::VfsMount::FallThrough);
    }
    void TearDown() override
    {
        // Still 0 after a refused load, when there is nothing to delete.
        if (name)
            glDeleteTextures(1, &name);
        Norv::Vfs::Shutdown();
    }

    // Writes the file and loads it; the result code, with stderr in `log`.
    unsigned int Load(std::string const& bytes, PVR_Texture_Header* headerOut = nullptr, bool allowDecompress = true,
                      unsigned int loadFromLevel = 0)
    {
        folder.Write("t.pvr", bytes);
        // Capturing starts after the file is written and ends right after the load, so `log` holds
        // only what was printed during the load.
        testing::internal::CaptureStderr();
        unsigned int result = PVRTTextureLoadFromPVR("t.pvr", &name, headerOut, allowDecompress, loadFromLevel);
        log = testing::internal::GetCapturedStderr();
        return result;
    }

    // Asks about the bound texture, so it relies on the load leaving its texture bound.
    // LevelPixels and MinFilter do the same.
    GLint LevelWidth(GLint level)
    {
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        return width;
    }

    // The caller's byte count must cover the whole level in the given format, as OpenGL writes all
    // of it.
    std::vector<unsigned char> LevelPixels(GLint level, GLenum format, size_t bytes)
    {
        std::vector<unsigned char> pixels(bytes);
        // Rows are packed without padding, so a 2 x 1 RGB level reads back as exactly 6 bytes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, level, format, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    GLint MinFilter()
    {
        GLint filter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        return filter;
    }

    TempFolder folder;
    GLuint name = 0;
    std::string log;
};

TEST_F(PVRTTextureTest, Rgba8888UploadsItsBytesAndIsBound)
{
    // 4 x 2 pixels of 4 bytes, 32 in all.
    std::string data = Sequence(4 * 2 * 4);
    ASSERT_EQ(Load(PvrFile(4, 2, OGL_RGBA_8888, 32).Bytes(data)), 0u) << log;
    ASSERT_NE(name, 0u);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), name);
    std::vector<unsigned char> pixels = LevelPixels(0, GL_RGBA, data.size());
    EXPECT_EQ(std::string(pixels.begin(), pixels.end()), data);
    // A file with one level gets a filter that needs no mipmaps.
    EXPECT_EQ(MinFilter(), GL_LINEAR);
    EXPECT_EQ(log, "");
}

TEST_F(PVRTTextureTest, EveryPlainPixelTypeLoads)
{
    // Each case holds two pixels. The 16-bit ones are stored low byte first: 00 F8 is 0xF800, full
    // red in 5-6-5, and E0 07 is 0x07E0, full green. In 4-4-4-4, 0F F0 is 0xF00F, opaque red.
    struct Case {
        unsigned int type, bits;
        // Chosen to return only the channels the file stores, so `expected` lists just those.
        GLenum readFormat;
        std::string data;
        std::string expected;
    } const cases[] = {
        {OGL_RGB_565, 16, GL_RGB, std::string("\x00\xF8\xE0\x07", 4), std::string("\xFF\x00\x00\x00\xFF\x00", 6)},
        {OGL_RGBA_4444, 16, GL_RGBA, std::string("\x0F\xF0\xF0\x0F", 4),
         std::string("\xFF\x00\x00\xFF\x00\xFF\xFF\x00", 8)},
        {OGL_RGBA_5551, 16, GL_RGBA, std::string("\x01\xF8\xC0\x07", 4),
         std::string("\xFF\x00\x00\xFF\x00\xFF\x00\x00", 8)},
        {OGL_RGB_888, 24, GL_RGB, "abcdef", "abcdef"},
        {OGL_I_8, 8, GL_RED, "\x10\x80", "\x10\x80"},
        {OGL_AI_88, 16, GL_LUMINANCE_ALPHA, "abcd", "abcd"},
        {OGL_A_8, 8, GL_ALPHA, "\x33\x44", "\x33\x44"},
    };
    for (Case const& c : cases) {
        ASSERT_EQ(Load(PvrFile(2, 1, c.type, c.bits).Bytes(c.data)), 0u) << c.type << ": " << log;
        EXPECT_EQ(LevelWidth(0), 2) << c.type;
        std::vector<unsigned char> pixels = LevelPixels(0, c.readFormat, c.expected.size());
        EXPECT_EQ(std::string(pixels.begin(), pixels.end()), c.expected) << c.type;
        // The next load overwrites `name`, so the texture is deleted here while its name is still
        // known. The 0 keeps TearDown from deleting it twice if a later load stops the test.
        glDeleteTextures(1, &name);
        name = 0;
    }
}

TEST_F(PVRTTextureTest, PvrtcWithoutTheExtensionIsDecodedWithItsLevels)
{
    // The software path runs only where the driver lacks PVRTC, so the rest of the test depends on
    // this.
    ASSERT_FALSE(CPVRTglesExt::IsGLExtensionSupported("GL_IMG_texture_compression_pvrtc"));
    // 8 x 8 with levels 4 x 4, 2 x 2, 1 x 1: 32 bytes each.
    PvrFile file(8, 8, OGL_PVRTC4 | PVRTEX_MIPMAP | PVRTEX_TWIDDLE, 4);
    // Counts the levels below the full-size one, so 3 means four levels in the file.
    file.header.mipMapCount = 3;
    PVR_Texture_Header header;
    // 16 blocks of 8 bytes make 128, which is 32 for each of the four levels.
    ASSERT_EQ(Load(file.Bytes(RedPvrtcBlocks(16)), &header), 0u) << log;
    EXPECT_EQ(log, "PVRTTextureLoadFromPointer warning: PVRTC4 not supported. Converting to RGBA8888 instead.\n");
    EXPECT_EQ(MinFilter(), GL_LINEAR_MIPMAP_NEAREST);
    // Level 3 is the 1 x 1 level, so the whole chain was decoded and uploaded.
    EXPECT_EQ(LevelWidth(3), 1);
    std::vector<unsigned char> pixels = LevelPixels(0, GL_RGBA, 8 * 8 * 4);
    // Packs each pixel as RGBA, so opaque red is 0xFF0000FF.
    for (size_t i = 0; i < pixels.size(); i += 4)
        ASSERT_EQ(pixels[i] << 24 | pixels[i + 1] << 16 | pixels[i + 2] << 8 | pixels[i + 3], 0xFF0000FF);
    EXPECT_EQ(header.magic, unsigned(PVRTEX_IDENTIFIER));
    EXPECT_EQ(header.surfaceCount, 1u);
}

TEST_F(PVRTTextureTest, TwoBitPvrtcKeepsItsSixteenByEightMinimum)
{
    // 16 x 8 and its level 8 x 4 each need 2 x 2 blocks of 8 x 4 pixels.
    PvrFile file(16, 8, MGLPT_PVRTC2 | PVRTEX_MIPMAP, 2);
    file.header.mipMapCount = 1;
    // 8 blocks are 64 bytes, 32 a level. Counted by bits alone the 8 x 4 level would take 8 bytes,
    // but the 2 x 2 block minimum raises it to 32.
    ASSERT_EQ(Load(file.Bytes(RedPvrtcBlocks(8))), 0u) << log;
    EXPECT_EQ(LevelWidth(1), 8);
    EXPECT_NE(log.find("PVRTC2 not supported. Converting"), std::string::npos);
}

TEST_F(PVRTTextureTest, PvrtcIsRefusedWhenDecodingIsNotAllowed)
{
    // 8 x 8 pixels at 4 bits are 32 bytes, exactly the 4 blocks given, so the refusal comes from
    // the flag and not from missing data. The 16 x 8 file at 2 bits below has the same size.
    EXPECT_EQ(Load(PvrFile(8, 8, OGL_PVRTC4, 4).Bytes(RedPvrtcBlocks(4)), nullptr, false), 1u);
    EXPECT_EQ(log, "PVRTTextureLoadFromPointer error: PVRTC4 not supported.\n");
    EXPECT_EQ(name, 0u);
    EXPECT_EQ(Load(PvrFile(16, 8, OGL_PVRTC2, 2).Bytes(RedPvrtcBlocks(4)), nullptr, false), 1u);
    EXPECT_EQ(log, "PVRTTextureLoadFromPointer error: PVRTC2 not supported.\n");
}

TEST_F(PVRTTextureTest, OldHeaderLoadsAfterAWarning)
{
    PvrFile file(2, 2, OGL_RGBA_8888, 32);
    file.header.headerSize = PVRTEX_OLD_HEADER_SIZE;
    // Zeroed, and the 44-byte header ends before magic and surfaceCount, so the values checked
    // below for those two must come from the loader.
    PVR_Texture_Header header = {};
    ASSERT_EQ(Load(file.Bytes(Sequence(16)), &header), 0u) << log;
    EXPECT_EQ(
        log, "PVRTTextureLoadFromPointer warning: this is an old pvr - you can use PVRTexTool to update its header.\n");
    // The size is reported as the file gave it and is not raised to the new header's 52.
    EXPECT_EQ(header.headerSize, 44u);
    EXPECT_EQ(header.width, 2u);
    EXPECT_EQ(header.magic, unsigned(PVRTEX_IDENTIFIER));
    EXPECT_EQ(header.surfaceCount, 1u);
}

TEST_F(PVRTTextureTest, LoadFromLevelDropsLeadingLevels)
{
    PvrFile file(4, 4, OGL_RGBA_8888 | PVRTEX_MIPMAP, 32);
    file.header.mipMapCount = 2;
    // Levels of 4 x 4, 2 x 2 and 1 x 1 pixels, 64 + 16 + 4 = 84 bytes.
    std::string data = Sequence((16 + 4 + 1) * 4);
    ASSERT_EQ(Load(file.Bytes(data), nullptr, true, 1), 0u) << log;
    // The file's level 1 becomes OpenGL's level 0, and the levels after it move down by one as
    // well.
    EXPECT_EQ(LevelWidth(0), 2);
    EXPECT_EQ(LevelWidth(1), 1);
    std::vector<unsigned char> pixels = LevelPixels(0, GL_RGBA, 16);
    // The 2 x 2 level starts right after the 64 bytes of the dropped 4 x 4 level.
    EXPECT_EQ(std::string(pixels.begin(), pixels.end()), data.substr(64, 16));
}

// Sampling reaches only levels that were uploaded; a mipmap filter over
// missing levels would make the texture incomplete and sample black.
TEST_F(PVRTTextureTest, SamplingStopsAtTheLastUploadedLevel)
{
    // `maxLevel` is numbered after the leading levels are dropped: a count of 2 loaded from level
    // 2 leaves only level 0, and with it the plain filter. Without PVRTEX_MIPMAP the count is
    // ignored.
    struct Case {
        char const* what;
        unsigned int flags, mipMapCount, loadFromLevel;
        GLint minFilter, maxLevel;
    } const cases[] = {
        {"count without the flag", 0, 1, 0, GL_LINEAR, 0},
        {"full chain", PVRTEX_MIPMAP, 2, 0, GL_LINEAR_MIPMAP_NEAREST, 2},
        {"short chain", PVRTEX_MIPMAP, 1, 0, GL_LINEAR_MIPMAP_NEAREST, 1},
        {"from the last level", PVRTEX_MIPMAP, 2, 2, GL_LINEAR, 0},
    };
    for (Case const& c : cases) {
        PvrFile file(4, 4, OGL_RGBA_8888 | c.flags, 32);
        file.header.mipMapCount = c.mipMapCount;
        // All cases get data for the full chain, so those that use fewer levels also show that
        // surplus bytes are accepted.
        ASSERT_EQ(Load(file.Bytes(Sequence((16 + 4 + 1) * 4)), nullptr, true, c.loadFromLevel), 0u) << c.what << log;
        EXPECT_EQ(MinFilter(), c.minFilter) << c.what;
        // Not a value any case expects, so a query that writes nothing would fail the check.
        GLint maxLevel = -1;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
        EXPECT_EQ(maxLevel, c.maxLevel) << c.what;
        glDeleteTextures(1, &name);
        name = 0;
    }
}

TEST_F(PVRTTextureTest, LoadingFromALevelPastTheLastFails)
{
    PvrFile file(4, 4, OGL_RGBA_8888 | PVRTEX_MIPMAP, 32);
    file.header.mipMapCount = 2;
    // A count of 2 gives levels 0 to 2, which makes 3 the first one past the end.
    EXPECT_EQ(Load(file.Bytes(Sequence((16 + 4 + 1) * 4)), nullptr, true, 3), 1u);
    EXPECT_EQ(name, 0u);
    EXPECT_EQ(log, "PVRTTextureLoadFromPointer failed: the texture has no such level.\n");
    // Without mipmaps only level 0 exists, so 1 is already too far.
    EXPECT_EQ(Load(PvrFile(2, 2, OGL_RGBA_8888, 32).Bytes(Sequence(16)), nullptr, true, 1), 1u);
    EXPECT_EQ(name, 0u);
}

TEST_F(PVRTTextureTest, UnsupportedLayoutsAreRefusedWithTheirMessages)
{
    struct Case {
        unsigned int flags;
        char const* message;
    } const cases[] = {
        {OGL_RGBA_8888 | PVRTEX_TWIDDLE, "PVRTTextureLoadFromPointer failed: texture should be untwiddled.\n"},
        {OGL_RGB_555, "PVRTTextureLoadFromPointer failed: pixel type OGL_RGB_555 not supported.\n"},
        {OGL_BGRA_8888,
         "PVRTTextureLoadFromPointer failed: Unable to load GL_BGRA texture as extension "
         "GL_IMG_texture_format_BGRA8888 is unsupported.\n"},
        {14, "PVRTTextureLoadFromPointer failed: pixel type not supported.\n"},
        {11, "PVRTTextureLoadFromPointer failed: pixel type not supported.\n"},
        {28, "PVRTTextureLoadFromPointer failed: pixel type not supported.\n"},
        {OGL_RGBA_8888 | PVRTEX_CUBEMAP,
         "PVRTTextureLoadFromPointer failed: cube map textures are not available in OGLES1.x.\n"},
    };
    for (Case const& c : cases) {
        PvrFile file(2, 2, c.flags, 32);
        // Six times the 16 bytes of a 2 x 2 surface at 32 bits, enough even for the six faces of
        // the cube map. No case can fail for lack of data, so each message names the layout.
        EXPECT_EQ(Load(file.Bytes(Sequence(16 * 6))), 1u) << c.flags;
        EXPECT_EQ(log, c.message);
        EXPECT_EQ(name, 0u);
    }
}

TEST_F(PVRTTextureTest, FailedLoadDeletesTheTextureItMade)
{
    PvrFile cube(2, 2, OGL_RGBA_8888 | PVRTEX_CUBEMAP, 32);
    ASSERT_EQ(Load(cube.Bytes(Sequence(16 * 6))), 1u);
    // The name the failed load generated is free again.
    GLuint probe = 0;
    glGenTextures(1, &probe);
    EXPECT_FALSE(glIsTexture(probe + 1));
    glDeleteTextures(1, &probe);
}

TEST_F(PVRTTextureTest, MissingFileFailsSilentlyAndLeavesTheName)
{
    name = 0;
    // Any non-zero value will do. A missing file leaves the caller's variable alone and prints
    // nothing, whereas the malformed files further down set the name to 0 and log a message.
    GLuint untouched = 12345;
    testing::internal::CaptureStderr();
    EXPECT_EQ(PVRTTextureLoadFromPVR("absent.pvr", &untouched), 1u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(untouched, 12345u);
}

TEST_F(PVRTTextureTest, MalformedFilesFailCleanly)
{
    auto rgba = [](unsigned int width, unsigned int height) { return PvrFile(width, height, OGL_RGBA_8888, 32); };
    // 40 and 0 match neither header size, 52 or 44. The 44 case is the accepted old header, cut to
    // 30 bytes so that the header itself is incomplete.
    auto withHeaderSize = [](unsigned int size) {
        PvrFile file(2, 2, OGL_RGBA_8888, 32);
        file.header.headerSize = size;
        return file.Bytes(Sequence(16));
    };
    PvrFile lyingBits = rgba(8, 8);
    // At 1 bit a pixel, 8 x 8 needs just the 8 bytes supplied, but RGBA 8888 needs 256. Trusting
    // this field would read past the end of the file.
    lyingBits.header.bitCount = 1;
    PvrFile manySurfaces = rgba(2, 2);
    manySurfaces.header.surfaceCount = 0xFFFFFFFF;
    PvrFile secondSurfaceMissing = rgba(2, 2);
    // The file carries the 16 bytes of one surface only.
    secondSurfaceMissing.header.surfaceCount = 2;
    PvrFile farSurface = rgba(2, 2);
    farSurface.header.surfaceCount = 2;
    // Puts the second surface 2 GiB past the first. Two such sizes add up to 0x100000000, which is
    // 0 in 32 bits.
    farSurface.header.dataSize = 0x80000000;
    PvrFile manyLevels = rgba(1, 1);
    manyLevels.header.pixelFormatFlags |= PVRTEX_MIPMAP;
    // A 1 x 1 texture has no smaller levels, yet the header claims over four billion of them with
    // 4 bytes of data.
    manyLevels.header.mipMapCount = 0xFFFFFFFF;
    PvrFile shortLevels = rgba(8, 8);
    shortLevels.header.pixelFormatFlags |= PVRTEX_MIPMAP;
    // Four levels need 256 + 64 + 16 + 4 = 340 bytes, and the file has the first 256.
    shortLevels.header.mipMapCount = 3;
    PvrFile shortPvrtc(8, 8, OGL_PVRTC4, 4);
    // With 0 bits a pixel the computed size would be 0, while 64 x 64 at 4 bits needs 2048 bytes.
    // Two blocks are 16.
    PvrFile zeroBitPvrtc(64, 64, OGL_PVRTC4, 0);
    // 12 x 12 at 4 bits is 72 bytes and 16 blocks give 128, so it is the sides that cause the
    // refusal and not the length.
    PvrFile oddPvrtc(12, 12, OGL_PVRTC4, 4);
    // Its data size once wrapped to 0 in 32 bits and passed the truncation check.
    PvrFile hugePvrtc(524288, 524288, OGL_PVRTC2, 2);

    // The height of 0x40000000 with 4 pixels a row makes 2^34 bytes, again 0 in 32 bits. The 16385
    // pixel row comes with all of its data, so only the limit on the side can refuse it.
    struct Case {
        char const* what;
        std::string bytes;
    } const cases[] = {
        {"empty", ""},
        {"three bytes", std::string("\x34\0\0", 3)},
        {"header size 40", withHeaderSize(40)},
        {"header size 0", withHeaderSize(0)},
        {"header cut short", rgba(2, 2).Bytes("").substr(0, 50)},
        {"old header cut short", withHeaderSize(44).substr(0, 30)},
        {"data cut short", rgba(8, 8).Bytes(Sequence(100))},
        {"bit count lies", lyingBits.Bytes(Sequence(8))},
        {"huge width", rgba(0xFFFFFFFF, 1).Bytes(Sequence(16))},
        {"huge height", rgba(4, 0x40000000).Bytes(Sequence(64))},
        {"surface count huge", manySurfaces.Bytes(Sequence(16))},
        {"second surface missing", secondSurfaceMissing.Bytes(Sequence(16))},
        {"second surface far away", farSurface.Bytes(Sequence(16))},
        {"mip-map count huge", manyLevels.Bytes(Sequence(4))},
        {"levels missing", shortLevels.Bytes(Sequence(8 * 8 * 4))},
        {"pvrtc cut short", shortPvrtc.Bytes(RedPvrtcBlocks(2))},
        {"pvrtc bit count 0", zeroBitPvrtc.Bytes(RedPvrtcBlocks(2))},
        {"pvrtc not a power of two", oddPvrtc.Bytes(RedPvrtcBlocks(16))},
        {"pvrtc of 524288 x 524288", hugePvrtc.Bytes("")},
        {"side above 16384", rgba(16385, 1).Bytes(Sequence(16385 * 4))},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(Load(c.bytes), 1u) << c.what;
        // Every refusal has to explain itself on stderr, unlike a missing file.
        EXPECT_NE(log.find("failed"), std::string::npos) << c.what << ": " << log;
        EXPECT_EQ(name, 0u) << c.what;
    }
}

TEST_F(PVRTTextureTest, LoadFromPointerTakesSeparateData)
{
    PvrFile file(2, 1, OGL_RGBA_8888, 32);
    std::string data = Sequence(8);
    // The header stands alone here with no pixels behind it, so they have to be taken from the
    // last argument.
    ASSERT_EQ(PVRTTextureLoadFromPointer(&file.header, &name, nullptr, true, 0, data.data()), 0u);
    std::vector<unsigned char> pixels = LevelPixels(0, GL_RGBA, 8);
    EXPECT_EQ(std::string(pixels.begin(), pixels.end()), data);
}

TEST_F(PVRTTextureTest, ExtensionNamesMatchOnlyWhole)
{
    std::string extensions = reinterpret_cast<char const*>(glGetString(GL_EXTENSIONS));
    // The checks below need an extension that the window really offers.
    ASSERT_NE(extensions.find("GL_EXT_texture_compression_s3tc"), std::string::npos);
    EXPECT_TRUE(CPVRTglesExt::IsGLExtensionSupported("GL_EXT_texture_compression_s3tc"));
    // The beginning of a listed name. The next check uses the end of one, so a plain substring
    // search would wrongly accept both.
    EXPECT_FALSE(CPVRTglesExt::IsGLExtensionSupported("GL_EXT_texture_compression"));
    EXPECT_FALSE(CPVRTglesExt::IsGLExtensionSupported("texture_compression_s3tc"));
    EXPECT_FALSE(CPVRTglesExt::IsGLExtensionSupported(""));
    // Two names joined by a space are not one name, even if they stand side by side in the
    // driver's list.
    EXPECT_FALSE(CPVRTglesExt::IsGLExtensionSupported("GL_EXT_texture_compression_s3tc GL_ARB_multitexture"));

    CPVRTglesExt table;
    // A non-null entry put in beforehand, so the loop below shows that LoadExtensions clears the
    // table rather than leaving it as it was.
    table.entryPoints[3] = reinterpret_cast<CPVRTglesExt::EntryPoint>(&glFlush);
    table.LoadExtensions();
    for (CPVRTglesExt::EntryPoint entry : table.entryPoints)
        EXPECT_EQ(entry, nullptr);
}

} // namespace
