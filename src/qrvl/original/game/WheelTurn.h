// How far a pointer moving over the wheel turns it.
#pragma once

namespace WheelTurn {

// Radians the wheel turns for a pointer travelling one window height round
// its centre. A finger flicks across a small phone screen several of its
// heights a second, a mouse only one or two across a desktop window; this
// gearing lets a deliberate mouse flick reach the wheel's least spin while a
// slow drag stays below it.
constexpr float kRadiansPerWindowHeight = 12.0f;

// The turn for a move from (fromX, fromY) to (toX, toY), both relative to
// the wheel's centre in window pixels: the part of the move that goes round
// the centre, measured in window heights so that a flick means the same at
// every window size. Positive turns the way the angle -atan2(x, y) grows.
float ForMove(float fromX, float fromY, float toX, float toY, float windowHeight);

} // namespace WheelTurn
