// A benchmark's way into a running game, which players never see: with the
// environment variable QUORVEL_BENCH_GAME set, the main menu starts a new
// game at once, and the game's choice screens take their default answers by
// themselves, so the board comes up without input. Set to "choices", the
// choice screens are shown and wait for the player as in a game, so that a
// benchmark can measure the board under one.
#pragma once

namespace qrvl {

bool IsBenchGame();
// The benchmark's game shows its choice screens.
bool BenchGameShowsChoices();

} // namespace qrvl
