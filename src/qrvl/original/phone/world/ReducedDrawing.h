// An offscreen picture smaller than the window's viewport, which the board is
// drawn into while its camera flies too slowly at full size, then scaled up
// into the viewport; the 2D is drawn over it after, at the window's own size.
#pragma once

#include "norv/graphics/OpaqueCover.h"
#include "norv/graphics/RectT.h"

class ReducedDrawing {
public:
    ReducedDrawing() = default;
    ReducedDrawing(ReducedDrawing const&) = delete;
    ReducedDrawing& operator=(ReducedDrawing const&) = delete;

    // Binds an offscreen picture of `scale` times the viewport's width and
    // height (x, y, width, height in the window), with a depth buffer, and
    // sets the viewport and the scissor rectangle to the whole of it. False,
    // with the window still bound, where no such picture can be drawn and
    // scaled up: no framebuffer objects, or a multisampled window.
    bool Begin(int const (&viewport)[4], float scale);
    // The whole offscreen picture, as glViewport and glScissor take it.
    Norv::RectT<int> Area() const { return Norv::RectT<int>(0, 0, width, height); }
    // The window rectangles `covered` as they fall in the offscreen picture,
    // each shrunk so that no pixel the scaling up filters from it lands
    // outside it in the window.
    Norv::CoverRects Scaled(Norv::CoverRects const& covered) const;
    // Scales the picture up into the viewport Begin was given, filtered, and
    // binds the window again with that viewport. The `kept` rectangles of
    // the window keep their pixels and are left at the nearest depth, the
    // rest of the viewport's depth at the farthest.
    void End(Norv::CoverRects const& kept = {});
    // Lets the offscreen picture's memory go: a camera still for long is
    // drawn at the window's size, and a picture for another flight is soon
    // made again.
    void Release();
    bool Held() const { return framebuffer != 0; }

private:
    int target[4] = {0, 0, 0, 0};
    int width = 0;
    int height = 0;
    unsigned framebuffer = 0;
    unsigned colour = 0;
    unsigned depth = 0;
};
