// Frames gathered in runs (a measured window, a car's move): the time each
// took to make and the intervals between frames of the same run, so that a
// pause between two runs is not taken for a slow frame.
#pragma once

#include <cstdio>
#include <vector>

class FrameSet {
public:
    // A frame presented at `presented` (seconds) that took `made` seconds.
    void Add(double presented, double made);
    // The next frame starts a new run.
    void EndRun() { inRun = false; }
    long Count() const { return long(making.size()); }
    // "<keyPrefix>frame_s=", "fps=", "interval_p90_ms=", "interval_p99_ms=".
    void Write(std::FILE* out, char const* keyPrefix) const;

private:
    std::vector<double> making;
    std::vector<double> intervals;
    bool inRun = false;
    double lastPresented = 0.0;
};
