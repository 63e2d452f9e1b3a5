// The soonest timer's end, for the main loop's rest.
#include "qrvl/original/framework/SoonestTimer.h"

#include <algorithm>

void SoonestTimer::add(int remainingMs)
{
    int const untilOver = remainingMs + 1;
    // Over already at the last tick: its owner has seen it end.
    if (untilOver + msSinceTick <= 0)
        return;
    int const ms = std::max(untilOver, 0);
    soonest = soonest ? std::min(*soonest, ms) : ms;
}
