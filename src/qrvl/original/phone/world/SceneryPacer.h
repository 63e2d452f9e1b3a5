// Paces the scenery (falling leaves, smoke, flowing water, the wheel's
// glow): stepped with every frame while anything else in the scene moves.
// While nothing else does, each step repaints only where the scenery moves,
// and it steps with every frame where that repaint's measured cost fits a
// share of one processor core (a graphics card); elsewhere (a software
// renderer) at the slowest even pace that still reads as motion. Steps
// faster than that but slower than the frames would only cost more without
// looking smoother, and would fall unevenly on the frames' grid.
// The pacer is the one home of when the scenery is next due: the main loop
// asks it, and sleeps until then while nothing else on screen changes.
#pragma once

#include <optional>

class SceneryPacer {
public:
    // The longest time between two steps at rest: at 24 steps a second the
    // butterflies' wings and the leaves still read as motion.
    static constexpr int kSlowestStepMs = 41;
    // The time between costly steps at rest: 25 a second, kept on average
    // when a step comes late (a wake-up's jitter), so the pace stays above
    // the slowest.
    static constexpr int kRestStepMs = 40;
    static_assert(kRestStepMs < kSlowestStepMs, "a late step must not fall below the slowest pace");
    // The share of one core the steps at rest may take at every frame: with
    // the passes that only compare the frame with the screen, a waiting
    // board stays below the processor time of a bare window clearing and
    // presenting 60 frames a second.
    static constexpr double kStepShare = 0.1;
    // The frames' period the share is reckoned against.
    static constexpr double kFrameMs = 1000.0 / 60.0;

    // The milliseconds the scenery steps by in this frame: the time gathered
    // since its last step, or 0 while the rest of the scene is still and a
    // step is not yet due. `lastFrameProcessorMs` is the processor time the
    // frame before this one took, drawing and presenting included.
    int Advance(int frameMs, bool othersMoved, double lastFrameProcessorMs);
    // A frame without an update (paused, loading): nothing is due until the
    // next Advance, and its processor time is not a step's.
    void Hold();

    // While the rest of the scene stood still at the last Advance: the
    // milliseconds until the next step is due (0: the next frame). Empty
    // while anything else moves, before the first Advance and when held.
    std::optional<int> MsUntilDue() const;

    // The processor milliseconds a step at rest is reckoned to cost.
    double StepCostMs() const { return stepCostMs; }

private:
    // The time between steps at rest: 0 for every frame.
    int RestIntervalMs() const;

    int gathered = 0;
    // Counted down from one step at rest to the next; what a step came
    // late by is taken off the wait for the one after it.
    int untilDue = 0;
    bool atRest = false;
    bool steppedAtRest = false;
    // Until a step at rest is measured, it is reckoned to cost nothing.
    bool costKnown = false;
    double stepCostMs = 0.0;
};
