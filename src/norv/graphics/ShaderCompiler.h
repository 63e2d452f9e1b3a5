// Letting the GLSL compiler go between builds. Mesa makes its compiler's
// library of built-in functions at the first compile and keeps it, about
// 6 MiB of small blocks, for as long as the context lives, though the game
// builds its programs as a screen or the board loads and then only draws
// with them. Once builds have rested a while, the compiler is released and
// the heap gives the library's pages back to the system; a later build
// makes the library again, which costs about as much as one more compile.
#pragma once

namespace Norv {

// Seconds without a build after which the compiler is released.
constexpr double kShaderCompilerRestSeconds = 1.0;

// Called as each program is built, whether or not it compiles.
void NoteShaderProgramBuilt();
// Called once a frame with the steady clock's seconds, the GL context
// current: releases the compiler once builds have rested. True when it did.
bool ReleaseShaderCompilerAtRest(double now);

} // namespace Norv
