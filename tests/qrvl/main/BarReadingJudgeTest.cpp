// The whole-game test's judge of the HUD bar reads what stood there and for
// how long: an amount said for an instant, then replaced by words without
// it, was never read; and a count of the bar's money starts under its amount.
#include "tests/qrvl/main/GameWindowFixture.h"

#include "tests/support/TempFolder.h"

#include "qrvl/original/rules/BarMessageQueue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using GameWindow::CountsUnsaid;
using GameWindow::MoneyMovesUnshown;

// A game's report in which a payday's salary moves, its words join the bar's
// message, and the message then leaves as `leaving` says.
std::string PaydayReport(std::string const& leaving, std::string const& meanwhile = "")
{
    // The second number on a report line is the game's time in milliseconds. The amount goes up at
    // 1000 and leaves at 1050, replaced by the same message without it, which then stands its full
    // kReadMs. `leaving` is the end of a line and gets its newline here, while `meanwhile` is
    // spliced in as it is and must bring its own.
    std::string const read = std::to_string(BarMessageQueue::kReadMs);
    return "10 1000 cash 10000 Leo\n"
           "11 1000 cash 60000 Leo\n"
           "11 1000 money Leo gets £50,000 from the bank.\n"
           "11 1000 message Payday! Collect your salary. Leo gets £50,000 from the bank.\n"
        + meanwhile + "12 1050 bar message left after " + leaving
        + "\n"
          "12 1050 message Payday! Collect your salary.\n"
          "13 "
        + std::to_string(1050 + BarMessageQueue::kReadMs) + " bar message left after " + read
        + " ms, replaced\n"
          "13 2600 message It's Bob's turn to spin.\n";
}

// A report, and the start of the one finding its judge should make ("" for
// none).
struct JudgedReport {
    char const* what;
    std::string report;
    // Compared as a prefix, so a case can stop before wording it does not want to pin down.
    std::string finding;
};

// Each report written to a file and judged as the whole-game test judges it.
template <size_t N>
void ExpectFindings(JudgedReport const (&cases)[N], std::vector<std::string> (*judge)(std::string const&))
{
    TempFolder folder;
    for (JudgedReport const& c : cases) {
        SCOPED_TRACE(c.what);
        std::string const path = folder.path + "/report.txt";
        // Every case uses the same path, and opening it empties what the case before wrote. The
        // stream is a temporary that closes at the end of this statement, so the whole text is in
        // the file before the judge opens it.
        std::ofstream(path) << c.report;
        std::vector<std::string> const findings = judge(path);
        if (c.finding.empty()) {
            // front() is evaluated only when the check fails, and then the list has an element to
            // show.
            EXPECT_TRUE(findings.empty()) << findings.front();
        } else {
            // A wrong count leaves the helper at once, skipping the later cases too, because the
            // next line needs findings[0] to exist.
            ASSERT_EQ(findings.size(), 1u);
            EXPECT_EQ(findings[0].substr(0, c.finding.size()), c.finding);
        }
    }
}

} // namespace

