// Shader loading from files and memory, and program linking, with Mesa's
// GLSL compiler.
#include "contrib/pvr/PVRTShader.h"

#include "tests/support/TempFolder.h"
#include "tests/support/GLWindow.h"
#include "norv/vfs/NativeMount.h"
#include "norv/vfs/Vfs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Loads shaders from small files in a temporary folder, compiles and links them with real GL
// calls, and checks the handles and the error text. The fixture writes the files and mounts the
// folder before each test, and shuts the file system down afterwards. This vertex source uses
// SCALE without defining it, so it compiles only when a definition is put in front, either in the
// file or by the loader.
char const* const kVertexSource = "attribute vec4 inVertex;\n"
                                  "attribute vec2 inTexCoord;\n"
                                  "varying vec2 texCoord;\n"
                                  "void main() { texCoord = inTexCoord; gl_Position = inVertex * SCALE; }\n";
char const* const kFragmentSource = "varying vec2 texCoord;\n"
                                    "void main() { gl_FragColor = vec4(texCoord, 0.0, 1.0); }\n";

// Each file stands for one situation: plain.vsh is complete, scaled.vsh needs SCALE from the
// caller, broken.fsh fails to compile, and unfed.fsh compiles but cannot link. The folder is a
// member, so it outlasts the mount that TearDown ends.
class PVRTShaderTest : public GLTest::GLWindow {
protected:
    void SetUp() override
    {
        folder.Write("plain.vsh", std::string("#define SCALE 1.0\n") + kVertexSource);
        folder.Write("scaled.vsh", kVertexSource);
        folder.Write("plain.fsh", kFragmentSource);
        folder.Write("broken.fsh", "void main() { gl_FragColor = undefinedThing; }\n");
        // No vertex shader here writes this varying, and only the linker can notice that.
        folder.Write("unfed.fsh",
                     "varying vec3 neverWritten;\nvoid main() { gl_FragColor = vec4(neverWritten, 1.0); }\n");
        folder.Write("shader.bin", "binary");
        Norv::Vfs::Initialize();
        Norv::MountNative((folder.path + "/").c_str(), "", Norv::VfsMount::FallThrough);
    }
    void TearDown() override
    {
        // PVRTCreateProgram leaves its program in use, and GL keeps a deleted program alive until
        // it is no longer current.
        glUseProgram(0);
        Norv::Vfs::Shutdown();
    }

    // Returns the source text GL holds for a shader, which shows what the loader really handed
    // over. The length GL reports includes the closing zero; the extra byte keeps the buffer valid
    // and terminated even when that length is 0.
    std::string Source(GLuint shader)
    {
        GLint length = 0;
        glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &length);
        std::vector<char> text(size_t(length) + 1, '\0');
        glGetShaderSource(shader, length, nullptr, text.data());
        return text.data();
    }

    TempFolder folder;
    CPVRTString error;
};

