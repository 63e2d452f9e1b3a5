// The board as the game ships it in its built board.pak: where the road
// goes on from each space, where a move of a number of spaces ends, and
// where the spaces lie on the ground.
#pragma once

#include "qrvl/boardfile/BoardFile.h"

#include <memory>
#include <vector>

namespace GameWindow {

class ShippedBoard {
public:
    // False when the pak or its board file cannot be read.
    bool Load();

    // Where a car on `from` ends a move of `count` spaces: it goes on along
    // the road (never from a fork, whose way was chosen before), halts on
    // the first stop space it meets, and beyond its count goes on to the
    // first space that no car in `taken` holds.
    int MoveFrom(int from, int count, std::vector<int> const& taken) const;

    // The first space of a kind (BoardRecord::SpaceType), -1 for none.
    int FirstOfKind(int type) const;
    // The ground point (x, z) of a space, laid by the board's chains of
    // space points; false for a space no chain lays.
    bool GroundPoint(int space, float& x, float& z) const;

private:
    struct Point {
        bool laid = false;
        float x = 0.0f;
        float z = 0.0f;
    };
    void LayPoints();

    std::unique_ptr<BoardFile> file = std::make_unique<BoardFile>();
    std::vector<Point> points;
};

} // namespace GameWindow
