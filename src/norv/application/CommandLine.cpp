// The shell's command-line options.
#include "norv/application/CommandLine.h"

#include "norv/application/ShellSettings.h"
#include "norv/base/core/LogLine.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Norv {

namespace {

// X addresses a window's side in 16 bits, and no display comes near this.
constexpr long kLargestWindowSide = 16384;
// More samples than any OpenGL driver offers.
constexpr long kMostSamples = 32;
// Drivers offer sample counts that are powers of two; another count finds no
// visual, and the window would quietly open without any smoothing.
constexpr char const* kSampleChoices = "0 (none), 2, 4, 8, 16 or 32";
// The screen scale's switch: two window pixels per logical pixel.
constexpr char const* kDoubleScale = "-x2";
// Only CheckCommandLine acts on this; ParseCommandLine passes over it like an unknown argument.
constexpr char const* kHelp = "--help";

// What a value option's number measures, which decides its range.
enum class Measure { Width, Height, Samples };

// A null shortName means the option has one spelling. The target is the shell setting that
// ParseCommandLine writes; CheckCommandLine leaves it alone.
struct ValueOption {
    char const* longName;
    char const* shortName;
    int* target;
    Measure measure;
    char const* help;
};

// The value is what the switch stores when given, since some switches turn a setting on and
// --no-vsync turns one off.
struct SwitchOption {
    char const* name;
    bool* target;
    bool value;
    char const* help;
};

// The parser, the check and the help text all walk this table, so a new row is known to all three.
// Note that -h is the height; help has only its long name.
ValueOption const kValues[] = {
    {"--width", "-w", &g_screenWidth, Measure::Width, "the window's width in pixels (the screen's when not given)"},
    {"--height", "-h", &g_screenHeight, Measure::Height, "the window's height in pixels (the screen's when not given)"},
    {"-aa", nullptr, &antiAliasing, Measure::Samples, "samples per pixel for smoothing edges (0: none)"},
};

SwitchOption const kSwitches[] = {
    {"--no-shaders", &shadersDisabled, true, "draw without shader programs"},
    {"--no-vbo", &vboDisabled, true, "draw without vertex buffer objects"},
    {"--no-dxtc", &dxtcDisabled, true, "decode compressed textures in software"},
    {"--no-vsync", &vSync, false, "do not wait for the display's refresh"},
    {"--fullscreen", &g_fullScreen, true, "fill the screen"},
    {"--lock-resolution", &lockres, true, "keep the window from being resized"},
};

// The null test is for options without a short name, as strcmp must not be given a null pointer.
bool Is(char const* argument, char const* name)
{
    return name && std::strcmp(argument, name) == 0;
}

ValueOption const* FindValueOption(char const* argument)
{
    for (ValueOption const& option : kValues)
        if (Is(argument, option.longName) || Is(argument, option.shortName))
            return &option;
    return nullptr;
}

// The double scale is asked for apart from the table because it stores the number 2 in a setting,
// where the table's switches store a bool.
bool IsSwitch(char const* argument)
{
    if (Is(argument, kDoubleScale))
        return true;
    for (SwitchOption const& option : kSwitches)
        if (Is(argument, option.name))
            return true;
    return false;
}

// Like atoi, but a number too large for an int stays the largest int
// instead of wrapping round to a small one.
int LeadingNumber(char const* text)
{
    // Text after the digits is ignored and text without digits gives 0: "12abc" is 12 and "abc" is
    // 0. "3000000000" becomes 2147483647.
    long const value = std::strtol(text, nullptr, 10);
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// The whole of `text` as a number from `low` to `high`.
bool ReadWholeNumber(char const* text, long low, long high, long& value)
{
    // strtol sets errno on overflow but does not clear it on success, so an old error would refuse
    // a good number. An empty text also ends at its terminator, hence the separate test of its
    // first character; "800px" fails because reading stops at the "p".
    errno = 0;
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return *text && !*end && errno == 0 && value >= low && value <= high;
}

void PrintHelp(char const* program)
{
    std::printf("usage: %s [options]\n", program);
    for (ValueOption const& option : kValues) {
        char names[64];
        // Gives "-w, --width N" for an option with two names and "-aa N" for one without a short
        // name.
        std::snprintf(names, sizeof names, "%s%s%s N", option.shortName ? option.shortName : "",
                      option.shortName ? ", " : "", option.longName);
        std::printf("  %-22s %s\n", names, option.help);
    }
    for (SwitchOption const& option : kSwitches)
        std::printf("  %-22s %s\n", option.name, option.help);
    std::printf("  %-22s %s\n", kDoubleScale, "show every pixel twice as large");
    std::printf("  %-22s %s\n", kHelp, "print these options and end");
}

bool IsSampleCount(long samples)
{
    // A power of two has a single bit set, so it shares none with the number below it: 8 & 7 is 0,
    // while 6 & 5 is 4. One sample is refused, and the upper bound is left to ValueRange.
    return samples == 0 || (samples >= 2 && (samples & (samples - 1)) == 0);
}

// The range of a value option's number; a window's side starts at the minimum.
void ValueRange(ValueOption const& option, MinimumWindow minimum, long& low, long& high)
{
    // Each measure must set both bounds, because ReadWholeNumber relies on them; a new Measure
    // needs its case here.
    switch (option.measure) {
    case Measure::Width:
        low = minimum.width;
        high = kLargestWindowSide;
        return;
    case Measure::Height:
        low = minimum.height;
        high = kLargestWindowSide;
        return;
    case Measure::Samples:
        low = 0;
        high = kMostSamples;
        return;
    }
}

} // namespace

void ParseCommandLine(int argc, char** argv)
{
    // Settings are written as the arguments are met, so when an option is repeated the later one
    // wins.
    for (int i = 1; i < argc; ++i) {
        char const* argument = argv[i];
        if (Is(argument, kDoubleScale)) {
            screenScale = 2;
            continue;
        }
        for (SwitchOption const& option : kSwitches) {
            if (Is(argument, option.name))
                *option.target = option.value;
        }
        if (ValueOption const* option = FindValueOption(argument)) {
            if (i + 1 < argc) {
                int const value = LeadingNumber(argv[i + 1]);
                *option->target = value < 0 ? 0 : value;
            }
            // The argument after a value option is consumed whatever it holds and is not matched
            // as an option itself. When the option comes last, this step just ends the loop and
            // the setting keeps its earlier value.
            ++i;
        }
    }
    // The arguments are kept whole, including those that were skipped here.
    g_argc = argc;
    g_argv = argv;
}

CommandLineVerdict CheckCommandLine(int argc, char** argv, MinimumWindow minimum)
{
    char const* program = argc > 0 ? argv[0] : "quorvel";
    // Help is looked for in a pass of its own, so it is shown even when a wrong argument stands
    // before it: "--bogus --help" prints the options and refuses nothing.
    for (int i = 1; i < argc; ++i) {
        if (Is(argv[i], kHelp)) {
            PrintHelp(program);
            return CommandLineVerdict::HelpShown;
        }
    }
    // The first argument that fails ends the check with one line of complaint. No setting is
    // changed here, so a refused command line leaves them as they were.
    for (int i = 1; i < argc; ++i) {
        char const* argument = argv[i];
        if (IsSwitch(argument))
            continue;
        ValueOption const* option = FindValueOption(argument);
        if (!option) {
            Norv::LogLine(program, "unknown option \"%s\" (%s lists the options)", argument, kHelp);
            return CommandLineVerdict::Refused;
        }
        long low = 0;
        long high = 0;
        ValueRange(*option, minimum, low, high);
        long value = 0;
        // The test for a missing value comes first, so argv is not read past its last argument.
        if (i + 1 >= argc || !ReadWholeNumber(argv[i + 1], low, high, value)) {
            // The last three pieces quote the offending value, and are empty when the option stood
            // last and there is nothing to quote.
            Norv::LogLine(program, "%s wants a whole number from %ld to %ld%s%s%s", argument, low, high,
                          i + 1 < argc ? ", not \"" : "", i + 1 < argc ? argv[i + 1] : "", i + 1 < argc ? "\"" : "");
            return CommandLineVerdict::Refused;
        }
        // The range alone would let through counts such as 3 or 6, which lie between 0 and 32 but
        // are not on offer.
        if (option->measure == Measure::Samples && !IsSampleCount(value)) {
            Norv::LogLine(program, "%s wants %s samples, not \"%s\"", argument, kSampleChoices, argv[i + 1]);
            return CommandLineVerdict::Refused;
        }
        // Steps over the value just accepted, which would otherwise be refused as an unknown
        // option.
        ++i;
    }
    return CommandLineVerdict::Run;
}

} // namespace Norv
