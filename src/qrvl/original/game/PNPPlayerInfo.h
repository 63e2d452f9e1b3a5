// The pass-and-play set-up record: how many people play and each one's
// colour, character and name, filled by the set-up screen.
#pragma once

#include "qrvl/original/rules/Board.h"

struct PNPPlayerInfo {
    int count = 0;
    int colour[Board::kMaxPlayers] = {-1, -1, -1, -1, -1, -1};
    int character[Board::kMaxPlayers] = {-1, -1, -1, -1, -1, -1};
    char name[Board::kMaxPlayers][PlayerEnums::kNameBytes] = {};
    bool defaultName[Board::kMaxPlayers] = {};
};
