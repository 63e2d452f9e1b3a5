// The buffer swap of every frame the shell presents. Where the main loop has
// a present pacer (the swap does not wait for the display's refresh), the
// frame is finished first and held back to the moment the pacer gives, so
// that frames reach the window evenly spaced; a frame presented by a copy
// to the window is held back the same way.
#pragma once

namespace Norv {

class PresentPacer;

// From now on swaps follow `pacer`; null swaps at once, as programs with
// frame loops of their own do.
void PaceSwapsWith(PresentPacer* pacer);
// Whether frames follow a pacer: the swap does not wait for the refresh.
bool SwapsArePaced();
// Finishes the frame and holds it back as the pacer says; without one, the
// swap after it waits for the display's refresh. Either way the frame's
// cost is counted (FrameCost). Called just before the frame is presented.
void HoldBackForPacer();
void SwapWindowBuffers();

} // namespace Norv
