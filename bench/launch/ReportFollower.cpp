// Reading the game's report as it grows.
#include "bench/launch/ReportFollower.h"

#include <cstring>

ReportFollower::~ReportFollower()
{
    if (file)
        std::fclose(file);
}

std::vector<std::string> ReportFollower::NewEvents()
{
    std::vector<std::string> events;
    if (!file)
        file = std::fopen(path.c_str(), "r");
    if (!file)
        return events;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        lines.Add(buffer, got);
    // At the end of what is written so far; the game writes more later.
    std::clearerr(file);
    std::string line;
    while (lines.Next(line)) {
        // "<wall ms> <game ms> <event words>"
        std::size_t const first = line.find(' ');
        std::size_t const second = first == std::string::npos ? first : line.find(' ', first + 1);
        if (second != std::string::npos)
            events.push_back(line.substr(second + 1));
    }
    return events;
}
