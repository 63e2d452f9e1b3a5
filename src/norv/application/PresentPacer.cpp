// The moment of each frame's period at which it is presented.
#include "norv/application/PresentPacer.h"

#include "norv/application/FramePacer.h"

#include <algorithm>
#include <utility>

namespace Norv {

// Holds a finished frame back to a moment derived from recorded make and swap times. A frame calls
// FrameStarted, WaitBeforePresent and Presented in that order; the last completes its entry in a
// ring of kHistory frames.
void PresentPacer::FrameStarted(double now)
{
    started = now;
    swapping = false;
}

double PresentPacer::WaitBeforePresent(double now)
{
    double const made = std::max(now - started, 0.0);
    double slowestMade = made;
    double slowestSwap = 0.0;
    for (int i = 0; i < recorded; ++i) {
        slowestMade = std::max(slowestMade, frames[std::size_t(i)].made);
        slowestSwap = std::max(slowestSwap, frames[std::size_t(i)].swap);
    }
    // Slowest made 5 ms, slowest swap 2 ms: the smaller of 6 and about 13.7 ms, so a frame made in
    // 4 ms waits 2.
    double const moment = std::min(slowestMade + kMargin, FramePacer::kFramePeriod - kMargin - slowestSwap);
    // The first frame has none to keep pace with.
    waited = recorded ? std::max(moment - made, 0.0) : 0.0;
    readyAt = now;
    swapping = true;
    frames[std::size_t(next)] = {made, 0.0};
    return waited;
}

void PresentPacer::Presented(double now)
{
    if (!swapping)
        return;
    swapping = false;
    // TakeWaited must come after this: it zeroes waited, and the hold would count as swap time.
    frames[std::size_t(next)].swap = std::max(now - readyAt - waited, 0.0);
    next = (next + 1) % kHistory;
    recorded = std::min(recorded + 1, kHistory);
}

double PresentPacer::TakeWaited()
{
    return std::exchange(waited, 0.0);
}

} // namespace Norv
