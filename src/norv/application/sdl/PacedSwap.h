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
// Finishes the frame and holds it back as the pacer says; nothing without
// one. Called just before the frame is presented. The hold, and a swap that
// waits for the display's refresh once the picture is drawn, are waits, not
// the frame's cost (FrameCost).
void HoldBackForPacer();
void SwapWindowBuffers();

} // namespace Norv
