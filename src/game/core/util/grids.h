#pragma once

#include <string>
#include <vector>

#include "base/errors.h"
#include "base/text.h"

struct Point2 {
    int x = 0;
    int y = 0;

    constexpr Point2 operator+(const Point2& p) const { return {x + p.x, y + p.y}; }
    constexpr Point2 operator-(const Point2& p) const { return {x - p.x, y - p.y}; }
    constexpr Point2 operator*(int factor) const { return {x * factor, y * factor}; }
    /// Rounds towards zero.
    constexpr Point2 operator/(int divisor) const { return {x / divisor, y / divisor}; }
    constexpr bool operator==(const Point2&) const = default;

    constexpr bool Equals(const Point2& other) const { return *this == other; }
    constexpr int GetHashCode() const { return static_cast<int>(static_cast<unsigned>(x) + y); }
    std::string ToString() const { return Base::Format("({0}, {1})", x, y); }
};

/// A grid of fixed width that gains rows as they are written. A cell outside it is a
/// `Base::ArgumentOutOfRangeError`.
template <class T>
class ListedGrid {
public:
    explicit ListedGrid(int width) : _width(width) {}

    int Width() const { return _width; }
    int Height() const { return static_cast<int>(_rows.size()); }

    /// Column `i` of row `j`.
    T Get(int i, int j) const {
        Require(i >= 0 && i < _width, "i = ", i);
        Require(j >= 0 && j < Height(), "j = ", j);
        return _rows[j][i];
    }

    void Set(int i, int j, T value) {
        Require(i >= 0 && i < _width, "i = ", i);
        Require(j >= 0, "j = ", j);
        while (Height() <= j) {
            _rows.emplace_back(_width);
        }
        _rows[j][i] = std::move(value);
    }

    std::string ToString() const {
        std::string text = _rows.empty() ? "[Empty grid]" : "";
        for (int j = 0; j < Height(); ++j) {
            text += std::to_string(j) + ": [";
            for (int i = 0; i < _width; ++i) {
                text += (i > 0 ? ", " : "") + Base::ToText(Get(i, j));
            }
            text += "]\n";
        }
        return text;
    }

private:
    static void Require(bool isInRange, const char* label, int index) {
        if (!isInRange) {
            throw Base::ArgumentOutOfRangeError(label + std::to_string(index),
                                                "ListedGrid: Argument out of range!");
        }
    }

    int _width;
    std::vector<std::vector<T>> _rows;
};

/// Lays elements out by their indices, row by row. A cell outside it is a `Base::IndexOutOfRangeError`.
class GridMatrix {
public:
    static constexpr int FREE = -1;

    /// `capacity` is the number of rows.
    GridMatrix(int width, int capacity);

    bool IsFreeCell(int column, int row) const { return GetCell(column, row) < 0; }
    int GetCell(int column, int row) const { return _cells[IndexOf(column, row)]; }
    void SetCell(int column, int row, int value) { _cells[IndexOf(column, row)] = value; }
    /// Takes two by two cells.
    void SetBigCell(int column, int row, int value);

    /// Takes the first free cell, if there is one.
    void AddElement(int index);
    /// Of its first cell; (-1, -1) when it has none.
    Point2 GetElementPosition(int index) const;
    /// The first wholly free row; -1 when there is none.
    int GetNumberOfRows() const;

private:
    std::size_t IndexOf(int column, int row) const;

    int _width;
    int _capacity;
    std::vector<int> _cells;
};
