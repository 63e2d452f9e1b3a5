// The still part of the board kept for the scenery's steps at rest. The
// first step after the still part changed draws it over the whole view and
// keeps its colour and depth in two textures the view's size; every later
// step copies them back at the tiles it repaints, with one draw, and draws
// only what moves over them: a few draw calls over a few tiles' pixels.
//
// The whole view is kept at once: the falling leaves drift over most of
// the board, and each copy into the textures costs the renderer a flush of
// its threads whatever its size, so tiles kept one by one as the scenery
// reached them cost a copy in every other step.
#pragma once

#include "qrvl/original/phone/world/RepaintTiles.h"
#include "qrvl/original/phone/world/ShaderProgram.h"

#include <vector>

class StillTiles {
public:
    // Whether the still part can be kept: the program that copies it back
    // is built, and the textures made for the viewport `viewport` (as
    // OpenGL gives it; made afresh, nothing kept, for another).
    bool Ready(int const* viewport);
    // Whether the still part is kept.
    bool Kept() const { return kept; }
    // Keeps the colour and depth of the whole view as they are drawn now.
    void Keep();
    // Forgets the kept still part: it changed.
    void Forget() { kept = false; }
    // Draws the kept colour and depth back at the marked tiles.
    void Restore(RepaintTiles const& tiles);
    // Deletes the textures and the program.
    void Release();

private:
    bool programTried = false;
    ShaderProgram program;
    GLint colourSampler = -1;
    GLint depthSampler = -1;
    GLint viewportUniform = -1;
    GLuint colour = 0;
    GLuint depth = 0;
    int view[4] = {0, 0, 0, 0};
    int textureWidth = 0;
    int textureHeight = 0;
    bool kept = false;
    std::vector<float> vertices;
};
