// How far a pointer moving over the wheel turns it.
#include "qrvl/original/game/WheelTurn.h"

#include <cmath>

namespace WheelTurn {

float ForMove(float fromX, float fromY, float toX, float toY, float windowHeight)
{
    float const distance = std::hypot(fromX, fromY);
    if (distance <= 0.0f || windowHeight <= 0.0f)
        return 0.0f;
    // The move's component across the line to the centre.
    float const roundTheCentre = (fromX * (toY - fromY) - fromY * (toX - fromX)) / distance;
    return roundTheCentre / windowHeight * kRadiansPerWindowHeight;
}

} // namespace WheelTurn
