// The share of the window's pixels a moving camera's frames are drawn at.
#include "qrvl/original/phone/world/FlightResolution.h"

#include <algorithm>

void FlightResolution::Advance(bool moved, int elapsedMs, double madeMs)
{
    // The first moving frame follows a still one, whose time says nothing
    // about drawing a flight.
    bool const flying = viewMoved && moved;
    viewMoved = moved;
    stillMs = moved ? 0 : std::min(kPictureKeptStillMs, stillMs + std::max(0, elapsedMs));
    if (!flying) {
        missed = 0;
        kept = 0;
        return;
    }
    if (madeMs >= kMissedFrameMs) {
        kept = 0;
        if (++missed >= kMissesBeforeStepDown) {
            scale = std::max(kLeastScale, scale - kStep);
            missed = 0;
        }
        return;
    }
    missed = 0;
    if (scale < 1.0f && ++kept >= kKeptBeforeStepUp) {
        scale = std::min(1.0f, scale + kStep);
        kept = 0;
    }
}
