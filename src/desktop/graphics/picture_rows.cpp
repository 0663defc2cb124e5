/*
 * Turns a decoder's stored rows into the shown picture without ever holding them all. Add takes
 * the rows in order from the top; unreduced ones go pixel by pixel to Put, which works out the
 * turned place. Reduced ones are summed by column until a band of rows is complete, when FlushSums
 * averages it and passes the means to Put. The count of rows added so far decides both where a row
 * lands and when a band ends.
 */
#include "desktop/graphics/picture_rows.h"

#include <algorithm>

namespace Desktop {

namespace {

constexpr unsigned MOST_REDUCTION = 8;
constexpr int CHANNELS = 4;
/// The orientations from this one on stand the picture on its side.
constexpr int FIRST_ON_ITS_SIDE = 5;

// Rounds up, so that a partial square at the edge still gets a pixel: 10 at a reduction of 4 gives
// 3.
int Reduced(int side, unsigned reduction) {
    return static_cast<int>((static_cast<unsigned>(side) + reduction - 1) / reduction);
}

bool IsOnItsSide(int orientation) {
    return orientation >= FIRST_ON_ITS_SIDE && orientation <= 8;
}

}  // namespace

// Halves the factor from the largest until the side is long enough: for 1000 pixels and a least
// side of 300, 8 gives 125, 4 gives 250 and 2 gives 500, so 2.
unsigned ReductionFor(std::uint64_t width, std::uint64_t height, int leastSide) {
    if (leastSide <= 0) {
        return 1;
    }
    const std::uint64_t side = std::min(width, height);
    unsigned reduction = MOST_REDUCTION;
    while (reduction > 1 && (side + reduction - 1) / reduction < static_cast<std::uint64_t>(leastSide)) {
        reduction /= 2;
    }
    return reduction;
}

// The sizes are computed from the clamped factor, and the picture from the sizes, so the members
// must stay declared in this order.
PictureRows::PictureRows(int storedWidth, int storedHeight, unsigned reduction, int orientation)
    : _storedWidth(storedWidth),
      _storedHeight(storedHeight),
      _reduction(std::max(reduction, 1u)),
      _orientation(orientation),
      _width(Reduced(storedWidth, _reduction)),
      _height(Reduced(storedHeight, _reduction)),
      _picture(IsOnItsSide(orientation) ? _height : _width, IsOnItsSide(orientation) ? _width : _height) {
    if (_reduction > 1) {
        _sums.resize(static_cast<std::size_t>(_width) * CHANNELS);
    }
}

// Must match the size of the sums that the constructor allocates.
std::uint64_t PictureRows::BytesBesideThePicture(std::uint64_t storedWidth, unsigned reduction) {
    return reduction > 1 ? (storedWidth + reduction - 1) / reduction * CHANNELS * sizeof(std::uint32_t) : 0;
}

// Takes reduced coordinates as stored. With orientation 6, a 4 x 3 picture is shown 3 x 4, and its
// first pixel (0, 0) goes to (2, 0), the top right.
void PictureRows::Put(int x, int y, Engine::Color32 color) {
    const int right = _width - 1, bottom = _height - 1;
    int shownX = x, shownY = y;
    switch (_orientation) {
        case 2:
            shownX = right - x;
            break;
        case 3:
            shownX = right - x;
            shownY = bottom - y;
            break;
        case 4:
            shownY = bottom - y;
            break;
        case 5:
            shownX = y;
            shownY = x;
            break;
        case 6:
            shownX = bottom - y;
            shownY = x;
            break;
        case 7:
            shownX = bottom - y;
            shownY = right - x;
            break;
        case 8:
            shownX = y;
            shownY = right - x;
            break;
        default:
            break;
    }
    // The picture keeps its bottom row first.
    _picture.pixels[static_cast<std::size_t>(_picture.height - 1 - shownY) * _picture.width + shownX] = color;
}

void PictureRows::Add(std::span<const Engine::Color32> row) {
    // A row that is too short is dropped without being counted.
    if (_nextRow >= _storedHeight || row.size() < static_cast<std::size_t>(_storedWidth)) {
        return;
    }
    if (_reduction == 1) {
        for (int x = 0; x < _width; ++x) {
            Put(x, _nextRow, row[static_cast<std::size_t>(x)]);
        }
        ++_nextRow;
        return;
    }
    const auto reduction = static_cast<std::size_t>(_reduction);
    for (std::size_t x = 0, column = 0; x < static_cast<std::size_t>(_storedWidth);
         x += reduction, ++column) {
        std::uint32_t r = 0, g = 0, b = 0, a = 0;
        for (const Engine::Color32& pixel :
             row.subspan(x, std::min(reduction, static_cast<std::size_t>(_storedWidth) - x))) {
            r += pixel.r;
            g += pixel.g;
            b += pixel.b;
            a += pixel.a;
        }
        std::uint32_t* const sum = &_sums[column * CHANNELS];
        sum[0] += r;
        sum[1] += g;
        sum[2] += b;
        sum[3] += a;
    }
    ++_nextRow;
    if (_nextRow % static_cast<int>(_reduction) == 0 || _nextRow == _storedHeight) {
        FlushSums();
    }
}

void PictureRows::FlushSums() {
    // The row count is already past the band. With 10 rows at a reduction of 4, the last flush
    // comes at 10 and gives 2 rows for y = 2.
    const int rows = (_nextRow - 1) % static_cast<int>(_reduction) + 1;
    const int y = (_nextRow - 1) / static_cast<int>(_reduction);
    for (int x = 0; x < _width; ++x) {
        const int columns =
            std::min(static_cast<int>(_reduction), _storedWidth - x * static_cast<int>(_reduction));
        const auto count = static_cast<std::uint32_t>(rows * columns);
        std::uint32_t* const sum = &_sums[static_cast<std::size_t>(x) * CHANNELS];
        const auto mean = [count](std::uint32_t total) {
            // Adding half the count rounds to the nearest value.
            return static_cast<std::uint8_t>((total + count / 2) / count);
        };
        Put(x, y, {mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])});
    }
    // The next band adds onto these, so they must start from zero.
    std::ranges::fill(_sums, 0u);
}

// Moves the picture out, so call it once, last.
Engine::Picture PictureRows::Take() {
    return std::move(_picture);
}

}  // namespace Desktop
