// One seeded game of computer players, or of people passing the computer
// round, played to the end with no screens, checked after every turn
// against the rules that must always hold, saved where the player's game
// saves, and continued to its end from the saves of a few turns as the
// game's Continue does.
#pragma once

#include <string>

struct SimulatedGameResult {
    int turns = 0;
    // Saves that were loaded and played on to the end.
    int roundTrips = 0;
    // Amounts of money the rules moved, each checked.
    long moneyMoves = 0;
    // Empty when every check held; else what broke first.
    std::string breach;
};

// Plays the game on the calling thread. With a save folder mounted, each
// save is written to it as the game writes it; otherwise saves stay in memory.
SimulatedGameResult PlaySimulatedGame(int players, unsigned seed, bool saveToDisk, bool passAndPlay = false);
