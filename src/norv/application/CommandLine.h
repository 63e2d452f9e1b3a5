// Reads the program's command line into the shell's settings.
#pragma once

namespace Norv {

// Arguments after the program name are matched exactly; anything unknown
// (such as a process serial number the desktop adds) is skipped. A value
// option with no value after it counts as absent, negative values as 0, and
// a number too large for an int as the largest int (never wrapped round).
// The command line itself is kept in g_argc and g_argv.
void ParseCommandLine(int argc, char** argv);

// The smallest window a program can be laid out in.
struct MinimumWindow {
    int width;
    int height;
};

// What a program that takes only the options above does with its command line.
enum class CommandLineVerdict { Run, HelpShown, Refused };

// For a program that refuses what it does not take, before anything opens:
// "--help" prints the options on standard output; an unknown argument, a
// value option without a whole number in its range (a width or height from
// the minimum up to the largest window there is) is refused with a line on
// standard error. ParseCommandLine then reads an accepted command line.
CommandLineVerdict CheckCommandLine(int argc, char** argv, MinimumWindow minimum);

} // namespace Norv
