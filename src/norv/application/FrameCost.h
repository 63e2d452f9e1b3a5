// How long the main loop's last frame took to make: from its start to its
// picture ready to present, without the waits around it (the sleep before
// it, a hold to present frames evenly, a swap that waits for the display's
// refresh), so that neither the display's rate nor another program's turn
// between two frames counts as the frame's own cost.
#pragma once

namespace Norv {

class FrameCost {
public:
    // now: seconds on a steady clock as the main loop starts a frame.
    static void Started(double now);
    // now: the frame's picture is ready, just before it is presented; a
    // frame not started by the main loop is not counted.
    static void Ready(double now);
    // The milliseconds the last frame counted took to make; negative
    // before any.
    static double LastMs();
};

} // namespace Norv
