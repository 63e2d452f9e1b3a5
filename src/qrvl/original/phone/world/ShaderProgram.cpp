// Compiling and linking a board program from its source files.
#include "qrvl/original/phone/world/ShaderProgram.h"

#include "contrib/pvr/PVRTShader.h"
#include "contrib/pvr/PVRTString.h"
#include "norv/graphics/OpenGL.h"
#include "norv/graphics/ShaderCompiler.h"

// The fragment file is compiled only once the vertex file has, so an error holds the first
// failure. Linking leaves both shaders in place until Release, whatever its result.
bool ShaderProgram::Build(char const* vertexFile, char const* fragmentFile, char const* const* attributes,
                          int attributeCount)
{
    Norv::NoteShaderProgramBuilt();
    CPVRTString error;
    if (PVRTShaderLoadFromFile("", vertexFile, GL_VERTEX_SHADER, 0, &vertexShader, &error) != PVR_SUCCESS
        || PVRTShaderLoadFromFile("", fragmentFile, GL_FRAGMENT_SHADER, 0, &fragmentShader, &error) != PVR_SUCCESS) {
        // Nothing is kept, so that a later call starts afresh.
        Release();
        return false;
    }
    return PVRTCreateProgram(&program, vertexShader, fragmentShader, const_cast<char const**>(attributes),
                             attributeCount, &error)
           == PVR_SUCCESS;
}

// A name the linked program does not use gives -1, a location the glUniform calls ignore.
void ShaderProgram::ReadUniforms(char const* const* names, int count, GLint* locations) const
{
    for (int i = 0; i < count; ++i)
        locations[i] = glGetUniformLocation(program, names[i]);
}

void ShaderProgram::Release()
{
    if (program)
        glDeleteProgram(program);
    if (vertexShader)
        glDeleteShader(vertexShader);
    if (fragmentShader)
        glDeleteShader(fragmentShader);
    // With the names zeroed, a second Release deletes nothing and a later Build starts from an
    // empty state.
    program = vertexShader = fragmentShader = 0;
}
