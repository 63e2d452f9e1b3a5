// The benchmark-only frame limit.
#include "norv/application/BenchFrameLimit.h"

#include "norv/base/core/LogLine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Norv {

namespace {

// The resident memory of this process as it runs, from the kernel's status
// file: what a benchmark means by steady memory. Measured from outside, the
// last sample may fall in the teardown, which frees much of it.
void ReportResidentMemory()
{
    struct Field {
        char const* name;
        char const* key;
    };
    // The kernel gives these sizes in kB, so dividing by 1024 makes MiB: a line "VmRSS:  20480 kB"
    // is written as steady_rss_mib=20.0. atof skips the blanks before the number and stops at the
    // unit.
    constexpr Field kFields[] = {{"VmRSS:", "steady_rss_mib"}, {"RssAnon:", "anon_mib"}, {"RssFile:", "file_mib"}};
    // Where the system has no such file the figures are left out, and the rest of the report
    // stands.
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        for (Field const& field : kFields) {
            std::size_t const length = std::strlen(field.name);
            if (std::strncmp(line, field.name, length) == 0)
                Norv::LogLine("bench", "%s=%.1f", field.key, std::atof(line + length) / 1024.0);
        }
    }
    std::fclose(status);
}

// Set on the main thread while a frame is made, taken when it is counted.
bool g_viewMoved = false;
bool g_drawnSmaller = false;

// The intervals between the frames ended at `ends` (seconds, in any order).
std::vector<double> IntervalsBetween(double const* ends, long count)
{
    // The times come out of a ring that may have wrapped, so the oldest can sit in the middle;
    // sorting restores their order. Fewer than two times give no interval.
    std::vector<double> sorted(ends, ends + count);
    std::sort(sorted.begin(), sorted.end());
    std::vector<double> intervals;
    for (std::size_t i = 1; i < sorted.size(); ++i)
        intervals.push_back(sorted[i] - sorted[i - 1]);
    return intervals;
}

// The interval below which `share` of the sorted intervals fall.
double Percentile(std::vector<double> const& sorted, int share)
{
    // The rank is rounded up and then made an index: of 239 intervals the 90th percentile is
    // (21510 + 99) / 100 - 1 = 215, and a single interval gives index 0. An empty list would wrap
    // below zero, so WriteFigures returns before it gets here.
    std::size_t const index = (sorted.size() * std::size_t(share) + 99) / 100 - 1;
    return sorted[index];
}

} // namespace

// The intervals are taken by value because they are sorted here for the percentiles; the caller's
// order does not matter.
void BenchFrameLimit::WriteFigures(std::FILE* out, char const* keyPrefix, double const* making, long count,
                                   std::vector<double> intervals)
{
    if (count == 0)
        return;
    double total = 0.0;
    for (long i = 0; i < count; ++i)
        total += making[i];
    std::fprintf(out, "%sframe_s=%.6f\n", keyPrefix, total / double(count));
    if (intervals.empty())
        return;
    double span = 0.0;
    for (double interval : intervals)
        span += interval;
    std::sort(intervals.begin(), intervals.end());
    // Frames that all carry the same time span nothing, and the rate would divide by zero.
    if (span > 0.0)
        std::fprintf(out, "%sfps=%.1f\n", keyPrefix, double(intervals.size()) / span);
    std::fprintf(out, "%sinterval_p90_ms=%.2f\n", keyPrefix, Percentile(intervals, 90) * 1000.0);
    std::fprintf(out, "%sinterval_p99_ms=%.2f\n", keyPrefix, Percentile(intervals, 99) * 1000.0);
}

BenchFrameLimit BenchFrameLimit::FromEnvironment()
{
    char const* value = std::getenv(kVariable);
    if (!value || !*value)
        return BenchFrameLimit(0);
    char* end = nullptr;
    long const frames = std::strtol(value, &end, 10);
    // Anything left after the digits, as in "240x", turns the limit off, and the constructor does
    // the same for zero and negative numbers.
    return BenchFrameLimit(*end == '\0' ? frames : 0);
}

void BenchFrameLimit::NoteViewMoved()
{
    g_viewMoved = true;
}

void BenchFrameLimit::NoteDrawnSmaller()
{
    g_drawnSmaller = true;
}

bool BenchFrameLimit::CountFrame(double started, double presented, double heldBack, bool drawn)
{
    // The marks are taken and cleared even with the limit off, so that a mark belongs to one frame
    // and does not leak into the next.
    bool const moved = g_viewMoved;
    bool const smaller = g_drawnSmaller;
    g_viewMoved = false;
    g_drawnSmaller = false;
    if (!IsActive())
        return false;
    // A frame started at 10.000, presented at 10.016 and held back for 0.006 took 0.010 to make.
    double const made = presented - started - heldBack;
    // The arrays are rings sharing one index: frame 240 overwrites slot 0, so they hold the latest
    // kTimedFrames frames.
    making[frames % kTimedFrames] = made;
    heldBackFor[frames % kTimedFrames] = heldBack;
    presentedAt[frames % kTimedFrames] = presented;
    drawnFrame[frames % kTimedFrames] = drawn;
    // The interval reaches back to the previous frame, so both must have moved; the first frame of
    // a flight is left out, as its interval began on a still picture.
    if (moved && lastMoved) {
        movingMaking[movingFrames % kTimedFrames] = made;
        movingIntervals[movingFrames % kTimedFrames] = presented - lastPresented;
        ++movingFrames;
    }
    lastMoved = moved;
    lastPresented = presented;
    ++frames;
    if (frames == 1) {
        Norv::LogLine("bench", "first frame at %.6f", presented);
        std::fflush(stderr);
    }
    std::fprintf(stderr, "%s%.6f %.6f %d %d %d\n", kFrameLine, presented, made, moved ? 1 : 0, drawn ? 1 : 0,
                 smaller ? 1 : 0);
    // Equality makes the figures come out once; a frame counted after the last one returns false
    // again.
    if (frames != limit)
        return false;
    // A run shorter than the ring has filled only its first slots: 100 frames give 100, 1000
    // frames give 240.
    long const timed = std::min<long>(frames, kTimedFrames);
    // A frame only compared costs a fraction of one drawn: each kind apart.
    std::vector<double> drawnMaking, drawnAt, comparedMaking;
    for (long i = 0; i < timed; ++i) {
        if (drawnFrame[i]) {
            drawnMaking.push_back(making[i]);
            drawnAt.push_back(presentedAt[i]);
        } else {
            comparedMaking.push_back(making[i]);
        }
    }
    WriteFigures(stderr, "bench: ", drawnMaking.data(), long(drawnMaking.size()),
                 IntervalsBetween(drawnAt.data(), long(drawnAt.size())));
    // Compared frames present nothing, so they have no intervals and get a mean time alone.
    WriteFigures(stderr, "bench: compared_", comparedMaking.data(), long(comparedMaking.size()), {});
    double heldBackTotal = 0.0;
    for (long i = 0; i < timed; ++i)
        heldBackTotal += heldBackFor[i];
    Norv::LogLine("bench", "held_back_ms=%.2f", heldBackTotal * 1000.0 / double(timed));
    long const moving = std::min<long>(movingFrames, kTimedFrames);
    // These intervals were stored frame by frame; working them out from presentation times would
    // count the pauses between flights as intervals.
    WriteFigures(stderr, "bench: flight_", movingMaking, moving,
                 std::vector<double>(movingIntervals, movingIntervals + moving));
    ReportResidentMemory();
    return true;
}

} // namespace Norv
