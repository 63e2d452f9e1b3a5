// Keeping the still part of the view and copying it back.
#include "qrvl/original/phone/world/StillTiles.h"

#include <algorithm>

namespace {

char const kStillTilesVertexShader[] = "StillTiles.vsh";
char const kStillTilesFragmentShader[] = "StillTiles.fsh";
// Their places here are the locations 0 and 1 that Restore uses as plain numbers.
char const* const kStillTilesAttributes[] = {"inPixel", "inSlot"};
constexpr int kStillTilesAttributeCount = 2;
// Each vertex: its window pixel, then its place in the textures.
constexpr int kFloatsAVertex = 4;

// 800 gives 1024, 512 stays 512, and anything up to 1 gives 1.
int RoundUpToPowerOfTwo(int value)
{
    int power = 1;
    while (power < value)
        power *= 2;
    return power;
}

// Acts on the texture bound at the time. Texels and pixels match one to one, and mixing neighbours
// would give depths that belong to no surface. The minifying filter must be set too: its default
// wants mipmaps, and only level 0 is made.
void SetNearestSampling()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

// Must return true before Keep or Restore is called. It makes the program once and the textures
// once for each viewport, so repeated calls with the same viewport return early.
bool StillTiles::Ready(int const* viewport)
{
    if (!Norv::GetGLCaps().glsl)
        return false;
    if (!programTried) {
        // Set before building, so that a failed build is not repeated on every call.
        programTried = true;
        if (program.Build(kStillTilesVertexShader, kStillTilesFragmentShader, kStillTilesAttributes,
                          kStillTilesAttributeCount)) {
            char const* const names[] = {"stillColour", "stillDepth", "viewport"};
            GLint locations[3];
            program.ReadUniforms(names, 3, locations);
            colourSampler = locations[0];
            depthSampler = locations[1];
            viewportUniform = locations[2];
        } else {
            // A failed link can leave a program name behind; releasing it makes the test below see
            // 0.
            program.Release();
        }
    }
    if (!program.program)
        return false;
    // The view's position counts as well as its size, because Keep and Restore both work in window
    // pixels.
    if (colour && std::equal(view, view + 4, viewport))
        return true;
    if (colour) {
        glDeleteTextures(1, &colour);
        glDeleteTextures(1, &depth);
        colour = depth = 0;
    }
    // New textures hold no picture, so Keep has to run again before Restore.
    kept = false;
    std::copy(viewport, viewport + 4, view);
    // A view of no width or height still gets a texture of one texel.
    int width = std::max(view[2], 1);
    int height = std::max(view[3], 1);
    if (width > Norv::GetGLCaps().maxTextureSize || height > Norv::GetGLCaps().maxTextureSize)
        return false;
    // A view of 800 by 600 gets textures of 1024 by 1024, of which only the view's part is used.
    if (!Norv::GetGLCaps().npot) {
        width = RoundUpToPowerOfTwo(width);
        height = RoundUpToPowerOfTwo(height);
    }
    // Clears errors left by earlier calls, so that the check at the end sees only those raised
    // here.
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    SetNearestSampling();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenTextures(1, &depth);
    glBindTexture(GL_TEXTURE_2D, depth);
    SetNearestSampling();
    // With comparison off, the shader reads the stored depth itself and not the result of a test.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    textureWidth = width;
    textureHeight = height;
    // A renderer without depth textures, or without room for them, keeps
    // repainting the scene.
    if (glGetError() != GL_NO_ERROR) {
        Release();
        return false;
    }
    return true;
}

void StillTiles::Keep()
{
    // Copied from the buffer the scene is drawn into: its depth into the
    // depth texture.
    for (GLuint texture : {colour, depth}) {
        glBindTexture(GL_TEXTURE_2D, texture);
        // The view's lower left corner lands on texel (0, 0), which is why Restore subtracts the
        // view's position.
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, view[0], view[1], view[2], view[3]);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    kept = true;
}

// Needs the textures from Ready and a picture from Keep. All tiles go into one list of vertices,
// whose memory is reused between calls.
void StillTiles::Restore(RepaintTiles const& tiles)
{
    vertices.clear();
    float const across = 1.0f / float(textureWidth);
    float const up = 1.0f / float(textureHeight);
    for (Norv::RectT<int> const& rect : tiles.Rects()) {
        float const x0 = float(rect.x);
        float const y0 = float(rect.y);
        float const x1 = x0 + float(rect.width);
        float const y1 = y0 + float(rect.height);
        // Measured against the texture, not the view: with the view at 0 and a texture 1024 wide,
        // a tile at x 256 of width 64 runs from 0.25 to 0.3125.
        float const s0 = float(rect.x - view[0]) * across;
        float const t0 = float(rect.y - view[1]) * up;
        float const s1 = float(rect.x - view[0] + rect.width) * across;
        float const t1 = float(rect.y - view[1] + rect.height) * up;
        // Four corners of four floats each, going round the tile as GL_QUADS expects.
        vertices.insert(vertices.end(), {x0, y0, s0, t0, x1, y0, s1, t0, x1, y1, s1, t1, x0, y1, s0, t1});
    }
    if (vertices.empty())
        return;
    glUseProgram(program.program);
    glUniform1i(colourSampler, 0);
    glUniform1i(depthSampler, 1);
    glUniform4f(viewportUniform, float(view[0]), float(view[1]), float(view[2]), float(view[3]));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, depth);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour);
    // Every pixel of the tiles takes the kept colour and depth as they are.
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_CULL_FACE);
    // OpenGL writes no depth while the depth test is off, so it is enabled with a comparison that
    // lets every pixel through.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    // With a buffer bound, the vertex pointers below would be taken as offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glClientActiveTexture(GL_TEXTURE0);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    GLsizei const stride = GLsizei(kFloatsAVertex * sizeof(float));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, vertices.data());
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, vertices.data() + 2);
    glDrawArrays(GL_QUADS, 0, GLsizei(vertices.size() / kFloatsAVertex));
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Blending, alpha test and culling stay off: whoever draws next sets what it needs.
    glDepthFunc(GL_LESS);
}

// Goes back to the starting state, so a second call deletes nothing and the next Ready makes
// everything again.
void StillTiles::Release()
{
    if (colour)
        glDeleteTextures(1, &colour);
    if (depth)
        glDeleteTextures(1, &depth);
    colour = depth = 0;
    program.Release();
    programTried = false;
    kept = false;
    std::fill(view, view + 4, 0);
}
