// How many times the mode manager has pushed or popped a mode: the pages a
// test presses by name report their controls again after each change.
#pragma once

namespace ModeChanges {

long Count();

} // namespace ModeChanges
