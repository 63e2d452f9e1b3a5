// How high the board's land stands round a ground point, gathered from the
// ground patches' grid, so that the camera can keep its eye above the hills.
#pragma once

#include <cstdint>
#include <vector>

class LandHeights {
public:
    // The ground patches' grid step, as the board tool lays them.
    static constexpr float kGridStep = 80.0f;
    // The most cells the grid may span: the board's land fills about twelve
    // thousand; points of a damaged file that would stretch it further are
    // left out.
    static constexpr std::int64_t kMostCells = std::int64_t(1) << 20;

    void Clear();
    // One point of the grid; false when it is left out.
    bool Add(float x, float y, float z);
    // The highest land within a grid step of (x, z); false off the land.
    bool HighestNear(float x, float z, float& height) const;

private:
    // The cells from `first`, `span` of them, on one axis.
    struct Axis {
        std::int64_t first = 0;
        std::int64_t span = 0;
        bool Holds(std::int64_t cell) const { return cell >= first && cell < first + span; }
    };
    // The axis grown to hold `cell`.
    static Axis Reaching(Axis const& axis, std::int64_t cell);
    // `reaching`, grown from `before`, with room to grow further.
    static Axis WithSlack(Axis const& before, Axis const& reaching);
    // Lays the grid out again over `columns` and `rows`, the heights kept.
    void Relay(Axis const& columns, Axis const& rows);

    Axis columnAxis;
    Axis rowAxis;
    // The highest point of each cell, row by row; NaN where none fell.
    std::vector<float> highest;
};
