// The pass-and-play set-up record: how many people play and each one's
// colour, character and name, filled by the set-up screen.
#pragma once

#include "qrvl/original/rules/Board.h"

#include <array>

struct PNPPlayerInfo {
    // One value for every seat.
    template <class T> static constexpr std::array<T, Board::kMaxPlayers> EverySeat(T value)
    {
        std::array<T, Board::kMaxPlayers> seats{};
        for (T& seat : seats)
            seat = value;
        return seats;
    }
    // A seat whose colour or character is not chosen yet.
    static constexpr int kUnchosen = -1;

    int count = 0;
    std::array<int, Board::kMaxPlayers> colour = EverySeat(kUnchosen);
    std::array<int, Board::kMaxPlayers> character = EverySeat(kUnchosen);
    char name[Board::kMaxPlayers][PlayerEnums::kNameBytes] = {};
    bool defaultName[Board::kMaxPlayers] = {};
};
