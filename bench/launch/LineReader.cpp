// Whole lines from text that arrives in pieces.
#include "bench/launch/LineReader.h"

bool LineReader::Next(std::string& line)
{
    std::size_t const end = pending.find('\n');
    if (end == std::string::npos)
        return false;
    line.assign(pending, 0, end);
    pending.erase(0, end + 1);
    return true;
}
