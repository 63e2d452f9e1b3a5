// Reading the board file: its tokens, and the boards the reader refuses.
#include "qrvl/boardfile/BoardFile.h"
#include "qrvl/boardfile/BoardTokens.h"

#include "tests/qrvl/support/BoardText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using BoardText::Bytes;
using BoardText::ShippedBoard;
using BoardText::WithLine;

// Only the verdict comes back. The parsed board and the error text are dropped, so a test that
// needs the reason calls ReadBoardFile itself.
bool Reads(const std::string& text)
{
    BoardFile file;
    std::string error;
    return ReadBoardFile(reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr, file, error);
}

} // namespace

TEST(BoardFile, TokensSplitAtCommasAndLineEnds)
{
    // The \r\n pair makes a single break, with no empty token between 2 and cat, and the byte \xE9
    // is dropped from its word. A run of 47 characters still fits the token buffer; one of 48 does
    // not.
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
    const std::string good = ShippedBoard();
    // The untouched board has to pass first, or the refusals below would prove nothing about the
    // damage done in each case.
    ASSERT_TRUE(Reads(good));
    // The search starts at size - 2 to step over the newline that ends the text: in "a\nb\n" it
    // finds index 1, so "a\n" is kept.
    std::string lines = good.substr(0, good.rfind('\n', good.size() - 2) + 1); // all but the last record
    struct Case {
        char const* what;
        std::string text;
        char const* reason;
    };
    char const* const badLinks = "not a board of 153 spaces with valid links";
    // Links count spaces from 0: record 3_sk009 is space 8 and leads to 9, so 153 is the first
    // number past the last space, 152.
    const Case cases[] = {
        {"empty", "", badLinks},
        {"only the spinner", "512\n384\n", badLinks},
        {"one record short", lines, badLinks},
        {"one record more", good + "3_sk154,0,0,0,S153,NL,0,-1,15\n", badLinks},
        {"unknown type code", WithLine(good, 10, "3_sk009,0,0,0,S8,ZZ,0,9,15"), "unknown space type; "},
        {"next beyond the board", WithLine(good, 10, "3_sk009,0,0,0,S8,CB,0,153,15"), badLinks},
        {"fork target beyond the board", WithLine(good, 93, "3_sk092,0,0,0,S91,BR,900,92,15"), badLinks},
        {"token too long", WithLine(good, 10, std::string(60, '7')), "token too long; "},
        {"cut inside a record", good.substr(0, good.size() / 2), badLinks},
    };
    for (const Case& c : cases) {
        BoardFile file;
        std::string error;
        EXPECT_FALSE(ReadBoardFile(reinterpret_cast<const unsigned char*>(c.text.data()), c.text.size(), nullptr, file,
                                   error));
        // Part of the error is enough, so the reader may add details after the reason.
        EXPECT_NE(std::string::npos, error.find(c.reason)) << c.what << ": " << error;
    }
}
