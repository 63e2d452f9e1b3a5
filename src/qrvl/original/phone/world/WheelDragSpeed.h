// How fast a hand turns the wheel as it lets go, measured on the drag's own
// clock. The wheel's speed is the average, over four steps of a sixtieth of
// a second, of the drag's average over four such steps: on a machine that
// draws sixty steady frames a second, the frame-by-frame averages of the
// wheel's tuning. Frames come unevenly on a busy machine, and averages
// taken frame by frame there weaken a flick that a few slow frames carried.
#pragma once

#include <array>
#include <cstddef>

class WheelDragSpeed {
public:
    // A new drag, still at `sinceMs`: its first step turned after that.
    void Start(double sinceMs);
    // The drag had turned by `radians` more by `nowMs`.
    void Add(float radians, double nowMs);
    // Radians per millisecond as the hand let go, between the latest frame
    // at `frameMs` and the moment `nowMs` the release was read; 0 for a drag
    // not yet begun.
    double RadiansPerMs(double frameMs, double nowMs) const;

private:
    // Enough steps for the span averaged from a mouse that reports every
    // millisecond.
    static constexpr int kSamples = 256;

    struct Sample {
        double ms = 0.0;
        double turned = 0.0;
    };

    Sample const& Back(int age) const
    {
        return samples[static_cast<std::size_t>((newest - age + kSamples) % kSamples)];
    }
    // How far the drag had turned by `ms`, the hand taken to move evenly
    // between the moments it was seen.
    double TurnedBy(double ms) const;
    // The average of the averages, over the steps up to `endMs`, of the
    // turn `turnedBy` gives.
    template <class Turned> static double AveragedSpeed(double endMs, Turned const& turnedBy);

    std::array<Sample, kSamples> samples{};
    int newest = 0;
    int count = 0;
};
