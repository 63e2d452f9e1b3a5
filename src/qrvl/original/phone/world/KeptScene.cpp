// Keeping the board's still picture and copying it back.
#include "qrvl/original/phone/world/KeptScene.h"

#include "norv/base/core/LogLine.h"

#include <algorithm>

namespace {

bool SameRects(Norv::CoverRects const& a, Norv::CoverRects const& b)
{
    // The order counts too: the same rectangles listed differently compare unequal, which makes
    // `Restore` refuse the picture.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](auto const& one, auto const& other) {
        return one.x == other.x && one.y == other.y && one.width == other.width && one.height == other.height;
    });
}

// The depth format of a renderbuffer the window's depth buffer can be
// copied to and from: a copy of depth needs the same format on both sides.
GLenum WindowDepthFormat()
{
    // Left at 0 if the query writes nothing, which ends in format 0 and so in no kept picture.
    GLint depthBits = 0;
    GLint stencilBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    // Tested before the switch, because 24 depth bits with a stencil are a packed format, and case
    // 24 would pick a depth-only one that does not match it.
    if (depthBits == 24 && stencilBits == 8)
        return GL_DEPTH24_STENCIL8_EXT;
    switch (depthBits) {
    case 16: return GL_DEPTH_COMPONENT16;
    case 24: return GL_DEPTH_COMPONENT24;
    case 32: return GL_DEPTH_COMPONENT32;
    default: return 0;
    }
}

} // namespace

bool KeptScene::Key::operator==(Key const& other) const
{
    return std::equal(viewport, viewport + 4, other.viewport) && SameRects(covered, other.covered)
        && stillVersion == other.stillVersion;
}

bool KeptScene::Restore(Key const& key)
{
    // `kept` outlives `Lose` and `Release`, so a matching key alone proves nothing; `holds` says
    // whether the buffer still has that picture.
    if (!holds || !(key == kept))
        return false;
    Copy(true);
    return true;
}

bool KeptScene::Keep(Key const& key)
{
    // Dropped before anything can fail: the copy overwrites the old picture, so a failed keep must
    // not leave it restorable.
    holds = false;
    if (unusable || !Prepare(key.viewport[2], key.viewport[3]))
        return false;
    // Set before the copy, which takes its rectangle from `kept.viewport`.
    kept = key;
    // Errors left by earlier GL calls are drained first, so that the check below does not blame
    // the copy for them.
    while (glGetError() != GL_NO_ERROR) { }
    Copy(false);
    if (glGetError() != GL_NO_ERROR) {
        Norv::LogLine("world", "The board's picture cannot be kept; it is drawn whole at every step");
        unusable = true;
        Release();
        return false;
    }
    holds = true;
    return true;
}

bool KeptScene::Prepare(int w, int h)
{
    // Only the size matters here: a viewport that moves without resizing uses the same buffers,
    // since the picture is stored from their origin.
    if (frameBuffer && w == width && h == height)
        return true;
    Release();
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    GLenum const depthFormat = WindowDepthFormat();
    // A renderer without frame buffer copies fails the first copy instead.
    if (samples != 0 || depthFormat == 0 || w <= 0 || h <= 0) {
        unusable = true;
        return false;
    }
    width = w;
    height = h;
    glGenRenderbuffersEXT(1, &colour);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, colour);
    glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_RGBA8, w, h);
    glGenRenderbuffersEXT(1, &depth);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, depth);
    glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, depthFormat, w, h);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
    glGenFramebuffersEXT(1, &frameBuffer);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, frameBuffer);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, colour);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, depth);
    bool const complete = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    if (!complete) {
        // `Release` leaves `unusable` alone, so once set it keeps later calls of `Keep` from
        // building the buffers again.
        Release();
        unusable = true;
    }
    return complete;
}

void KeptScene::Copy(bool toWindow) const
{
    int const* view = kept.viewport;
    // The scissor test clips blits as well; left on, it would cut the picture to the scissor box.
    // Its state is put back at the end.
    GLboolean const scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, toWindow ? frameBuffer : 0);
    glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, toWindow ? 0 : frameBuffer);
    // The picture lies at the buffer's origin wherever the viewport is: a viewport of 100, 50,
    // 800, 600 pairs the window's corners (100, 50) and (900, 650) with (0, 0) and (800, 600).
    // Both sides have one size, so nothing is scaled, and a blit that includes depth accepts only
    // GL_NEAREST.
    if (toWindow)
        glBlitFramebufferEXT(0, 0, width, height, view[0], view[1], view[0] + width, view[1] + height,
                             GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    else
        glBlitFramebufferEXT(view[0], view[1], view[0] + width, view[1] + height, 0, 0, width, height,
                             GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // This target binds both the read and the draw side, so later drawing goes to the window
    // again.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
}

void KeptScene::Release()
{
    holds = false;
    // Names of 0 are skipped, so releasing when nothing was made issues no GL call, and `Prepare`
    // can call this before its first build.
    if (frameBuffer)
        glDeleteFramebuffersEXT(1, &frameBuffer);
    if (colour)
        glDeleteRenderbuffersEXT(1, &colour);
    if (depth)
        glDeleteRenderbuffersEXT(1, &depth);
    frameBuffer = colour = depth = 0;
    width = height = 0;
}
