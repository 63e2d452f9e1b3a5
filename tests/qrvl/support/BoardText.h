// The shipped board file as text, and small ways to damage it, for the tests
// of the board file's reader and of the board the rules build from it.
#pragma once

#include "qrvl/boardfile/BoardTokens.h"

#include <fstream>
#include <sstream>
#include <string>

namespace BoardText {

// A text and the tokens read from it.
struct Bytes {
    explicit Bytes(std::string const& text)
        : text(text)
        , tokens(reinterpret_cast<unsigned char const*>(this->text.data()), this->text.size())
    {
    }
    std::string text;
    BoardTokens tokens;
};

inline std::string ShippedBoard()
{
    std::ifstream in(QUORVEL_SOURCE_ROOT "/data/board/quorvelBoard.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the n-th line (0-based) of a text.
inline std::string WithLine(std::string const& text, int n, std::string const& line)
{
    std::istringstream in(text);
    std::string out, current;
    for (int i = 0; std::getline(in, current); ++i)
        out += (i == n ? line : current) + "\n";
    return out;
}

} // namespace BoardText
