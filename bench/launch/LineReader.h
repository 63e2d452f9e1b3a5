// Splits text that arrives in pieces (a pipe, a file still being written)
// into whole lines.
#pragma once

#include <cstddef>
#include <string>

class LineReader {
public:
    void Add(char const* data, std::size_t size) { pending.append(data, size); }
    // Takes the next whole line, without its newline; false when none is
    // complete yet.
    bool Next(std::string& line);

private:
    std::string pending;
};
