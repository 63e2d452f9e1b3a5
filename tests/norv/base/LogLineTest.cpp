// The one log line: its subsystem first, its message formatted, one whole
// line even when threads report at once.
#include "norv/base/core/LogLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(LogLine, WritesTheSubsystemAndTheFormattedMessageAsOneLine)
{
    testing::internal::CaptureStderr();
    Norv::LogLine("vfs", "\"%s\" holds %d files", "res.pak", 3);
    Norv::LogLine("sound", "no device");
    // Comparing the whole capture also shows that nothing else is written, and that a message
    // without arguments gets its line end too.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "vfs: \"res.pak\" holds 3 files\nsound: no device\n");
}

TEST(LogLine, LinesOfThreadsReportingAtOnceStayWhole)
{
    constexpr int kThreads = 4;
    constexpr int kLinesEach = 200;
    testing::internal::CaptureStderr();
    std::vector<std::thread> threads;
    // The thread number is captured by value, since t changes while the threads already started
    // still run.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLinesEach; ++i)
                Norv::LogLine("thread", "%d says %s", t, "a rather long message to widen the window");
        });
    // All threads must have ended before the capture is read, or their last lines would be missing
    // from it.
    for (std::thread& thread : threads)
        thread.join();
    std::istringstream reported(testing::internal::GetCapturedStderr());
    int lines = 0;
    for (std::string line; std::getline(reported, line); ++lines) {
        ASSERT_EQ(line.rfind("thread: ", 0), 0u) << line;
        ASSERT_NE(line.find(" says a rather long message to widen the window"), std::string::npos) << line;
    }
    // Two messages run together on one line would pass both checks above; only the count of 4 *
    // 200 = 800 lines shows them.
    EXPECT_EQ(lines, kThreads * kLinesEach);
}

} // namespace
