// The frames of the computers' moves.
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
        following = false;
        frames.EndRun();
    } else if (event == "camera car") {
        following = computersTurn;
    } else if (StartsWith(event, "car arrived ") && following) {
        following = false;
        ++moves;
        frames.EndRun();
    }
}

void ComputerMoves::OnFrame(double presented, double made)
{
    if (following)
        frames.Add(presented, made);
}

void ComputerMoves::Write(std::FILE* out) const
{
    if (moves == 0) {
        std::fprintf(out, "moves_fault=no computer's move was followed to its space\n");
        return;
    }
    std::fprintf(out, "moves=%d\n", moves);
    frames.Write(out, "moves_");
}
