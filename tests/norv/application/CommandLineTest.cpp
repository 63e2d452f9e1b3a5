// The shell's command line: options, values, unknown arguments and values
// that are missing or negative.
#include "norv/application/CommandLine.h"
#include "norv/application/ShellSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The defaults equal the values Parse resets the globals to, so a test names only the fields its
// arguments should change.
struct Settings {
    int width = 0;
    int height = 0;
    int scale = 1;
    bool fullScreen = true;
    bool vsync = true;
    int aa = 0;
    bool lockres = false;
    bool noShaders = false;
    bool noVbo = false;
    bool noDxtc = false;
};

Settings Parse(std::vector<std::string> arguments)
{
    // The parser writes to globals, so without this reset an option from one call would still show
    // in the next.
    Norv::g_screenWidth = Norv::g_screenHeight = Norv::antiAliasing = 0;
    Norv::screenScale = 1;
    Norv::g_fullScreen = Norv::vSync = true;
    Norv::lockres = Norv::shadersDisabled = Norv::vboDisabled = Norv::dxtcDisabled = false;

    arguments.insert(arguments.begin(), "quorvel");
    // The pointers are taken only after the program's name is inserted, since the insertion may
    // move the strings they point into.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    // The closing null follows the convention of main's argv; it is not part of the count passed
    // below.
    argv.push_back(nullptr);
    Norv::ParseCommandLine(static_cast<int>(arguments.size()), argv.data());
    EXPECT_EQ(Norv::g_argc, static_cast<int>(arguments.size()));
    EXPECT_EQ(Norv::g_argv, argv.data());
    // Filled by position: the order must match the fields of Settings, where two swapped flags
    // would still compile.
    return {Norv::g_screenWidth, Norv::g_screenHeight, Norv::screenScale, Norv::g_fullScreen,
            Norv::vSync, Norv::antiAliasing, Norv::lockres, Norv::shadersDisabled,
            Norv::vboDisabled, Norv::dxtcDisabled};
}

// The label joins each failure's message, and the checks do not stop at the first mismatch, so one
// run shows all the wrong fields of a case.
void ExpectSettings(Settings const& got, Settings const& want, std::string const& label)
{
    SCOPED_TRACE(label);
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    EXPECT_EQ(got.scale, want.scale);
    EXPECT_EQ(got.fullScreen, want.fullScreen);
    EXPECT_EQ(got.vsync, want.vsync);
    EXPECT_EQ(got.aa, want.aa);
    EXPECT_EQ(got.lockres, want.lockres);
    EXPECT_EQ(got.noShaders, want.noShaders);
    EXPECT_EQ(got.noVbo, want.noVbo);
    EXPECT_EQ(got.noDxtc, want.noDxtc);
}

TEST(CommandLineTest, OptionsSetTheShellSettings)
{
    Settings const defaults;
    ExpectSettings(Parse({}), defaults, "no arguments: desktop-sized, full screen, synchronised, scale 1");

    Settings scaled = defaults;
    scaled.width = 400;
    scaled.height = 300;
    scaled.scale = 2;
    ExpectSettings(Parse({"-x2", "-w", "400", "-h", "300"}), scaled, "short forms");
    ExpectSettings(Parse({"--width", "400", "-x2", "--height", "300"}), scaled, "long forms");

    Settings switches = defaults;
    // fullScreen is not set here: it is true by default, so "--fullscreen" in the list must leave
    // it as it is.
    switches.vsync = false;
    switches.lockres = true;
    switches.noShaders = switches.noVbo = switches.noDxtc = true;
    switches.aa = 4;
    ExpectSettings(Parse({"--no-shaders", "--no-vbo", "--no-dxtc", "--no-vsync", "--lock-resolution",
                          "--fullscreen", "-aa", "4"}),
                   switches, "switches");
}

// The options are case-sensitive and need their dash: "-W" and its "1" leave the width at 800, and
// a bare "x2" leaves the scale at 1.
TEST(CommandLineTest, UnknownArgumentsAreSkipped)
{
    Settings want;
    want.width = 800;
    want.height = 600;
    ExpectSettings(Parse({"-psn_0_12345", "-w", "800", "--bogus", "-W", "1", "-h", "600", "x2"}), want,
                   "unknown arguments around options");
}

TEST(CommandLineTest, ValuesAreReadLikeAtoiAndNeverNegative)
{
    struct Case {
        std::vector<std::string> arguments;
        int width;
        int height;
        int aa;
        bool vsync;
    };
    // The large value is 2 to the power of 32 plus 1, which would become 1 if cut to 32 bits; the
    // expected width is the largest 32-bit int. In the last case "--no-vsync" serves as the value
    // of "-w", so the width is 0 and vsync stays on.
    Case const cases[] = {
        {{"-w"}, 0, 0, 0, true},                   // a value option last has no value
        {{"-h", "300", "-aa"}, 0, 300, 0, true},
        {{"--height"}, 0, 0, 0, true},
        {{"-w", "-5", "-aa", "-2"}, 0, 0, 0, true}, // negative values count as 0
        {{"-w", "abc"}, 0, 0, 0, true},            // no digits
        {{"-w", "12px"}, 12, 0, 0, true},          // leading digits only
        {{"-w", "4294967297"}, 2147483647, 0, 0, true}, // too large: the largest, never wrapped
        {{"-w", "--no-vsync"}, 0, 0, 0, true},     // the value is consumed, not read as an option
    };
    for (Case const& c : cases) {
        // Fields outside the table keep their defaults, so a case also fails if its arguments
        // disturb another setting.
        Settings want;
        want.width = c.width;
        want.height = c.height;
        want.aa = c.aa;
        want.vsync = c.vsync;
        // Joins the arguments, as in "-w -5 -aa -2 ", to tell which row of the table failed.
        std::string label;
        for (std::string const& argument : c.arguments)
            label += argument + " ";
        ExpectSettings(Parse(c.arguments), want, label);
    }
}

} // namespace
