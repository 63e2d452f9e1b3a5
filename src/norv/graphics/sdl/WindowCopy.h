// Presents part of a frame by copying it from the back buffer to the window,
// where GLX offers that (GLX_MESA_copy_sub_buffer, as Mesa's drivers do).
// Unlike a swap, the copy leaves the back buffer as it was drawn, so a later
// frame may repaint only what changed.
#pragma once

namespace Norv::WindowCopy {

// Whether the current OpenGL window can be copied to; asked of GLX once.
bool Available();
// Copies a rectangle of the back buffer to the window: `x` and `y` from the
// window's bottom-left corner, in window pixels. Does nothing unless
// Available().
void Copy(int x, int y, int width, int height);

} // namespace Norv::WindowCopy
