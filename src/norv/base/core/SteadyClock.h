// Seconds on the steady clock (CLOCK_MONOTONIC), for measuring and pacing
// spans of time.
#pragma once

#include <chrono>

namespace Norv {

inline double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace Norv
