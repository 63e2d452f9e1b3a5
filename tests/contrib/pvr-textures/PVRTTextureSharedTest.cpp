// Textures of PVR files shared by their holders: one texture for the same
// bytes under any name, kept until its last holder gives it back.
#include "contrib/pvr/PVRTTextureShared.h"

#include "tests/support/GLWindow.h"
#include "tests/support/TempFolder.h"
#include "PvrFile.h"
#include "norv/vfs/NativeMount.h"
#include "norv/vfs/Vfs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A 2 x 2 RGBA file whose four pixels all have the colour given.
std::string SolidPvr(std::string const& rgba)
{
    // Four pixels of four bytes fill the 2 x 2 level exactly. Callers pass plain literals, so a
    // colour must not contain a zero byte, which would end the string early.
    return PvrFile(2, 2, OGL_RGBA_8888, 32).Bytes(rgba + rgba + rgba + rgba);
}

class PVRTTextureSharedTest : public GLTest::GLWindow {
protected:
    void SetUp() override
    {
        // The file system has to be up before the temporary folder is mounted. The tests then load
        // by names relative to that folder.
        Norv::Vfs::Initialize();
        Norv::MountNative((folder.path + "/").c_str(), "", Norv::VfsMount::FallThrough);
    }
    void TearDown() override
    {
        // The holds are the process's: each test gives back all of its own.
        for (GLuint texture : held)
            PVRTTextureReleaseShared(texture);
        Norv::Vfs::Shutdown();
    }

    // Returns 0 when the load fails. Each success adds one entry to `held`, even if the texture is
    // already there, so the entries match the holds still to be given back.
    GLuint Load(char const* file, PVR_Texture_Header* header = nullptr)
    {
        GLuint texture = 0;
        if (PVRTTextureLoadShared(file, &texture, header) == PVR_SUCCESS)
            held.push_back(texture);
        return texture;
    }

    // Drops a single entry, so other holds on the same texture stay listed for TearDown. The
    // texture must be in `held`, because erasing the end iterator is undefined.
    void Release(GLuint texture)
    {
        held.erase(std::find(held.begin(), held.end(), texture));
        PVRTTextureReleaseShared(texture);
    }

    // The texture's first pixel, as OpenGL holds it.
    std::string FirstPixel(GLuint texture)
    {
        // This changes the bound texture, so a test of what a load left bound has to come before
        // it.
        glBindTexture(GL_TEXTURE_2D, texture);
        // glGetTexImage writes the whole level, so the buffer takes all 16 bytes although only the
        // first four are returned.
        std::vector<unsigned char> pixels(2 * 2 * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return std::string(pixels.begin(), pixels.begin() + 4);
    }

    TempFolder folder;
    std::vector<GLuint> held;
};

TEST_F(PVRTTextureSharedTest, FilesOfTheSameBytesShareOneTextureAndOthersHaveTheirOwn)
{
    folder.Write("first.pvr", SolidPvr("\x10\x20\x30\xFF"));
    folder.Write("props/same.pvr", SolidPvr("\x10\x20\x30\xFF"));
    // The same size, other pixels.
    folder.Write("other.pvr", SolidPvr("\x10\x20\x31\xFF"));

    GLuint const first = Load("first.pvr");
    ASSERT_NE(first, 0u);
    PVR_Texture_Header header = {};
    // The header starts zeroed, so the width checked next must have been filled in by this call,
    // even though no new texture was made.
    EXPECT_EQ(Load("props/same.pvr", &header), first);
    EXPECT_EQ(header.width, 2u) << "a texture handed back again still tells its file's header";
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), first) << "handed back bound, as a loaded one is";
    EXPECT_EQ(Load("first.pvr"), first);

    GLuint const other = Load("other.pvr");
    ASSERT_NE(other, 0u);
    // One byte of each pixel differs, which is enough to keep the two apart.
    EXPECT_NE(other, first);
    EXPECT_EQ(FirstPixel(first), std::string("\x10\x20\x30\xFF", 4));
    EXPECT_EQ(FirstPixel(other), std::string("\x10\x20\x31\xFF", 4));
}

