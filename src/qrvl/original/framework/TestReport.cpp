// The test-only report of the game's state, one line at a time.
#include "qrvl/original/framework/TestReport.h"

#include "norv/base/core/LogLine.h"

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <memory>
#include <mutex>
#include <signal.h>
#include <string>

namespace TestReport {

namespace {

// Longer lines are cut: no event needs more than a short text.
constexpr int kLineBytes = 512;
// Where nothing else is written for this long of the game's clock, a line
// says the clock has moved on: a test waits on the game's time (nothing may
// change for so long) rather than the wall clock's, and a stalled game
// writes none.
constexpr long long kClockLineMs = 200;

// The lines written since the end of the last tick, and whether one of them
// asks the game to stop. Made before the file is opened, so that they are
// still there for the write at exit.
std::mutex pendingLock;
std::string pending;
bool holdAfterPending = false;

std::FILE* Open()
{
    char const* path = std::getenv(kVariable);
    if (!path || !*path)
        return nullptr;
    std::FILE* file = std::fopen(path, "w");
    if (!file)
        Norv::LogLine(kVariable, "cannot write %s", path);
    else
        std::atexit(TickDone);
    return file;
}

std::FILE* const file = Open();
char const* const holdAt = file ? std::getenv(kHoldVariable) : nullptr;
auto const opened = std::chrono::steady_clock::now();
std::atomic<long long> clockMs{0};
std::atomic<long long> lastLineClockMs{0};

} // namespace

bool On()
{
    return file != nullptr;
}

void Write(char const* format, ...)
{
    if (!file)
        return;
    auto const wallMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - opened).count();
    char line[kLineBytes];
    int const stamp = std::snprintf(line, sizeof line, "%lld %lld ", static_cast<long long>(wallMs), clockMs.load());
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line + stamp, sizeof line - static_cast<size_t>(stamp) - 1, format, arguments);
    va_end(arguments);
    // A text of several lines stays on one line of the report.
    for (char* c = line; *c; ++c)
        if (*c == '\n' || *c == '\r')
            *c = ' ';
    std::lock_guard<std::mutex> const hold(pendingLock);
    lastLineClockMs = clockMs.load();
    pending.append(line).push_back('\n');
    if (holdAt && *holdAt && std::strncmp(line + stamp, holdAt, std::strlen(holdAt)) == 0)
        holdAfterPending = true;
}

void TickDone()
{
    if (!file)
        return;
    if (clockMs - lastLineClockMs >= kClockLineMs)
        TestReport::Write("clock");
    bool stop = false;
    {
        std::lock_guard<std::mutex> const hold(pendingLock);
        if (pending.empty())
            return;
        // One write for the tick, flushed at once: the test reads while the
        // game runs.
        std::fputs(pending.c_str(), file);
        std::fflush(file);
        pending.clear();
        stop = holdAfterPending;
        holdAfterPending = false;
    }
    if (stop)
        raise(SIGSTOP);
}

void AdvanceClock(int ms)
{
    if (file)
        clockMs += ms;
}

std::string ClassName(std::type_info const& type)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? name.get() : type.name();
}

} // namespace TestReport
