// Questions to the X server about its windows, asked over a connection of
// the test's own: a window test asks them several times a second, and a
// tool such as xdotool would cost a process each time, processor time the
// game under test needs on a machine of two cores.
#pragma once

#include <string>
#include <vector>
#include <sys/types.h>

namespace NorvTest {

// A window's drawing area: its place on the screen and its size.
struct WindowArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The size of the screen of $DISPLAY.
bool ScreenSize(int* width, int* height);
// False when the window is gone.
bool AreaOf(unsigned long window, WindowArea* area);
// True when the window is mapped and all its ancestors are.
bool IsOnScreen(unsigned long window);
// The window's caption (its EWMH name, else its WM_NAME); empty when it has
// none or is gone.
std::string NameOf(unsigned long window);
// The windows whose caption matches the extended regular expression (a
// window without one matches as the empty caption), of process `owner`
// unless it is 0, the viewable ones only when asked: every depth of the
// tree, each window's children before their own children, so that the
// newest of siblings comes last.
std::vector<unsigned long> SearchWindows(std::string const& namePattern, pid_t owner, bool onlyViewable);
// Gives each keysym (by its X name, such as "eacute") that no key carries a
// key of its own that carries no symbol yet, for good: xdotool then types
// it with that key, where it would map a spare key for the moment of the
// press and map it back, which races a game that reads the key late.
bool KeepKeysMapped(std::vector<std::string> const& keysymNames);

} // namespace NorvTest
