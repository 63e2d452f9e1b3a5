// Following the report to the situation a row measures.
#include "bench/launch/Situation.h"

namespace {

// A game on its way to a situation writes to its report every few seconds
// (turns, the camera, the wheel, popups); one silent for this long waits
// for input that will not come.
constexpr double kStuckSeconds = 60.0;
// The report's line that only moves the game's clock on.
constexpr char const* kClockEvent = "clock";

bool Matches(std::string const& event, std::regex const& expression)
{
    return std::regex_search(event, expression);
}

} // namespace

void Situation::AddStep(std::string const& pattern)
{
    steps.push_back({pattern, std::regex(pattern)});
}

void Situation::AddBreak(std::string const& pattern)
{
    breaks.push_back({pattern, std::regex(pattern)});
}

void Situation::AddDeadEnd(std::string const& pattern)
{
    deadEnds.push_back({pattern, std::regex(pattern)});
}

void Situation::SetWindow(double settleSeconds, double seconds)
{
    settle = settleSeconds;
    length = seconds;
}

void Situation::OnEvent(std::string const& event, double now)
{
    if (event != kClockEvent) {
        lastNewsAt = now;
        lastNews = event;
    }
    if (phase == Phase::Leading || phase == Phase::Settling || phase == Phase::Measuring) {
        for (Pattern const& pattern : deadEnds) {
            if (Matches(event, pattern.expression)) {
                phase = Phase::Failed;
                fault = "cannot come after: " + event;
                return;
            }
        }
    }
    if (phase == Phase::Leading) {
        if (!Matches(event, steps[reached].expression))
            return;
        if (++reached < steps.size())
            return;
        phase = Phase::Settling;
        startsAt = now + settle;
        endsAt = startsAt + length;
        return;
    }
    if (phase != Phase::Settling && phase != Phase::Measuring)
        return;
    for (Pattern const& pattern : breaks) {
        if (Matches(event, pattern.expression)) {
            phase = Phase::Failed;
            fault = "left before the end of the window: " + event;
            return;
        }
    }
}

void Situation::OnFrame(double presented, double made, bool moved, bool drawn, bool smaller)
{
    // A frame is read a little after it was presented: the clock it gives
    // places it, not the phase at the time it is read.
    if (phase == Phase::Leading || phase == Phase::Failed || presented < startsAt || presented > endsAt)
        return;
    // The intervals are those between frames presented: a frame only
    // compared shows nothing new, and a flight's run ends with it.
    if (!drawn) {
        compared.Add(presented, made);
        compared.EndRun();
    }
    bool const counted = drawn && (moved || !movingOnly);
    if (counted)
        frames.Add(presented, made);
    else if (movingOnly)
        frames.EndRun();
    if (counted && !smaller)
        whole.Add(presented, made);
    else
        whole.EndRun();
}

Situation::Phase Situation::Advance(double now)
{
    if (lastNewsAt < 0.0)
        lastNewsAt = now;
    if (phase == Phase::Leading && now - lastNewsAt > kStuckSeconds) {
        phase = Phase::Failed;
        fault = "stuck: nothing new for a minute on the way to " + steps[reached].text
            + (lastNews.empty() ? std::string(", the report empty") : ", after: " + lastNews);
    }
    if (phase == Phase::Settling && now >= startsAt)
        phase = Phase::Measuring;
    if (phase == Phase::Measuring && now >= endsAt)
        phase = Phase::Done;
    return phase;
}

void Situation::OnEnded()
{
    if (phase == Phase::Leading)
        fault = "never reached: " + steps[reached].text;
    else if (phase == Phase::Settling || phase == Phase::Measuring)
        fault = "the program ended before the end of the window";
    else
        return;
    phase = Phase::Failed;
}

void Situation::Write(std::FILE* out, double cpuSeconds) const
{
    if (!Held()) {
        std::fprintf(out, "window_fault=%s\n", fault.c_str());
        return;
    }
    std::fprintf(out, "window=held\n");
    std::fprintf(out, "window_cpu_pct=%.1f\n", 100.0 * cpuSeconds / length);
    std::fprintf(out, "window_drawn_frames=%ld\nwindow_compared_frames=%ld\n", frames.Count(), compared.Count());
    frames.Write(out, "window_");
    compared.Write(out, "window_compared_");
    std::fprintf(out, "window_whole_frames=%ld\n", whole.Count());
    whole.Write(out, "window_whole_");
}
