// The one way the program reports on stderr: a line "<subsystem>: <message>",
// so every report of a part of the program is found by its name.
#pragma once

namespace Norv {

// Writes "<subsystem>: " and the printf-style message as one line; the
// newline is added.
void LogLine(char const* subsystem, char const* format, ...) __attribute__((format(printf, 2, 3)));

} // namespace Norv
