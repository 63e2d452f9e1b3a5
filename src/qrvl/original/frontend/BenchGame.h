// A benchmark's way into a running game, which players never see: with the
// environment variable QUORVEL_BENCH_GAME set, the main menu starts a new
// game at once. It is the game a player plays, with the game's own screens,
// HUD, wheel and camera, and the computers spinning the real wheel; only the
// questions that would wait for a person take their default answers by
// themselves, so the board comes up without input. Set to "choices", the
// set-up still takes its defaults but the choice screens wait for the
// player as in a game, so that a benchmark can measure the board under one;
// set to "continue", the main menu continues the saved game instead; set to
// "six", the new game has six players; set to "flight", the board's camera
// keeps flying between the wheel and free look over it, so that a benchmark
// can time frames whose view moves.
#pragma once

namespace qrvl {

bool IsBenchGame();
// The benchmark's game shows its choice screens.
bool BenchGameShowsChoices();
// The benchmark's new game has six players.
bool BenchGameHasSixPlayers();
// The benchmark's game is the saved one, continued.
bool BenchGameContinues();
// The benchmark's board camera keeps flying.
bool BenchGameKeepsFlying();

} // namespace qrvl
