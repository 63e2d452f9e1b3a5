#include "norv/base/core/LogLine.h"

#include <cstdarg>
#include <cstdio>

namespace Norv {

// Stdio's lock keeps the line whole when threads report at once; nothing is
// allocated, so an out-of-memory report still gets through.
void LogLine(char const* subsystem, char const* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    flockfile(stderr);
    std::fprintf(stderr, "%s: ", subsystem);
    std::vfprintf(stderr, format, arguments);
    std::fputc('\n', stderr);
    funlockfile(stderr);
    va_end(arguments);
}

} // namespace Norv
