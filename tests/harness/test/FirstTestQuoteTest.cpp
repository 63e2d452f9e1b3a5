// CONTRIBUTING.md shows a newcomer a window test of the suite: this keeps the
// quote word for word what the suite compiles and runs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string WholeFile(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The guide's code block under "Your first test", without its indentation:
// its lines from the first indented one to the next line that is not.
std::string QuotedTest(std::string const& guide)
{
    size_t const section = guide.find("## Your first test");
    if (section == std::string::npos)
        return {};
    size_t at = guide.find("\n    ", section);
    std::string quote;
    while (at != std::string::npos) {
        size_t const end = guide.find('\n', at + 1);
        std::string const line = guide.substr(at + 1, end - at - 1);
        if (!line.empty() && line.compare(0, 4, "    ") != 0)
            break;
        quote += (line.empty() ? line : line.substr(4)) + "\n";
        at = end;
    }
    while (quote.size() > 1 && quote.compare(quote.size() - 2, 2, "\n\n") == 0)
        quote.pop_back();
    return quote;
}

TEST(FirstTestQuoteTest, TheGuideQuotesATestOfTheSuiteAsItStands)
{
    std::string const quote = QuotedTest(WholeFile(QUORVEL_SOURCE_ROOT "/CONTRIBUTING.md"));
    ASSERT_NE(quote.find("TEST_F("), std::string::npos) << "no test quoted under \"Your first test\"";
    std::string const suite = WholeFile(QUORVEL_SOURCE_ROOT "/tests/qrvl/main/GameWindowTest.cpp");
    EXPECT_NE(suite.find(quote), std::string::npos) << "the quote differs from GameWindowTest.cpp:\n" << quote;
}

} // namespace
