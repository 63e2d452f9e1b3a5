// Presents each frame at a steady moment of its period where the buffer swap
// does not wait for the display's refresh (a software renderer, or vsync
// turned off). Frames start one period apart, but the time a frame takes to
// make varies from one to the next by several milliseconds, and presented at
// once they would reach the window that much unevenly. Held back to a moment
// a little after the slowest of the last second's frames was ready, they
// reach it one period apart; a frame ready later than that is presented at
// once. Cheap frames (a still menu) are held back only a little, and the
// moment leaves room for the swap itself before the next period starts.
#pragma once

#include <array>

namespace Norv {

class PresentPacer {
public:
    // How far past the slowest recent frame the moment lies, and how far the
    // slowest swap after it stays from the next period's start.
    static constexpr double kMargin = 0.001;
    // Frames whose times set the moment: the last second's.
    static constexpr int kHistory = 60;

    // now: seconds on a steady clock when the frame starts being made.
    void FrameStarted(double now);
    // now: the frame's picture is ready. Returns the seconds to wait before
    // swapping it to the window, and notes how long it took to make.
    double WaitBeforePresent(double now);
    // now: the frame's swap is over; notes how long the swap took.
    void Presented(double now);
    // The seconds the last frame was held back, once; 0 after.
    double TakeWaited();

private:
    struct Frame {
        double made = 0.0;
        double swap = 0.0;
    };

    double started = 0.0;
    double readyAt = 0.0;
    double waited = 0.0;
    bool swapping = false;
    std::array<Frame, kHistory> frames{};
    int recorded = 0;
    int next = 0;
};

} // namespace Norv