TEST_F(PVRTShaderTest, FilesCompileAndLinkWithAttributesInOrder)
{
    GLuint vertex = 0, fragment = 0, program = 0;
    // No plain.vbin exists, so trying to open it would leave a line in the error text.
    ASSERT_EQ(PVRTShaderLoadFromFile("plain.vbin", "plain.vsh", GL_VERTEX_SHADER, 0, &vertex, &error), PVR_SUCCESS)
        << error.c_str();
    EXPECT_STREQ(error.c_str(), "") << "a binary format of 0 skips the binary";
    ASSERT_EQ(PVRTShaderLoadFromFile(nullptr, "plain.fsh", GL_FRAGMENT_SHADER, 0, &fragment, &error), PVR_SUCCESS);
    // The reverse of the order in which the shader declares them, so locations 0 and 1 can only
    // come from this array.
    char const* attributes[] = {"inTexCoord", "inVertex"};
    ASSERT_EQ(PVRTCreateProgram(&program, vertex, fragment, attributes, 2, &error), PVR_SUCCESS) << error.c_str();
    EXPECT_EQ(glGetAttribLocation(program, "inTexCoord"), 0);
    EXPECT_EQ(glGetAttribLocation(program, "inVertex"), 1);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(GLuint(current), program);

    // With a count of 0 no names are bound, and the same two shaders can be linked a second time.
    // The caller still owns them and deletes them itself.
    GLuint bare = 0;
    ASSERT_EQ(PVRTCreateProgram(&bare, vertex, fragment, attributes, 0, &error), PVR_SUCCESS);
    glDeleteProgram(bare);
    glDeleteProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

TEST_F(PVRTShaderTest, DefinitionsComeFirstEachOnItsOwnLine)
{
    GLuint shader = 0;
    char const* defines[] = {"SCALE 2.0", "LIGHTING"};
    // The binary exists and the format is not 0, so only the definitions can be the reason that it
    // is passed over.
    ASSERT_EQ(PVRTShaderLoadFromFile("shader.bin", "scaled.vsh", GL_VERTEX_SHADER, 1, &shader, &error, nullptr,
                                     defines, 2),
              PVR_SUCCESS)
        << error.c_str();
    EXPECT_STREQ(error.c_str(), "") << "with definitions the binary is not offered";
    EXPECT_EQ(Source(shader), std::string("#define SCALE 2.0\n#define LIGHTING\n") + kVertexSource);
    glDeleteShader(shader);
}

// The return value decides success, not the text: a load can succeed and still leave a line about
// the binary.
TEST_F(PVRTShaderTest, FailuresReportThroughTheErrorText)
{
    GLuint shader = 0;
    // A binary is refused even when it opens; the source still loads.
    EXPECT_EQ(PVRTShaderLoadFromFile("shader.bin", "plain.vsh", GL_VERTEX_SHADER, 1, &shader, &error), PVR_SUCCESS);
    EXPECT_STREQ(error.c_str(), "Failed to open shader shader.bin\n");
    glDeleteShader(shader);

    // Compiling replaces the binary's line.
    EXPECT_EQ(PVRTShaderLoadFromFile("shader.bin", "broken.fsh", GL_FRAGMENT_SHADER, 1, &shader, &error),
              PVR_FAIL);
    std::string text = error.c_str();
    // Finding the prefix at position 0 means the text starts with it, so the earlier line about
    // the binary is gone. The size check after it asks for some compiler output between the prefix
    // and the line feed.
    EXPECT_EQ(text.rfind("Failed to compile shader: ", 0), 0u) << text;
    EXPECT_GT(text.size(), std::string("Failed to compile shader: \n").size());
    EXPECT_EQ(text.back(), '\n');
    // After a failed compile no shader is left for the caller to delete.
    EXPECT_FALSE(glIsShader(shader));

    EXPECT_EQ(PVRTShaderLoadFromFile("missing.bin", "missing.fsh", GL_FRAGMENT_SHADER, 1, &shader, &error), PVR_FAIL);
    // When neither file opens, both lines are kept, the binary's first because it is tried first.
    EXPECT_STREQ(error.c_str(), "Failed to open shader missing.bin\nFailed to open shader missing.fsh\n");

    EXPECT_EQ(PVRTShaderLoadBinaryFromMemory("x", 1, GL_VERTEX_SHADER, 1, &shader, &error), PVR_FAIL);
}

// Unlike a failed compile, a failed link still hands back a live program, so the caller has to
// delete it. With a count of 0 the attribute array may be null.
TEST_F(PVRTShaderTest, LinkFailureKeepsTheProgram)
{
    GLuint vertex = 0, fragment = 0, program = 0;
    ASSERT_EQ(PVRTShaderLoadFromFile(nullptr, "plain.vsh", GL_VERTEX_SHADER, 0, &vertex, &error), PVR_SUCCESS);
    ASSERT_EQ(PVRTShaderLoadFromFile(nullptr, "unfed.fsh", GL_FRAGMENT_SHADER, 0, &fragment, &error), PVR_SUCCESS)
        << error.c_str();
    EXPECT_EQ(PVRTCreateProgram(&program, vertex, fragment, nullptr, 0, &error), PVR_FAIL);
    EXPECT_EQ(std::string(error.c_str()).rfind("Failed to link: ", 0), 0u) << error.c_str();
    EXPECT_TRUE(glIsProgram(program));
    glDeleteProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

} // namespace
