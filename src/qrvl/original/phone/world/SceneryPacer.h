// Paces the scenery (falling leaves, smoke, flowing water, the wheel's
// glow): stepped with every frame while anything else in the scene moves.
// While nothing else does, each step repaints only where the scenery moves,
// and it steps as often as that repaint's measured cost allows within a
// share of one processor core, but never less often than motion needs to
// look smooth: every frame where repainting is cheap (a graphics card), a
// little less often on a software renderer.
#pragma once

class SceneryPacer {
public:
    // The longest time between two steps at rest: at 24 steps a second the
    // butterflies' wings and the leaves still read as motion.
    static constexpr int kSlowestStepMs = 41;
    // The share of one core the steps at rest may take: with the passes
    // that only compare the frame with the screen, a waiting board stays
    // below the processor time of a bare window clearing and presenting 60
    // frames a second.
    static constexpr double kStepShare = 0.1;

    // The milliseconds the scenery steps by in this frame: the time gathered
    // since its last step, or 0 while the rest of the scene is still and a
    // step is not yet due. `lastFrameProcessorMs` is the processor time the
    // frame before this one took, drawing and presenting included.
    int Advance(int frameMs, bool othersMoved, double lastFrameProcessorMs);

    // The processor milliseconds a step at rest is reckoned to cost.
    double StepCostMs() const { return stepCostMs; }

private:
    // The time between steps at rest that keeps them within their share.
    double RestIntervalMs() const;

    int gathered = 0;
    bool steppedAtRest = false;
    // Until a step at rest is measured, it is reckoned to cost nothing.
    bool costKnown = false;
    double stepCostMs = 0.0;
};
