// The computers' moves the camera follows along the road, as the game's
// report tells them: the frames from the camera's arrival at the car in a
// computer's turn to the car's arrival on its space.
#pragma once

#include "bench/launch/FrameSet.h"

#include <cstdio>
#include <string>

class ComputerMoves {
public:
    void OnEvent(std::string const& event);
    void OnFrame(double presented, double made);
    // "moves=" and the moves' frame figures, or "moves_fault=" and why.
    void Write(std::FILE* out) const;

private:
    bool computersTurn = false;
    bool following = false;
    int moves = 0;
    FrameSet frames;
};
