// The frames of the computers' cars driving.
#include "bench/launch/ComputerMoves.h"

namespace {

bool StartsWith(std::string const& text, char const* start)
{
    return text.rfind(start, 0) == 0;
}

} // namespace

void ComputerMoves::OnEvent(std::string const& event)
{
    if (StartsWith(event, "turn ")) {
        computersTurn = event.find(" computer ") != std::string::npos;
        // Each turn needs its own "camera car" event; one left from the turn before does not carry
        // over.
        following = false;
        EndDrive();
    } else if (StartsWith(event, "camera ")) {
        following = computersTurn && event == "camera car";
        // The camera leaving mid-drive cuts the run short: frames already gathered stay, but the
        // later arrival is not counted in moves.
        if (!following)
            EndDrive();
    } else if (StartsWith(event, "car driving ")) {
        driving = following;
    } else if (StartsWith(event, "car stopped ") && driving) {
        // Following stays set through a stop, so the next "car driving " resumes the move as a new
        // run and the pause adds no interval.
        ++stops;
        EndDrive();
    } else if (StartsWith(event, "car arrived ") && driving) {
        ++moves;
        EndDrive();
    }
}

void ComputerMoves::EndDrive()
{
    driving = false;
    frames.EndRun();
}

void ComputerMoves::OnFrame(double presented, double made)
{
    if (driving)
        frames.Add(presented, made);
}

void ComputerMoves::Write(std::FILE* out) const
{
    if (moves == 0) {
        std::fprintf(out, "moves_fault=no computer's car was followed driving to its space\n");
        return;
    }
    std::fprintf(out, "moves=%d\nmoves_stops=%d\n", moves, stops);
    frames.Write(out, "moves_");
}
