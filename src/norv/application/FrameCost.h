// How long the main loop's last frame took of its own: from its start to its
// picture on screen, without the waits within it (a hold to present frames
// evenly, a swap that waits for the display's refresh) or around it (the
// sleep before it), so that neither the display's rate nor another
// program's turn between two frames counts as the frame's own cost.
#pragma once

namespace Norv {

class FrameCost {
public:
    // now: seconds on a steady clock as the main loop starts a frame.
    static void Started(double now);
    // The frame waited this long without work of its own; nothing outside
    // a frame the main loop started.
    static void Waited(double seconds);
    // now: the frame is on screen (or was only compared with it).
    static void Ended(double now);
    // The milliseconds of the last frame ended; negative before any.
    static double LastMs();
};

} // namespace Norv
