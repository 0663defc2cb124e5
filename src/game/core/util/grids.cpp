/*
 * Keeps a grid of fixed size in one vector, row after row. Access by column and row goes through
 * IndexOf, which checks the bounds, while AddElement and GetElementPosition search the vector in
 * that same order.
 */
#include "game/core/util/grids.h"

#include <algorithm>

namespace {

bool IsFree(int cell) {
    return cell < 0;
}

}  // namespace

GridMatrix::GridMatrix(int width, int capacity) : _width(width), _capacity(capacity) {
    if (width < 0 || capacity < 0) {
        throw Base::ArgumentOutOfRangeError(width < 0 ? "width" : "capacity");
    }
    _cells.assign(static_cast<std::size_t>(width) * capacity, FREE);
}

void GridMatrix::SetBigCell(int column, int row, int value) {
    SetCell(column, row, value);
    SetCell(column, row + 1, value);
    SetCell(column + 1, row, value);
    SetCell(column + 1, row + 1, value);
}

void GridMatrix::AddElement(int index) {
    if (const auto cell = std::ranges::find_if(_cells, IsFree); cell != _cells.end()) {
        *cell = index;
    }
}

Point2 GridMatrix::GetElementPosition(int index) const {
    const auto cell = std::ranges::find(_cells, index);
    const int place = static_cast<int>(cell - _cells.begin());
    // With a width of 4, place 6 is column 2 of row 1. A grid of width 0 has no cells to find, so
    // the division by it is not reached.
    return cell == _cells.end() ? Point2{-1, -1} : Point2{place % _width, place / _width};
}

int GridMatrix::GetNumberOfRows() const {
    // Without columns, IndexOf would throw for the first row.
    if (_width == 0) {
        return 0;
    }
    for (int row = 0; row < _capacity; ++row) {
        const auto first = _cells.begin() + IndexOf(0, row);
        if (std::all_of(first, first + _width, IsFree)) {
            return row;
        }
    }
    return -1;
}

std::size_t GridMatrix::IndexOf(int column, int row) const {
    // Column and row are checked apart: in a width of 4, column 4 of row 0 would otherwise land on
    // column 0 of row 1.
    if (column < 0 || column >= _width || row < 0 || row >= _capacity) {
        throw Base::IndexOutOfRangeError(Base::Format("The grid has no cell {0}.", Point2{column, row}));
    }
    return static_cast<std::size_t>(row) * _width + column;
}
