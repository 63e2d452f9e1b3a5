// The board's offscreen picture while its camera flies, and its scaling up.
#include "qrvl/original/phone/world/ReducedDrawing.h"

#include "norv/graphics/OpenGL.h"

#include <algorithm>
#include <cmath>

bool ReducedDrawing::Begin(int const (&viewport)[4], float scale)
{
    if (!Norv::GetGLCaps().fbo)
        return false;
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    // A single-sampled picture cannot be blitted into a multisampled one.
    if (samples != 0)
        return false;
    int const wanted[2] = {std::max(1, int(std::lround(float(viewport[2]) * scale))),
                           std::max(1, int(std::lround(float(viewport[3]) * scale)))};
    if (wanted[0] != width || wanted[1] != height)
        Release();
    std::copy(viewport, viewport + 4, target);
    width = wanted[0];
    height = wanted[1];
    if (!framebuffer) {
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Release();
            return false;
        }
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    }
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
    return true;
}

Norv::CoverRects ReducedDrawing::Scaled(Norv::CoverRects const& covered) const
{
    // A picture pixel filtered into the window reaches a little beyond its
    // own share of it: one pixel in from each scaled edge stays inside.
    constexpr int kFilterReach = 1;
    float const across = float(width) / float(std::max(1, target[2]));
    float const up = float(height) / float(std::max(1, target[3]));
    Norv::CoverRects scaled;
    for (Norv::RectT<int> const& rect : covered) {
        int const left = int(std::ceil(float(rect.x - target[0]) * across)) + kFilterReach;
        int const bottom = int(std::ceil(float(rect.y - target[1]) * up)) + kFilterReach;
        int const right = int(std::floor(float(rect.x + rect.width - target[0]) * across)) - kFilterReach;
        int const top = int(std::floor(float(rect.y + rect.height - target[1]) * up)) - kFilterReach;
        Norv::RectT<int> const inside = Norv::RectT<int>(left, bottom, right - left, top - bottom).Intersect(Area());
        if (inside.width > 0 && inside.height > 0)
            scaled.push_back(inside);
    }
    return scaled;
}

void ReducedDrawing::End(Norv::CoverRects const& kept)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    Norv::RectT<int> const window(target[0], target[1], target[2], target[3]);
    if (!kept.empty()) {
        // The kept pixels at the nearest depth in the window, the rest at
        // the farthest: the 2D is drawn then only outside them.
        glDepthMask(GL_TRUE);
        glScissor(window.x, window.y, window.width, window.height);
        glClear(GL_DEPTH_BUFFER_BIT);
        Norv::LeaveUnshaded(kept);
    }
    // Filtered at every share: doubled pixel for pixel, a half-size picture
    // looks blocky, and at other shares a nearest pick would double some
    // rows and columns and not others.
    // The blit is clipped by the scissor rectangle like any drawing.
    for (Norv::RectT<int> const& part : Norv::OutsideCover(window, kept)) {
        glScissor(part.x, part.y, part.width, part.height);
        glBlitFramebuffer(0, 0, width, height, target[0], target[1], target[0] + target[2], target[1] + target[3],
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glScissor(window.x, window.y, window.width, window.height);
    glViewport(target[0], target[1], target[2], target[3]);
}

void ReducedDrawing::Release()
{
    if (framebuffer)
        glDeleteFramebuffers(1, &framebuffer);
    if (colour)
        glDeleteRenderbuffers(1, &colour);
    if (depth)
        glDeleteRenderbuffers(1, &depth);
    framebuffer = colour = depth = 0;
}
