// The OpenGL batcher's built-in programs: their sources, their start at the
// first draw, and which of them a batch draws with.
#include "norv/graphics/OpenGLBatcher.h"

#include <initializer_list>

#include "norv/base/core/LogLine.h"
#include "norv/graphics/OpenGL.h"
#include "norv/graphics/OpenGLShader.h"
#include "norv/graphics/ShaderLibrary.h"

namespace Norv {

// Each built-in program is compiled the first time a draw needs it, so the
// first frame waits only for the ones it uses; a first frame that only
// clears (a splash's plain backdrop) waits for none, and the first GLSL
// compile alone costs the software renderer about a tenth of a second.
void OpenGLBatcher::LoadShaders()
{
    struct Source {
        SmartPtr<OpenGLShader>* shader;
        NarrowString const* vertex;
        NarrowString const* fragment;
        bool twoSamplers;
    };
    Source const sources[] = {
        {&colorKeyShader, &ShaderLibrary::ColorKeyVertex, &ShaderLibrary::ColorKeyFragment, false},
        {&texturingShader, &ShaderLibrary::TexturingCommonVertex, &ShaderLibrary::TexturingFragment, false},
        {&untintedShader, &ShaderLibrary::UntintedTexturingVertex, &ShaderLibrary::UntintedTexturingFragment, false},
        {&compositeShader, &ShaderLibrary::TexturingCommonVertex, &ShaderLibrary::CompositeTexturingFragment, true},
        {&alphaTexturingShader, &ShaderLibrary::TexturingCommonVertex, &ShaderLibrary::AlphaTexturingFragment, false},
        {&solidShader, &ShaderLibrary::SolidVertex, &ShaderLibrary::SolidFragment, false},
        {&debugShader, &ShaderLibrary::DebugVertex, &ShaderLibrary::DebugFragment, false},
    };
    for (Source const& source : sources) {
        *source.shader = new OpenGLShader(source.twoSamplers);
        (*source.shader)->Load(*source.vertex, *source.fragment);
    }
    shadersInUse = true;
    currentShader = solidShader.Get();
}

// At the first draw: the smallest, the untextured program, tells whether
// this GL builds the programs at all. When it does not, its shaders are not
// used and the fixed-function path draws everything but keyed sources.
void OpenGLBatcher::StartPrograms()
{
    programsStarted = true;
    if (solidShader->Build())
        return;
    Norv::LogLine("OpenGLBatcher", "built-in shaders failed; drawing without shaders");
    for (SmartPtr<OpenGLShader>* shader : {&colorKeyShader, &texturingShader, &untintedShader, &compositeShader,
                                           &alphaTexturingShader, &solidShader, &debugShader})
        shader->Release();
    for (unsigned attribute :
         {OpenGLShader::AttributePosition, OpenGLShader::AttributeUV, OpenGLShader::AttributeColor})
        glDisableVertexAttribArray(attribute);
    glUseProgram(0);
    shadersInUse = false;
    currentShader = nullptr;
    boundShader = nullptr;
    boundHandle = 0;
    customShader = false;
    colorKey = false;
    // The fixed-function state, from the cached state the draws so far set.
    ResetState();
}

OpenGLShader* OpenGLBatcher::TexturingProgram() const
{
    if (composite)
        return compositeShader.Get();
    return alphaOnly ? alphaTexturingShader.Get() : texturingShader.Get();
}

OpenGLShader* OpenGLBatcher::BuiltInProgram() const
{
    if (colorKey)
        return colorKeyShader.Get();
    return texturing ? TexturingProgram() : solidShader.Get();
}

OpenGLShader* OpenGLBatcher::BatchProgram() const
{
    // Opaque white leaves every texel as it is: without the colour to
    // carry, the renderer has less to do for each vertex and pixel.
    if (!tinted && currentShader == texturingShader.Get())
        return untintedShader.Get();
    return currentShader;
}

} // namespace Norv
