// Reading the board file: its tokens, and the boards the reader refuses.
#include "qrvl/boardfile/BoardFile.h"
#include "qrvl/boardfile/BoardTokens.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Bytes {
    explicit Bytes(const std::string& text)
        : text(text)
        , tokens(reinterpret_cast<const unsigned char*>(this->text.data()), this->text.size())
    {
    }
    std::string text;
    BoardTokens tokens;
};

std::string shippedBoard()
{
    std::ifstream in(NORV_TEST_SOURCE_DIR "/../../../data/board/quorvelBoard.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Reads(const std::string& text)
{
    BoardFile file;
    std::string error;
    return ReadBoardFile(reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr, file, error);
}

// Replaces the n-th line (0-based) of a text.
std::string withLine(const std::string& text, int n, const std::string& line)
{
    std::istringstream in(text);
    std::string out, current;
    for (int i = 0; std::getline(in, current); ++i)
        out += (i == n ? line : current) + "\n";
    return out;
}

} // namespace

TEST(BoardFile, TokensSplitAtCommasAndLineEnds)
{
    Bytes bytes(std::string("1,2\r\nca\xE9t,") + std::string(47, 'x') + "," + std::string(48, 'y'));
    char token[BoardTokens::kTokenSize];
    ASSERT_TRUE(bytes.tokens.next(token));
    EXPECT_STREQ("1", token);
    ASSERT_TRUE(bytes.tokens.next(token));
    EXPECT_STREQ("2", token);
    ASSERT_TRUE(bytes.tokens.next(token));
    EXPECT_STREQ("cat", token);
    ASSERT_TRUE(bytes.tokens.next(token));
    EXPECT_EQ(std::string(47, 'x'), token);
    EXPECT_FALSE(bytes.tokens.next(token)); // one byte too long
    EXPECT_EQ("token too long", bytes.tokens.error());
}

TEST(BoardFile, BrokenBoardsAreRefused)
{
    const std::string good = shippedBoard();
    ASSERT_TRUE(Reads(good));
    std::string lines = good.substr(0, good.rfind('\n', good.size() - 2) + 1); // all but the last record
    struct Case {
        char const* what;
        std::string text;
        char const* reason;
    };
    char const* const badLinks = "not a board of 153 spaces with valid links";
    const Case cases[] = {
        {"empty", "", badLinks},
        {"only the spinner", "512\n384\n", badLinks},
        {"one record short", lines, badLinks},
        {"one record more", good + "3_sk154,0,0,0,S153,NL,0,-1,15\n", badLinks},
        {"unknown type code", withLine(good, 10, "3_sk009,0,0,0,S8,ZZ,0,9,15"), "unknown space type; "},
        {"next beyond the board", withLine(good, 10, "3_sk009,0,0,0,S8,CB,0,153,15"), badLinks},
        {"fork target beyond the board", withLine(good, 93, "3_sk092,0,0,0,S91,BR,900,92,15"), badLinks},
        {"token too long", withLine(good, 10, std::string(60, '7')), "token too long; "},
        {"cut inside a record", good.substr(0, good.size() / 2), badLinks},
    };
    for (const Case& c : cases) {
        BoardFile file;
        std::string error;
        EXPECT_FALSE(ReadBoardFile(reinterpret_cast<const unsigned char*>(c.text.data()), c.text.size(), nullptr, file,
                                   error));
        EXPECT_NE(std::string::npos, error.find(c.reason)) << c.what << ": " << error;
    }
}
