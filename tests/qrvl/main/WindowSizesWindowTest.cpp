// The full-screen pages cover the whole window at the sizes the game lays
// its pages out for, not only the base area centred in it: a 1024 x 768
// window is a base size itself, and a 1280 x 1024 one centres the 1280 x 960
// base area with a band of the window above and below it. On the way, the
// set-up's name page keeps the letters of every language typed into it.
#include "tests/harness/ExternalTool.h"
#include "tests/harness/XWindows.h"
#include "tests/qrvl/main/GameWindowFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace GameWindow;
using NorvTest::Image;
using NorvTest::OutputPath;
using NorvTest::ProgramPath;

struct WindowSize {
    int width, height;
};
WindowSize const kWindowSizes[] = {{1024, 768}, {1280, 1024}};

// The name page takes the letters of the six languages, seven of them, each
// two bytes long, and no letter after the seventh: each letter typed, and
// what the name reads after it.
struct TypedLetter {
    char const* letter;
    char const* name;
};
TypedLetter const kTypedName[] = {
    {"\u00d1", "\u00d1"},
    {"\u00e9", "\u00d1\u00e9"},
    {"\u00fc", "\u00d1\u00e9\u00fc"},
    {"\u00df", "\u00d1\u00e9\u00fc\u00df"},
    {"\u00e7", "\u00d1\u00e9\u00fc\u00df\u00e7"},
    {"\u00e0", "\u00d1\u00e9\u00fc\u00df\u00e7\u00e0"},
    {"\u00f2", "\u00d1\u00e9\u00fc\u00df\u00e7\u00e0\u00f2"},
    {"x", "\u00d1\u00e9\u00fc\u00df\u00e7\u00e0\u00f2"},
};

class WindowSizesWindowTest : public GameWindowFixture {
protected:
    // From the character page: the name page shows the character's name,
    // then the name after each letter typed. The letters that no key of the
    // keyboard's map carries get keys of their own first, so that a game
    // that reads a key late still reads the letter typed.
    void TypeANameOfEveryLanguage()
    {
        ASSERT_TRUE(
            NorvTest::KeepKeysMapped({"Ntilde", "eacute", "udiaeresis", "ssharp", "ccedilla", "agrave", "ograve"}));
        NorvTest::GameReport::Event shown;
        ASSERT_TRUE(report.WaitFor("name ", &shown)) << report.Tail();
        std::string letters;
        for (TypedLetter const& typed : kTypedName)
            letters += typed.letter;
        ASSERT_EQ(NorvTest::RunTool({"xdotool", "type", "--delay", "150", letters}), 0);
        for (TypedLetter const& typed : kTypedName) {
            ASSERT_TRUE(report.WaitFor("name ", &shown, kWaitSeconds)) << report.Tail();
            EXPECT_EQ(shown.text.substr(shown.text.find("name ")), std::string("name ") + typed.name)
                << "after " << typed.letter;
        }
    }
};

TEST_F(WindowSizesWindowTest, TheMenuAndTheSetUpCoverTheWholeWindowAtEverySize)
{
    for (WindowSize const size : kWindowSizes) {
        std::string const name = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(name);
        report.Reset(OutputPath("quorvel-sizes-report-" + name + ".txt"));
        ASSERT_TRUE(game.Start({ProgramPath("quorvel"), "-w", std::to_string(size.width), "-h",
                                std::to_string(size.height)},
                               {{"SDL_AUDIODRIVER", "dummy"},
                                {"XDG_DATA_HOME", dataHome.c_str()},
                                {"QUORVEL_TEST_REPORT", report.Path().c_str()}}));
        ASSERT_TRUE(window.Find("^Quorvel$", game.Pid()) && window.WaitForSize(size.width, size.height))
            << game.Output();
        // Past the splash's two logos, below the menu's buttons.
        ASSERT_TRUE(window.Click(size.width / 2, size.height - 20));
        ASSERT_TRUE(window.Click(size.width / 2, size.height - 20));
        ASSERT_TRUE(report.WaitFor("mode push ModeMainMenu")) << report.Tail();
        ASSERT_TRUE(WaitForShot("quorvel-sizes-menu-" + name + ".png", BackdropToTheCorners)) << game.Output();
        // A page of the set-up, over the board that has loaded behind it.
        ASSERT_TRUE(Press(kNewGameButton));
        ASSERT_TRUE(report.WaitFor("mode push ModeChoosePlayer")) << report.Tail();
        ASSERT_TRUE(WaitForShot("quorvel-sizes-colours-" + name + ".png", BackdropToTheCorners)) << game.Output();
        ASSERT_TRUE(Press(kPurpleColour));
        ASSERT_TRUE(Press(kSixthCharacter));
        ASSERT_NO_FATAL_FAILURE(TypeANameOfEveryLanguage());
        ASSERT_TRUE(WaitForShot("quorvel-sizes-name-" + name + ".png", BackdropToTheCorners)) << game.Output();
        // Back on the character page, which reports its controls again: a
        // press by name takes this showing's places, not its first one's.
        report.Mark();
        ASSERT_TRUE(Press("BackButton"));
        ASSERT_TRUE(report.WaitFor(std::string("control ") + kSixthCharacter)) << report.Tail();
        game.Stop();
    }
}

} // namespace
