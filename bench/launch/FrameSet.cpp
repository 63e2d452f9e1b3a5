// Frames gathered in runs, and their figures.
#include "bench/launch/FrameSet.h"

#include "norv/application/BenchFrameLimit.h"

void FrameSet::Add(double presented, double made)
{
    making.push_back(made);
    // A run's first frame has no interval: frames presented at 1.00, 1.02 and 1.05 give three
    // making times but two intervals, 0.02 and 0.03.
    if (inRun)
        intervals.push_back(presented - lastPresented);
    inRun = true;
    lastPresented = presented;
}

void FrameSet::Write(std::FILE* out, char const* keyPrefix) const
{
    Norv::BenchFrameLimit::WriteFigures(out, keyPrefix, making.data(), Count(), intervals);
}
