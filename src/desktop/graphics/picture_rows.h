#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/picture.h"

namespace Desktop {

/// The largest of 1, 2, 4 and 8 that keeps the shorter side of a picture so large at `leastSide` pixels or
/// more, once divided by it and rounded up; 1 without a `leastSide`.
unsigned ReductionFor(std::uint64_t width, std::uint64_t height, int leastSide);

/// Builds the picture that is shown from a decoder's rows as stored, the top row first: each row is reduced
/// by a factor, averaging squares of pixels, and goes straight to its place in the picture turned as the
/// camera says, so that a turn never holds a second picture.
class PictureRows {
public:
    /// `orientation` as the camera writes it; values outside 1 to 8 leave the picture as stored.
    PictureRows(int storedWidth, int storedHeight, unsigned reduction, int orientation);

    /// The bytes that it holds besides the picture, for a budget.
    static std::uint64_t BytesBesideThePicture(std::uint64_t storedWidth, unsigned reduction);

    /// The next row as stored, of `storedWidth` pixels. Rows past the last are ignored.
    void Add(std::span<const Engine::Color32> row);

    /// Once every row has been added.
    Engine::Picture Take();

private:
    void Put(int x, int y, Engine::Color32 color);
    void FlushSums();

    int _storedWidth, _storedHeight;
    unsigned _reduction;
    int _orientation;
    /// The reduced size, as stored.
    int _width, _height;
    int _nextRow = 0;
    /// The channels of the reduced row under way, summed over the rows of its band.
    std::vector<std::uint32_t> _sums;
    Engine::Picture _picture;
};

}  // namespace Desktop
