// The situation a row of the benchmark table measures, as the game's report
// tells it: the events that lead to it, in order; a time to let it settle;
// how long it is measured; the events that would end it before its time
// (the figures would then be of something else); and the events after which
// it can no longer come. A game whose report tells nothing new for a minute
// before the situation comes is taken as stuck. Its figures are written
// only when it held for the whole window; otherwise a fault says why.
#pragma once

#include "bench/launch/FrameSet.h"

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

class Situation {
public:
    enum class Phase { Leading, Settling, Measuring, Done, Failed };

    // Each step is a pattern searched for in the report's events, after the
    // step before it was met.
    void AddStep(std::string const& pattern);
    void AddBreak(std::string const& pattern);
    // An event after which the situation cannot come (a notice of the
    // game's, a mode that does not lead there): the row fails at once.
    void AddDeadEnd(std::string const& pattern);
    void SetWindow(double settleSeconds, double seconds);
    // Only frames whose view moved count, as in a camera's flight.
    void TakeMovingFramesOnly() { movingOnly = true; }
    bool IsSet() const { return !steps.empty(); }

    void OnEvent(std::string const& event, double now);
    // A frame presented at `presented` that took `made` seconds; `drawn`
    // false for one only compared with the picture on screen, which is
    // counted apart; `smaller` when its 3D view was drawn smaller and
    // scaled up.
    void OnFrame(double presented, double made, bool moved, bool drawn, bool smaller);
    // Moves on with the clock; the phase it is in now.
    Phase Advance(double now);
    // The program ended, before the window did or after.
    void OnEnded();
    bool Held() const { return phase == Phase::Done; }
    // "window=held", the window's frame figures and its processor time
    // (`cpuSeconds` over the window) in percent of one core, and apart the
    // figures of its frames drawn at the window's size ("window_whole_");
    // or "window_fault=" and why.
    void Write(std::FILE* out, double cpuSeconds) const;

private:
    struct Pattern {
        std::string text;
        std::regex expression;
    };
    std::vector<Pattern> steps;
    std::vector<Pattern> breaks;
    std::vector<Pattern> deadEnds;
    std::size_t reached = 0;
    double settle = 0.0;
    double length = 0.0;
    double startsAt = 0.0;
    double endsAt = 0.0;
    // When the report last told something besides the clock's passing.
    double lastNewsAt = -1.0;
    std::string lastNews;
    bool movingOnly = false;
    Phase phase = Phase::Leading;
    std::string fault;
    FrameSet frames;
    FrameSet compared;
    // Of `frames`, those whose 3D view was drawn at the window's size.
    FrameSet whole;
};
