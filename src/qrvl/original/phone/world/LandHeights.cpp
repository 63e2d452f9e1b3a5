// The land's grid kept cell by cell in one block: the board's land fills a
// rectangle of cells, looked up a few times a frame.
#include "qrvl/original/phone/world/LandHeights.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Far past any board: a coordinate whose cell lies beyond is no land's.
constexpr double kFarthestCell = 1e12;

bool CellOf(float coordinate, std::int64_t& cell)
{
    // Rounded down, not towards zero: half a step below 0 falls in cell -1, where truncation would
    // merge it with cell 0.
    double const at = std::floor(double(coordinate) / LandHeights::kGridStep);
    // Checked before the cast, since converting a NaN or a value beyond 64 bits to an integer is
    // undefined.
    if (!std::isfinite(at) || std::fabs(at) > kFarthestCell)
        return false;
    cell = static_cast<std::int64_t>(at);
    return true;
}

} // namespace

void LandHeights::Clear()
{
    columnAxis = rowAxis = Axis();
    // Swapping with an empty vector gives the memory back; `clear` would keep the capacity.
    std::vector<float>().swap(highest);
}

bool LandHeights::Add(float x, float y, float z)
{
    std::int64_t column = 0;
    std::int64_t row = 0;
    // A height that is not finite is refused because NaN marks an empty cell in the grid.
    if (!std::isfinite(y) || !CellOf(x, column) || !CellOf(z, row))
        return false;
    if (!columnAxis.Holds(column) || !rowAxis.Holds(row)) {
        Axis const columns = Reaching(columnAxis, column);
        Axis const rows = Reaching(rowAxis, row);
        // Each span is tested alone first: two far points can span some 2e12 cells on each axis,
        // and that product would overflow 64 bits. A refused point leaves the grid as it was.
        if (columns.span > kMostCells || rows.span > kMostCells || columns.span * rows.span > kMostCells)
            return false;
        Axis const roomyColumns = WithSlack(columnAxis, columns);
        Axis const roomyRows = WithSlack(rowAxis, rows);
        // Slack is only a convenience: when it would pass the limit, the grid grows to just what
        // the point needs.
        if (roomyColumns.span * roomyRows.span <= kMostCells)
            Relay(roomyColumns, roomyRows);
        else
            Relay(columns, rows);
    }
    // Rows lie one after another: with columns from 10 spanning 4 and rows from 5, column 12 of
    // row 6 is at 1 * 4 + 2 = 6.
    float& cell = highest[std::size_t((row - rowAxis.first) * columnAxis.span + (column - columnAxis.first))];
    // The empty case needs its own test, as `std::max` with NaN first returns the NaN.
    cell = std::isnan(cell) ? y : std::max(cell, y);
    return true;
}

LandHeights::Axis LandHeights::Reaching(Axis const& axis, std::int64_t cell)
{
    if (axis.span == 0)
        return {cell, 1};
    std::int64_t const first = std::min(axis.first, cell);
    // Cells 3 to 6 (first 3, span 4) reaching for cell 9 become first 3, span 7.
    return {first, std::max(axis.first + axis.span, cell + 1) - first};
}

LandHeights::Axis LandHeights::WithSlack(Axis const& before, Axis const& reaching)
{
    if (before.span == 0)
        return reaching;
    // Half the span more on the side it grows, so that points in any order
    // lay the grid out again only a few times.
    std::int64_t const slack = before.span / 2;
    std::int64_t first = reaching.first;
    std::int64_t end = reaching.first + reaching.span;
    if (first < before.first)
        first = std::min(first, before.first - slack);
    // A span of 8 from 0 that needs cell 8 grows to 12, not 9; one that needs cell 20 grows to 21,
    // already past the slack.
    if (end > before.first + before.span)
        end = std::max(end, before.first + before.span + slack);
    return {first, end - first};
}

void LandHeights::Relay(Axis const& columns, Axis const& rows)
{
    // The new axes must contain the old ones, or the copied rows would land outside the block.
    // Cells not copied stay NaN, that is, empty.
    std::vector<float> laid(std::size_t(columns.span * rows.span), std::numeric_limits<float>::quiet_NaN());
    for (std::int64_t row = 0; row < rowAxis.span; ++row)
        std::copy_n(highest.begin() + row * columnAxis.span, columnAxis.span,
                    laid.begin() + (rowAxis.first + row - rows.first) * columns.span
                        + (columnAxis.first - columns.first));
    highest.swap(laid);
    // Replaced only after the copy, which still reads the old axes to find each row.
    columnAxis = columns;
    rowAxis = rows;
}

bool LandHeights::HighestNear(float x, float z, float& height) const
{
    std::int64_t column = 0;
    std::int64_t row = 0;
    if (!CellOf(x, column) || !CellOf(z, row))
        return false;
    bool found = false;
    // Searches the point's own cell and its eight neighbours, so land just across a cell border
    // counts. When none holds land, `height` is left untouched.
    for (std::int64_t near = row - 1; near <= row + 1; ++near)
        for (std::int64_t across = column - 1; across <= column + 1; ++across) {
            if (!rowAxis.Holds(near) || !columnAxis.Holds(across))
                continue;
            float const cell =
                highest[std::size_t((near - rowAxis.first) * columnAxis.span + (across - columnAxis.first))];
            if (std::isnan(cell))
                continue;
            height = found ? std::max(height, cell) : cell;
            found = true;
        }
    return found;
}
