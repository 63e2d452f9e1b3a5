// Saved games for the window tests that start from a game under way: a
// single game played past its first round by the game's own rules in this
// process, its cars then moved, written by the game's own save writer into
// a user data folder, where Continue finds it.
#pragma once

#include <filesystem>
#include <functional>

class ModeGame;

namespace GameWindow {

// The spaces the six cars of WriteSixCarGame stand on, one each in seat
// order: the first of the college road, which the wheel's view of the
// start holds.
constexpr int kSixCarSpaces[] = {1, 2, 3, 4, 5, 6};

// Writes "Quorvel/quorvel.sav" into `dataHome`: a game of `players`, the
// person (named and dressed as the window tests' set-up makes them) at
// the wheel for their turn once the first round is over, its cars moved by
// `arrange` before the save. False when the game could not be played or
// saved.
bool WritePlayedGame(std::filesystem::path const& dataHome, unsigned seed, int players,
                     std::function<void(ModeGame&)> const& arrange);

// Six players whose cars stand together, on kSixCarSpaces.
bool WriteSixCarGame(std::filesystem::path const& dataHome, unsigned seed);

} // namespace GameWindow
