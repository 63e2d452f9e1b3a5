// Finds the places that change a player's money, or count it on the HUD,
// other than the one door of the money: each such place pairs a move with
// its count and its words by hand, which is how amounts went untold.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct MoneyMoveOutsideDoor {
    std::string file; // relative to the source root
    int line;
    std::string text;
};

// Below root's src, tools and bench: every call that changes a player's cash
// or starts the HUD's count of an amount outside the door's own source (and
// the overlay's count outside its presenter), and every assignment, increment
// or decrement of cash inside a player's function, in whichever file, other
// than those that move it (the door's), start a game with it or read it from
// a save. It reads lines, not the language: the compiler's guard comes
// first, as only the door may call Player::changeCash and cash is private.
std::vector<MoneyMoveOutsideDoor> FindMoneyMovesOutsideDoor(std::filesystem::path const& root);