TEST_F(PVRTTextureSharedTest, TheTextureLastsUntilItsLastHolderGivesItBack)
{
    folder.Write("kept.pvr", SolidPvr("\x40\x50\x60\xFF"));
    GLuint const texture = Load("kept.pvr");
    // The second load returns the same name but adds a second hold, so two releases are needed.
    ASSERT_EQ(Load("kept.pvr"), texture);

    Release(texture);
    // One hold is left, so both the texture and its pixels must still be there.
    EXPECT_TRUE(glIsTexture(texture));
    EXPECT_EQ(FirstPixel(texture), std::string("\x40\x50\x60\xFF", 4));
    Release(texture);
    // The last release deletes the OpenGL texture itself, not only the record of it.
    EXPECT_FALSE(glIsTexture(texture));

    // Loaded again afresh, as a board loaded a second time is.
    GLuint const again = Load("kept.pvr");
    // OpenGL may hand out the freed name again, so the test compares pixels and not names.
    ASSERT_NE(again, 0u);
    EXPECT_EQ(FirstPixel(again), std::string("\x40\x50\x60\xFF", 4));
}

TEST_F(PVRTTextureSharedTest, AFileWrittenAnewUnderItsNameGetsATextureOfItsNewBytes)
{
    folder.Write("changed.pvr", SolidPvr("\x70\x71\x72\xFF"));
    GLuint const before = Load("changed.pvr");
    folder.Write("changed.pvr", SolidPvr("\x70\x71\x73\xFF"));
    // The match is by content, so the old texture is not returned for the rewritten file. It is
    // still held, so the new one cannot reuse its name.
    GLuint const after = Load("changed.pvr");
    ASSERT_NE(after, 0u);
    EXPECT_NE(after, before);
    EXPECT_EQ(FirstPixel(after), std::string("\x70\x71\x73\xFF", 4));
    EXPECT_EQ(FirstPixel(before), std::string("\x70\x71\x72\xFF", 4));
}

TEST_F(PVRTTextureSharedTest, FailedLoadsHoldNothingAndAnUnsharedTextureIsDeleted)
{
    // Starts non-zero to show that a failed load writes 0. These calls bypass Load, since a
    // failure leaves nothing to give back.
    GLuint texture = 123;
    EXPECT_EQ(PVRTTextureLoadShared("missing.pvr", &texture), PVR_FAIL);
    EXPECT_EQ(texture, 0u);

    // The whole file is 52 bytes of header and 16 of pixels. Cutting it at 60 leaves half of the
    // pixels.
    folder.Write("short.pvr", SolidPvr("\x01\x02\x03\xFF").substr(0, 60));
    texture = 123;
    EXPECT_EQ(PVRTTextureLoadShared("short.pvr", &texture), PVR_FAIL);
    EXPECT_EQ(texture, 0u);
    // Whole now: the failed load left nothing behind to hand back.
    folder.Write("short.pvr", SolidPvr("\x01\x02\x03\xFF"));
    GLuint const whole = Load("short.pvr");
    ASSERT_NE(whole, 0u);
    EXPECT_EQ(FirstPixel(whole), std::string("\x01\x02\x03\xFF", 4));

    // Zero, the name a failed load reports, may be released too.
    PVRTTextureReleaseShared(0);
    GLuint unshared = 0;
    glGenTextures(1, &unshared);
    // glGenTextures only reserves a name. It counts as a texture for glIsTexture once it has been
    // bound.
    glBindTexture(GL_TEXTURE_2D, unshared);
    ASSERT_TRUE(glIsTexture(unshared));
    // A texture that never came from a shared load has no other holders, so releasing it deletes
    // it at once.
    PVRTTextureReleaseShared(unshared);
    EXPECT_FALSE(glIsTexture(unshared));
}

} // namespace
