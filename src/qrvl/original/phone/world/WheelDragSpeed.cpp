// The drag's speed over real time.
#include "qrvl/original/phone/world/WheelDragSpeed.h"

#include <algorithm>
#include <cmath>

namespace {

// The wheel's two averages of four steps each at sixty steps a second.
constexpr double kStepMs = 1000.0 / 60.0;
constexpr int kAveraged = 4;

} // namespace

void WheelDragSpeed::Start(double sinceMs)
{
    samples[0] = {sinceMs, 0.0};
    newest = 0;
    count = 1;
}

void WheelDragSpeed::Add(float radians, double nowMs)
{
    if (count == 0)
        Start(nowMs);
    double const turned = Back(0).turned + radians;
    newest = (newest + 1) % kSamples;
    samples[static_cast<std::size_t>(newest)] = {nowMs, turned};
    if (count < kSamples)
        ++count;
}

double WheelDragSpeed::TurnedBy(double ms) const
{
    if (Back(0).ms <= ms)
        return Back(0).turned;
    int age = 0;
    while (age + 1 < count && Back(age + 1).ms > ms)
        ++age;
    // Before the oldest moment kept, the drag stood where that one was.
    if (age + 1 >= count)
        return Back(age).turned;
    Sample const& before = Back(age + 1);
    Sample const& after = Back(age);
    return before.turned + (after.turned - before.turned) * (ms - before.ms) / (after.ms - before.ms);
}

template <class Turned> double WheelDragSpeed::AveragedSpeed(double endMs, Turned const& turnedBy)
{
    double turned = 0.0;
    for (int step = 0; step < kAveraged; ++step) {
        double const end = endMs - step * kStepMs;
        turned += turnedBy(end) - turnedBy(end - kAveraged * kStepMs);
    }
    return turned / (kAveraged * kAveraged * kStepMs);
}

double WheelDragSpeed::RadiansPerMs(double frameMs, double nowMs) const
{
    if (count == 0)
        return 0.0;
    // What the hand did since the latest frame came with the release, read
    // only now; the hand let go before. At the speed it had, the turn since
    // the frame tells when, and the drag's last moments end there.
    auto const seen = [this](double ms) { return TurnedBy(ms); };
    double const atFrame = TurnedBy(frameMs);
    double const atEnd = Back(0).turned;
    double const before = std::fabs(AveragedSpeed(frameMs, seen));
    double letGoMs = nowMs;
    if (before > 0.0)
        letGoMs = std::min(nowMs, frameMs + std::fabs(atEnd - atFrame) / before);
    auto const lastMoments = [&](double ms) {
        if (ms <= frameMs)
            return TurnedBy(ms);
        if (ms >= letGoMs)
            return atEnd;
        return atFrame + (atEnd - atFrame) * (ms - frameMs) / (letGoMs - frameMs);
    };
    return AveragedSpeed(letGoMs, lastMoments);
}
