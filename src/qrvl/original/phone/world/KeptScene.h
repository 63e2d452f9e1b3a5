// The picture of the board's still part, kept with its depth in a frame
// buffer of its own, so that a step of the scenery restores it by copying
// instead of drawing the board again.
#pragma once

#include "norv/graphics/OpaqueCover.h"
#include "norv/graphics/OpenGL.h"

#include <cstdint>

class KeptScene {
public:
    // What a kept picture shows: the viewport it fills, the window
    // rectangles the 2D covers (left unshaded), and the version of what
    // stands still.
    struct Key {
        int viewport[4] = {0, 0, 0, 0};
        Norv::CoverRects covered;
        std::uint64_t stillVersion = 0;
        bool operator==(Key const& other) const;
    };

    // Copies the kept picture and its depth into the window's buffers;
    // false, leaving them as they were, unless it shows what `key` names.
    bool Restore(Key const& key);
    // Keeps the window's colour and depth within `key`'s viewport as the
    // picture `key` names; false where they cannot be kept (a multisampled
    // window, a depth buffer that cannot be copied), and from then on.
    bool Keep(Key const& key);
    // Nothing is kept any more; the frame buffer stays for the next keep.
    void Lose() { holds = false; }
    // Frees the frame buffer; the GL context must be current.
    void Release();

private:
    bool Prepare(int width, int height);
    // One copy between the window and the kept frame buffer, either way.
    void Copy(bool toWindow) const;

    GLuint frameBuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
    bool holds = false;
    bool unusable = false;
    Key kept;
};
