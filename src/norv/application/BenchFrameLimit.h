// A benchmark's way to end the program after a number of frames: the
// environment variable QUORVEL_BENCH_FRAMES=N. Players never set it; when it
// is unset nothing changes. When set, the shell writes on stderr the steady
// clock's time (CLOCK_MONOTONIC, seconds) at which the first frame was
// presented, a line for every frame (when it was presented, how long it
// took to make, whether its 3D view moved, whether it was drawn and
// presented or only compared with the picture on screen, and whether its
// 3D view was drawn smaller and scaled up), quits as the window's close
// button does after frame N, and
// then writes the mean time the last frames drawn took to make, without the
// sleeps that pace them, the rate of those frames and the 90th and 99th
// percentiles of the intervals between them, the mean time of the frames
// only compared apart, how long they were held back
// on average to be presented evenly, and its resident memory at that last
// frame. The same figures are written for the last frames in which
// the 3D view moved (a camera's flight), each following another such frame,
// so that still frames between flights do not flatter or spoil them.
#pragma once

#include <cstdio>
#include <vector>

namespace Norv {

class BenchFrameLimit {
public:
    static constexpr char const* kVariable = "QUORVEL_BENCH_FRAMES";
    // Starts each frame's line, followed by the seconds of its presentation
    // on the steady clock, the seconds it took to make, 1 when its view
    // moved (else 0), 1 when it was drawn and presented (0: only
    // compared, nothing presented), and 1 when its 3D view was drawn
    // smaller and scaled up (0: at the window's size, or no 3D).
    static constexpr char const* kFrameLine = "bench: frame ";

    // Reads the variable; a missing, empty, non-numeric or non-positive
    // value leaves the limit off.
    static BenchFrameLimit FromEnvironment();
    explicit BenchFrameLimit(long frames) : limit(frames > 0 ? frames : 0) {}

    bool IsActive() const { return limit > 0; }
    // Frames whose making time is averaged at the end: the last few
    // seconds, when what the benchmark came for is on the screen.
    static constexpr int kTimedFrames = 240;

    // Counts a frame (started and presented on the steady clock, in
    // seconds; held back: the seconds it waited, made, to be presented
    // evenly; drawn: false for a frame only compared, which presented
    // nothing); true when it was the last one the benchmark asked for.
    bool CountFrame(double started, double presented, double heldBack = 0.0, bool drawn = true);

    // Called by the 3D layer when the view of the frame being made differs
    // from the last frame's; the next counted frame is then a moving one.
    static void NoteViewMoved();
    // Called by the 3D layer when it draws the frame being made smaller
    // than the window and scales it up.
    static void NoteDrawnSmaller();

    // Writes the figures of `count` frames as "<keyPrefix>key=value" lines:
    // their mean making time, and from the intervals between them their
    // rate and the 90th and 99th percentiles.
    static void WriteFigures(std::FILE* out, char const* keyPrefix, double const* making, long count,
                             std::vector<double> intervals);

private:
    long limit;
    long frames = 0;
    double making[kTimedFrames] = {};
    double heldBackFor[kTimedFrames] = {};
    double presentedAt[kTimedFrames] = {};
    bool drawnFrame[kTimedFrames] = {};
    // The moving frames whose previous frame moved as well: their making
    // times and the intervals since that previous frame.
    long movingFrames = 0;
    double movingMaking[kTimedFrames] = {};
    double movingIntervals[kTimedFrames] = {};
    bool lastMoved = false;
    double lastPresented = 0.0;
};

} // namespace Norv
