// A window test's view of what the game does: with QUORVEL_TEST_REPORT naming
// a file, the game writes a line there at each moment a test waits on (a mode
// pushed or popped, the loading bar's fill, the turn handed over, the wheel
// ready for a spin and at rest with its number, the camera at its shot, a
// popup, a notice over the main menu, a skip, a page or a bar at the end of its slide in or out, a bar at
// its start, the Spin to Win page's picks and stake, the map shown or
// hidden, the pixels the board leaves unshaded beneath the still 2D, the HUD
// state's overlay and player's box shown or hidden, a number standing in
// for the wheel's own and its end), and that the game's clock has moved on
// where nothing else was written for a while.
// Players never set it; unset, nothing is written and each call
// costs one look at a pointer. Lines reach the file at the end of the tick of
// the game's loop that wrote them, when its frame is on screen: a test that
// reads a line and then looks at the window sees what the line says, not the
// frame before. With QUORVEL_TEST_HOLD also set, the game stops itself
// (SIGSTOP) after writing a line whose words begin with its value, so that a
// test reads the screen while nothing moves, then sends SIGCONT.
#pragma once

#include <string>
#include <typeinfo>

namespace TestReport {

constexpr char const* kVariable = "QUORVEL_TEST_REPORT";
constexpr char const* kHoldVariable = "QUORVEL_TEST_HOLD";

// Whether a test asked for the report.
bool On();
// One line: the milliseconds since the report opened, the game's clock (the
// milliseconds its ticks have counted), then the words `format` gives.
void Write(char const* format, ...) __attribute__((format(printf, 1, 2)));
// The end of a tick of the game's loop: the lines it wrote go to the file,
// or the clock's line when none was written for a while of the game's clock.
// Lines left when the program exits are written then.
void TickDone();
// Each tick of the game moves its clock on by the tick's milliseconds.
void AdvanceClock(int ms);
// A class's name as written in the code, for the lines that name a mode.
std::string ClassName(std::type_info const& type);

} // namespace TestReport
