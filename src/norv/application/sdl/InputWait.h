// Sleeps until input reaches the window or a time has passed: the main
// loop's wait while nothing on screen changes.
#pragma once

namespace Norv {

// Waits on the window system's connection for up to `seconds`; returns at
// once when an event is already queued, and early on a signal. Where the
// connection cannot be waited on, sleeps the whole time. A time of 0 or
// less waits not at all.
void WaitForInput(double seconds);

// Whether input has reached the window and waits to be handled.
bool InputQueued();

} // namespace Norv
