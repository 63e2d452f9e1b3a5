// Presenting a frame drawn with OpenGL directly.
#include "norv/application/sdl/BareGLScreen.h"

#include "norv/application/sdl/PacedSwap.h"

namespace Norv {

void BareGLScreen::UnlockFrame()
{
    SwapWindowBuffers();
}

} // namespace Norv
