// The soonest of the game's running timers to run out, among those a tick
// has yet to see end: how long the main loop may rest for them.
#pragma once

#include <optional>

class SoonestTimer {
public:
    // msSinceTick: the clock's milliseconds since the engine's last tick.
    explicit SoonestTimer(int msSinceTick) : msSinceTick(msSinceTick) {}

    // A running timer with `remainingMs` left on the engine's clock: over
    // once the clock is past its end, a millisecond after that reaches 0.
    void add(int remainingMs);
    // Milliseconds until the soonest is over, 0 for one over since the last
    // tick, which its owner has yet to see; none while no timer added is
    // still to run out.
    std::optional<int> ms() const { return soonest; }

private:
    int msSinceTick;
    std::optional<int> soonest;
};
