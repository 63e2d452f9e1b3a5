// When the GLSL compiler is released.
#include "norv/graphics/ShaderCompiler.h"

#include "norv/application/Heap.h"
#include "norv/base/core/SteadyClock.h"
#include "norv/graphics/OpenGL.h"

namespace Norv {

namespace {

// When the last build not yet followed by a release was made; below 0 when
// there is none.
double s_lastBuild = -1.0;

} // namespace

void NoteShaderProgramBuilt()
{
    s_lastBuild = SteadySeconds();
}

bool ReleaseShaderCompilerAtRest(double now)
{
    if (s_lastBuild < 0.0 || now - s_lastBuild < kShaderCompilerRestSeconds)
        return false;
    s_lastBuild = -1.0;
    if (!GetGLCaps().releaseShaderCompiler)
        return false;
    glReleaseShaderCompiler();
    ReturnFreedHeapPages();
    return true;
}

} // namespace Norv
