// The harness's README lists every event the game writes to its test report,
// with when it is written: this keeps that table and the game's code in step.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(fs::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Trimmed(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, std::min(text.size(), text.find_first_not_of(' ')));
    return text;
}

// The fixed words an event starts with: a format up to its first value.
std::string EventWords(std::string const& text)
{
    return Trimmed(text.substr(0, text.find_first_of("%<")));
}

// The events of every TestReport::Write call: the string literals of its
// first argument (a format, or a choice of whole lines).
std::set<std::string> EventsInCode()
{
    std::set<std::string> events;
    std::regex const literal("\"([^\"]*)\"");
    for (fs::directory_entry const& entry : fs::recursive_directory_iterator(QUORVEL_SOURCE_ROOT "/src")) {
        std::string const source = ReadFile(entry.path());
        for (size_t at = source.find("TestReport::Write("); at != std::string::npos;
             at = source.find("TestReport::Write(", at + 1)) {
            size_t const start = at + std::string("TestReport::Write(").size();
            // The first argument ends at the first comma or parenthesis outside a literal.
            size_t end = start;
            for (bool inLiteral = false; end < source.size(); ++end) {
                char const c = source[end];
                if (c == '"')
                    inLiteral = !inLiteral;
                else if (!inLiteral && (c == ',' || c == ')'))
                    break;
            }
            std::string const argument = source.substr(start, end - start);
            for (std::sregex_iterator it(argument.begin(), argument.end(), literal), last; it != last; ++it)
                events.insert(EventWords((*it)[1]));
        }
    }
    return events;
}

// The events the README's table names: each backticked item of a row's first cell.
std::set<std::string> EventsInTable()
{
    std::set<std::string> events;
    std::istringstream readme(ReadFile(QUORVEL_SOURCE_ROOT "/tests/harness/README.md"));
    std::regex const item("`([^`]*)`");
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("| `", 0) != 0)
            continue;
        std::string const cell = line.substr(1, line.find(" | ") - 1);
        for (std::sregex_iterator it(cell.begin(), cell.end(), item), last; it != last; ++it)
            events.insert(EventWords((*it)[1]));
    }
    return events;
}

// "wheel released" stands for "wheel released 180 spinning"; "skip" for "skip on".
bool Covers(std::string const& words, std::string const& event)
{
    return event == words || event.rfind(words + " ", 0) == 0;
}

} // namespace

TEST(ReportEventsTableTest, EveryEventTheGameWritesHasItsRowAndEveryRowIsStillWritten)
{
    std::set<std::string> const code = EventsInCode();
    std::set<std::string> const table = EventsInTable();
    ASSERT_FALSE(code.empty());
    ASSERT_FALSE(table.empty());
    for (std::string const& event : code)
        EXPECT_TRUE(std::any_of(table.begin(), table.end(), [&](auto const& row) { return Covers(event, row); }))
            << "'" << event << "' is written by the game but has no row in tests/harness/README.md";
    for (std::string const& row : table)
        EXPECT_TRUE(std::any_of(code.begin(), code.end(), [&](auto const& event) { return Covers(event, row); }))
            << "'" << row << "' has a row in tests/harness/README.md but the game no longer writes it";
}
