// The GLSL compiler released once builds rest, and programs built after it.
#include "tests/support/GLWindow.h"

#include "norv/base/core/SteadyClock.h"
#include "norv/graphics/OpenGL.h"
#include "norv/graphics/OpenGLShader.h"
#include "norv/graphics/ShaderCompiler.h"
#include "norv/graphics/ShaderLibrary.h"

namespace {

using namespace Norv;
using namespace GLTest;

// Builds a program, then asks for the release at times worked out from a clock reading instead of
// waiting. The release is refused while builds are recent, granted once after the rest period, and
// refused again as nothing new was built. Then the programs are dropped and built again, and a
// drawn pixel shows that the batcher works with its new ones.
class ShaderCompiler : public GLEngineWindow {
protected:
    void SetUp() override { StartOpenGL(Config{true, true}); }
};

TEST_F(ShaderCompiler, IsReleasedOnceBuildsRestAndBuildsAgainAfter)
{
    ASSERT_TRUE(GetGLCaps().releaseShaderCompiler) << "the renderer the game is measured on offers the release";
    SmartPtr<OpenGLShader> tint(new OpenGLShader(false));
    tint->Load(ShaderLibrary::TintVertex, ShaderLibrary::TintFragment);
    // Taken just before Enable, so a build made there is slightly later; the extra second below
    // covers that gap.
    double const built = SteadySeconds();
    ASSERT_TRUE(tint->Enable());
    EXPECT_FALSE(ReleaseShaderCompilerAtRest(built + kShaderCompilerRestSeconds / 2)) << "builds still going on";
    EXPECT_TRUE(ReleaseShaderCompilerAtRest(built + kShaderCompilerRestSeconds + 1));
    EXPECT_FALSE(ReleaseShaderCompilerAtRest(built + 60)) << "nothing built since";

    // Every program built again after the release, the batcher's own too.
    OpenGLShader::Free();
    Batcher().Rebind();
    EXPECT_TRUE(tint->Enable());
    SmartPtr<Surface> target = Target(16, 16, Color(0, 0, 0, 255));
    target->DrawFilledRectangle(2, 2, 8, 8, Color(10, 200, 30));
    g_batcher->Commit();
    EXPECT_TRUE(Near(ReadPixel(*target, 5, 5), Color(10, 200, 30, 255)));
}

} // namespace
