// Building, enabling and feeding GLSL programs.
#include "norv/graphics/OpenGLShader.h"

#include <cstring>

#include "norv/graphics/DrawState.h"
#include "norv/graphics/OpenGL.h"
#include "norv/graphics/OpenGLBatcher.h"
#include "norv/graphics/ShaderCompiler.h"

namespace Norv {

namespace {

// A uniform's value decides what the draws after it show, so it is part of
// the frame's fingerprint.
void FoldUniform(unsigned program, char const* name, void const* values, std::size_t size)
{
    // Without a drawing batcher there is no fingerprint to feed. The program and the uniform's
    // name go in with the value, so the same number set on another program or uniform gives a
    // different fingerprint.
    OpenGLBatcher* batcher = DrawingBatcher();
    if (!batcher)
        return;
    batcher->Fold(&program, sizeof program);
    batcher->Fold(name, std::strlen(name));
    batcher->Fold(values, size);
}

} // namespace

// With screen[0] at 2/800, x = 0 lands at -1 and x = 800 at 1. The turned variants below swap or
// negate inPos.x and inPos.y in the same formula.
char const* const OpenGLShader::s_glPosition =
    "#define GLPOSITION gl_Position = vec4( inPos.x * screen[0] - 1.0, inPos.y * screen[1] - screen[2], 0.0, 1.0 );\n";
char const* const OpenGLShader::s_glPosition90 =
    "#define GLPOSITION gl_Position = vec4( -inPos.y * screen[0] + 1.0, inPos.x * screen[1] - screen[2], 0.0, 1.0 );\n";
char const* const OpenGLShader::s_glPosition180 =
    "#define GLPOSITION gl_Position = vec4( -inPos.x * screen[0] + 1.0, -inPos.y * screen[1] + screen[2], 0.0, 1.0 "
    ");\n";
char const* const OpenGLShader::s_glPosition270 =
    "#define GLPOSITION gl_Position = vec4( inPos.y * screen[0] - 1.0, -inPos.x * screen[1] + screen[2], 0.0, 1.0 );\n";
// Holds plain pointers without owning them: the constructor enters each shader and the destructor
// takes it out, so Free can reach the live ones.
std::set<OpenGLShader*> OpenGLShader::s_shaders;

OpenGLShader::OpenGLShader(bool withTwoSamplers) : twoSamplers(withTwoSamplers)
{
    s_shaders.insert(this);
}

OpenGLShader::~OpenGLShader()
{
    _Free();
    s_shaders.erase(this);
}

void OpenGLShader::Load(NarrowString const& vertexText, NarrowString const& fragmentText)
{
    vertexSource = vertexText;
    fragmentSource = fragmentText;
}

bool OpenGLShader::Reload()
{
    _Free();
    NoteShaderProgramBuilt();
    // The position macro goes in front, so a #version line in the vertex source would no longer
    // come first, as GLSL demands.
    if (!vertex.Load(NarrowString(s_glPosition) + vertexSource, OpenGLShaderProgram::Vertex) ||
        !fragment.Load(fragmentSource, OpenGLShaderProgram::Fragment)) {
        // _Free resets the failed flag, so the flag is set after it; otherwise Build would compile
        // the same bad sources again at its next call.
        _Free();
        failed = true;
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex.GetName());
    glAttachShader(program, fragment.GetName());
    // Attribute locations take effect only at linking, so they are bound before glLinkProgram.
    glBindAttribLocation(program, AttributePosition, "inPos");
    glBindAttribLocation(program, AttributeUV, "inUV");
    glBindAttribLocation(program, AttributeColor, "inColor");
    glLinkProgram(program);
    if (!CheckGLSLErrors(program, true)) {
        _Free();
        failed = true;
        return false;
    }
    return true;
}

bool OpenGLShader::Build()
{
    return program || (!failed && Reload());
}

bool OpenGLShader::Enable(unsigned)
{
    if (!Build())
        return false;
    glUseProgram(program);
    // glUniform calls act on the current program, so the samplers are set after glUseProgram.
    Uniform("tex", 0);
    if (twoSamplers)
        Uniform("tex2", 1);
    return true;
}

void OpenGLShader::Disable()
{
    glUseProgram(0);
}

void OpenGLShader::Uniform(char const* name, int value)
{
    // This shader must be current already. A name the program lacks gives location -1, which
    // glUniform1i silently ignores.
    FoldUniform(program, name, &value, sizeof value);
    glUniform1i(glGetUniformLocation(program, name), value);
}

void OpenGLShader::Uniform(char const* name, float value)
{
    FoldUniform(program, name, &value, sizeof value);
    glUniform1f(glGetUniformLocation(program, name), value);
}

void OpenGLShader::Uniform(char const* name, float a, float b)
{
    float const values[] = {a, b};
    FoldUniform(program, name, values, sizeof values);
    glUniform2f(glGetUniformLocation(program, name), a, b);
}

void OpenGLShader::Uniform(char const* name, float a, float b, float c)
{
    float const values[] = {a, b, c};
    FoldUniform(program, name, values, sizeof values);
    glUniform3f(glGetUniformLocation(program, name), a, b, c);
}

unsigned OpenGLShader::Handle(unsigned) const
{
    return program;
}

void OpenGLShader::Free()
{
    // _Free leaves the set unchanged, so the loop stays valid. It also clears the failed flag,
    // which lets a program that failed be tried again.
    for (OpenGLShader* shader : s_shaders)
        shader->_Free();
}

void OpenGLShader::_Free()
{
    if (program)
        glDeleteProgram(program);
    program = 0;
    vertex.Free();
    fragment.Free();
    failed = false;
}

} // namespace Norv
