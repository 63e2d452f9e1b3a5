// The pile of 25 Quorvel tiles, saved by value.
#pragma once

#include "qrvl/original/rules/CardPile.h"

class QuorvelCardPile : public CardPile {
public:
    // A full pile: the number a new game starts with.
    static constexpr int kFullCount = 25;
    // Whether a tile of this value is among the pile's.
    static bool IsTileValue(int value);
    // How many tiles of this value a full pile holds; 0 for no tile.
    static int Copies(int value);

    void init() override;
    Card* create(int id) override;
    void save(FGDataWriter* writer) override;
    bool load(FGDataReader* reader) override;
};
