// Following the report to the situation a row measures.
#include "bench/launch/Situation.h"

void Situation::AddStep(std::string const& pattern)
{
    steps.push_back({pattern, std::regex(pattern)});
}

void Situation::AddBreak(std::string const& pattern)
{
    breaks.push_back({pattern, std::regex(pattern)});
}

void Situation::SetWindow(double settleSeconds, double seconds)
{
    settle = settleSeconds;
    length = seconds;
}

void Situation::OnEvent(std::string const& event, double now)
{
    if (phase == Phase::Leading) {
        if (!std::regex_search(event, steps[reached].expression))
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
        if (std::regex_search(event, pattern.expression)) {
            phase = Phase::Failed;
            fault = "left before the end of the window: " + event;
            return;
        }
    }
}

void Situation::OnFrame(double presented, double made, bool moved)
{
    // A frame is read a little after it was presented: the clock it gives
    // places it, not the phase at the time it is read.
    if (phase == Phase::Leading || phase == Phase::Failed || presented < startsAt || presented > endsAt)
        return;
    if (movingOnly && !moved)
        frames.EndRun();
    else
        frames.Add(presented, made);
}

Situation::Phase Situation::Advance(double now)
{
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
    frames.Write(out, "window_");
}
