// The computers' cars driving along the road with the camera following, as
// the game's report tells them: in a computer's turn, once the camera is at
// the car ("camera car"), the frames from the car driving off ("car
// driving") to its stop on the way ("car stopped", a payday) or its arrival
// ("car arrived"). What comes before in the same turn (the choice of a
// career, the wheel's spin, the camera's flights) and the car's stops are
// left out: the frames are those of the car moving.
#pragma once

#include "bench/launch/FrameSet.h"

#include <cstdio>
#include <string>

class ComputerMoves {
public:
    void OnEvent(std::string const& event);
    void OnFrame(double presented, double made);
    // "moves=", "moves_stops=" and the drives' frame figures, or
    // "moves_fault=" and why.
    void Write(std::FILE* out) const;

private:
    void EndDrive();

    bool computersTurn = false;
    // The camera's last shot in a computer's turn was the car.
    bool following = false;
    bool driving = false;
    // Moves driven to their space, and the stops on their way left out.
    int moves = 0;
    int stops = 0;
    FrameSet frames;
};
