// Compiling GLSL shader objects and reporting their errors.
#include "norv/graphics/OpenGLShaderProgram.h"

#include "norv/base/core/LogLine.h"
#include "norv/graphics/OpenGL.h"

#include <vector>

namespace Norv {

bool CheckGLSLErrors(unsigned handle, bool isProgram)
{
    // Starting from GL_FALSE, a handle that GL rejects counts as failed, since the query then
    // leaves status untouched.
    GLint status = GL_FALSE;
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(handle, GL_LINK_STATUS, &status);
        glGetProgramiv(handle, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(handle, GL_COMPILE_STATUS, &status);
        glGetShaderiv(handle, GL_INFO_LOG_LENGTH, &length);
    }
    if (status == GL_TRUE)
        return true;
    // GL counts the closing zero in the length, so 1 or less means an empty log; the single zero
    // byte then prints as an empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (length > 1) {
        if (isProgram)
            glGetProgramInfoLog(handle, length, nullptr, log.data());
        else
            glGetShaderInfoLog(handle, length, nullptr, log.data());
    }
    Norv::LogLine("graphics", "GLSL %s failed: %s", isProgram ? "link" : "compile", log.data());
    return false;
}

OpenGLShaderProgram::~OpenGLShaderProgram()
{
    Free();
}

bool OpenGLShaderProgram::Load(NarrowString const& source, int type)
{
    if (type != Vertex && type != Fragment)
        return false;
    Free();
    name = glCreateShader(type == Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    char const* text = source.c_str();
    glShaderSource(name, 1, &text, nullptr);
    glCompileShader(name);
    // After a compile error the shader object stays until Free or the next Load.
    return CheckGLSLErrors(name, false);
}

void OpenGLShaderProgram::Free()
{
    // A shader still attached to a program is only marked here; GL deletes it once it is detached
    // or the program is gone.
    if (name)
        glDeleteShader(name);
    name = 0;
}

} // namespace Norv
