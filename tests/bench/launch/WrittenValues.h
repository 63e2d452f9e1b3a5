// The key=value lines a part of the launcher writes, read back by key.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

// Calls `write` with a stream and gives what it wrote, by key.
template <typename Write>
std::map<std::string, std::string> WrittenValues(Write const& write)
{
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    write(out);
    std::fclose(out);
    std::map<std::string, std::string> values;
    std::istringstream lines(std::string(text, size));
    std::free(text);
    std::string line;
    while (std::getline(lines, line))
        values[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
    return values;
}