// Two cases leave after the same 50 ms and differ only in how: a key means the player chose to go
// on, so nothing is found, while a replacement took the words away unread. A replacement is still
// fine when the next message names £50,000 again, even in other words. Findings carry the time of
// the money move, 1000, not the time the message left.
TEST(BarReadingJudgeTest, AnAmountCountsAsReadOnlyWhereItStoodItsTimeOrAKeyOrMeanwhileToldIt)
{
    // Taken from the queue's own constant, so a stay of exactly kReadMs has to count as read
    // whatever its value.
    std::string const read = std::to_string(BarMessageQueue::kReadMs);
    JudgedReport const cases[] = {
        {"read for its time", PaydayReport(read + " ms, replaced"), ""},
        {"the player pressed on", PaydayReport("50 ms, key"), ""},
        {"replaced at once by the amount-less text put back", PaydayReport("50 ms, replaced"),
         "1000: \"Leo gets £50,000 from the bank.\" stood 50 ms"},
        {"skipped, and told meanwhile",
         PaydayReport("0 ms, skip", "11 1000 meanwhile Leo gets £50,000 from the bank.\n"), ""},
        {"skipped, and told nowhere", PaydayReport("0 ms, skip"),
         "1000: \"Leo gets £50,000 from the bank.\" skipped with no line of Meanwhile..."},
        {"replaced at once by a message that names the amount again",
         "10 1000 cash 10000 Leo\n11 1000 cash 60000 Leo\n11 1000 money Leo gets £50,000 from the bank.\n"
         "11 1000 message Payday! Collect £50,000.\n12 1050 bar message left after 50 ms, replaced\n"
         "12 1050 message Payday! Collect £50,000.\n13 2600 bar message left after "
             + read + " ms, replaced\n13 2600 message It's Bob's turn to spin.\n",
         ""},
        {"money never on the bar",
         "10 1000 cash 10000 Leo\n11 1000 cash 60000 Leo\n11 1000 money Leo gets £50,000 from the bank.\n"
         "11 1000 message Payday! Collect your salary.\n",
         "1000: \"Leo gets £50,000 from the bank.\" never on the bar"},
    };
    ExpectFindings(cases, MoneyMovesUnshown);
}

TEST(BarReadingJudgeTest, ACountIsSaidOnlyWhereTheBarNamedItsAmountAsItStarted)
{
    // The money moves at 1000, but no message is on the bar yet. Each case adds what the bar says
    // and when the count starts.
    std::string const moved = "10 1000 cash 60000 Leo\n11 1000 money Leo gets £50,000 from the bank.\n";
    // A count at 1850 is excused under "Tax day!" when a key ended the amount's message at 1200,
    // but one at 2850 is a finding when that message was merely replaced at 2500. The £150,000
    // case guards against matching bare digits, since "50,000" is part of that figure. After
    // "message gone" the bar is empty, so the finding quotes "". In the last case the count falls
    // between skip on and skip off, where no words are expected.
    JudgedReport const cases[] = {
        {"under its words",
         moved
             + "11 1000 message Payday! Leo gets £50,000 from the bank.\n"
               "12 1850 hud count £50,000 Leo\n",
         ""},
        {"before its words, under the message before",
         moved
             + "11 1000 message A lawsuit!\n12 1850 hud count £50,000 Leo\n"
               "13 3000 message Payday! Leo gets £50,000 from the bank.\n",
         "1850: hud count £50,000 Leo under \"A lawsuit!\""},
        {"after the player pressed on from its words",
         moved
             + "11 1000 message Payday! Leo gets £50,000 from the bank.\n"
               "12 1200 bar message left after 200 ms, key\n"
               "12 1200 message Tax day!\n13 1850 hud count £50,000 Leo\n",
         ""},
        {"under the message after one replaced in its time",
         moved
             + "11 1000 message Payday! Leo gets £50,000 from the bank.\n"
               "12 2500 bar message left after 1500 ms, replaced\n"
               "12 2500 message Tax day!\n13 2850 hud count £50,000 Leo\n",
         "2850: hud count £50,000 Leo under \"Tax day!\""},
        {"a larger figure is not its amount",
         moved
             + "11 1000 message Leo gets £150,000 from the bank.\n"
               "12 1850 hud count £50,000 Leo\n",
         "1850: hud count £50,000 Leo under"},
        {"after the moment's message went",
         moved
             + "11 1000 message Leo gets £50,000 from the bank.\n"
               "12 1500 message gone\n13 1850 hud count £50,000 Leo\n",
         "1850: hud count £50,000 Leo under \"\""},
        {"while skipping, where nothing is said",
         "9 900 skip on\n" + moved
             + "12 1000 hud count £50,000 Leo\n"
               "13 1000 skip off\n",
         ""},
    };
    ExpectFindings(cases, CountsUnsaid);
}
