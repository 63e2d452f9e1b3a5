// Follows the game's report (QUORVEL_TEST_REPORT) while the game writes it:
// each call hands over the events of the lines written since the last one.
#pragma once

#include "bench/launch/LineReader.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

class ReportFollower {
public:
    explicit ReportFollower(std::string path)
        : path(std::move(path))
    {
    }
    ~ReportFollower();
    ReportFollower(ReportFollower const&) = delete;
    ReportFollower& operator=(ReportFollower const&) = delete;

    // The events (a line's words after its two clocks) of the lines that
    // are whole by now; none while the game has not opened the file yet.
    std::vector<std::string> NewEvents();

private:
    std::string path;
    std::FILE* file = nullptr;
    LineReader lines;
};
