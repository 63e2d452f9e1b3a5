// OpenGL set-up: strings, capabilities and the batcher.
#include "norv/graphics/OpenGL.h"

#include "norv/application/ShellSettings.h"
#include "norv/graphics/OpenGLBatcher.h"
#include "norv/graphics/OpenGLShader.h"
#include "norv/graphics/PixelDataGL.h"

namespace Norv {

GLExtensionSet g_GLextensions;
NarrowString g_GLvendor;
NarrowString g_GLrenderer;
NarrowString g_GLversion;
GLCaps g_GL_caps;
SmartPtr<Batcher> g_batcher;
int g_batcherCommits = 0;

namespace {

// glGetString returns null on an error, for instance when no context is current; the string is
// then empty.
NarrowString GLString(GLenum name)
{
    char const* text = reinterpret_cast<char const*>(glGetString(name));
    return text ? NarrowString(text) : NarrowString();
}

} // namespace

bool InitializeOpenGL()
{
    g_GLextensions = SplitGLExtensions(reinterpret_cast<char const*>(glGetString(GL_EXTENSIONS)));
    g_GLvendor = GLString(GL_VENDOR);
    g_GLrenderer = GLString(GL_RENDERER);
    g_GLversion = GLString(GL_VERSION);
    g_GL_caps = DeriveGLCaps(g_GLextensions, shadersDisabled, vboDisabled, dxtcDisabled);
    // The limits are queried after the assignment above, which replaces the whole record and would
    // wipe them.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &g_GL_caps.maxTextureSize);
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &g_GL_caps.maxTextureUnits);
    // The old batcher goes first: its destructor unbinds the buffers and turns off the arrays,
    // which would undo what the new one's constructor sets up. That constructor also reads the
    // capabilities, so they must be complete by here.
    g_batcher.Release();
    g_batcher = new OpenGLBatcher();
    return true;
}

void ShutdownOpenGL()
{
    // The batcher's destructor still calls OpenGL, so the context must be current here too.
    g_batcher.Release();
    PixelDataGL::Free();
    OpenGLShader::Free();
}

void UseFixedFunctionDrawing()
{
    // Without GLSL the batcher uses no programs or generic arrays, so there is nothing to turn
    // off.
    if (!g_GL_caps.glsl)
        return;
    glUseProgram(0);
    for (GLuint array : {OpenGLShader::AttributePosition, OpenGLShader::AttributeUV, OpenGLShader::AttributeColor})
        glDisableVertexAttribArray(array);
}

bool CheckGLExt(NarrowString const& name)
{
    return g_GLextensions.count(name) != 0;
}

GLCaps const& GetGLCaps()
{
    return g_GL_caps;
}

NarrowString GetGLVendor()
{
    return g_GLvendor;
}

NarrowString GetGLRenderer()
{
    return g_GLrenderer;
}

NarrowString GetGLVersion()
{
    return g_GLversion;
}

} // namespace Norv
