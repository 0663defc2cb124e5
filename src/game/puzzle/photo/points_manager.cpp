/*
 * Picks the points from which a photo is cut into triangles, guided by edge strengths that a
 * callback gives for each pixel of a square. The square is divided into cells, and an inner cell
 * with edges proposes one point. The four corners follow, and then the borders are walked cell by
 * cell. Proposals go through one merge step, which keeps points from crowding, so the order in
 * which they come affects the result.
 */
#include "game/puzzle/photo/points_manager.h"

#include <algorithm>
#include <optional>

#include "base/errors.h"

namespace Kelvary::PhotoImport::PointsManager {

namespace {

using Engine::Vector2;
using Engine::Vector3;

constexpr int EMPTY_CELLS_PER_BORDER_POINT = 3;

/// The square, cut into cells.
class EdgeImage {
public:
    // Keeps a reference to `weightOf`, which has to outlive the image. More blocks than pixels
    // would make the cell side 0, by which `LastCell` divides.
    EdgeImage(const WeightOf& weightOf, int size, int blocks, float minIntensity)
        : _weightOf(weightOf), _size(size), _blocks(blocks), _minIntensity(minIntensity) {
        if (blocks < 1 || blocks > size) {
            throw Base::ArgumentOutOfRangeError("blocks");
        }
    }

    int CellSide() const { return _size / _blocks; }
    /// The inner cells lie between cell 0 and this one.
    int LastCell() const { return _size / CellSide() - 1; }

    /// The middle of the edge pixels in a box. The weaker ones pull it towards the box's corner.
    std::optional<Vector3> FindEdge(int left, int bottom, int width, int height) const {
        std::vector<std::pair<Vector2, float>> found;
        float strongest = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (const float weight = _weightOf((bottom + y) * _size + left + x);
                    weight >= _minIntensity) {
                    found.emplace_back(Vector2{static_cast<float>(x), static_cast<float>(y)}, weight);
                    strongest = std::max(strongest, weight);
                }
            }
        }
        // Nothing reached the limit, or the limit is 0 and so are all the weights. Either way the
        // division below would have no meaning.
        if (strongest == 0) {
            return std::nullopt;
        }
        Vector2 sum;
        for (const auto& [offset, weight] : found) {
            sum += offset * (weight / strongest);
        }
        // Divides by the number of pixels, not by their weights. Pixels at x 2 with weight 1 and x
        // 6 with weight 0.5 give (2 + 3) / 2 = 2.5.
        const Vector2 mean = sum / static_cast<float>(found.size());
        return Vector3{left + mean.x, bottom + mean.y};
    }

private:
    const WeightOf& _weightOf;
    int _size;
    int _blocks;
    float _minIntensity;
};

}  // namespace

Points GeneratePoints(const WeightOf& weightOf, int size, int blocks, float minIntencity, float mergeDist) {
    const EdgeImage image(weightOf, size, blocks, minIntencity);
    const int side = image.CellSide();
    Points points;
    for (int row = 1; row < image.LastCell(); ++row) {
        for (int column = 1; column < image.LastCell(); ++column) {
            if (const auto point = image.FindEdge(column * side, row * side, side, side)) {
                MergeOrAddTo(*point, points, mergeDist, MergeStrategy::Between);
            }
        }
    }

    const int last = size - 1;
    const auto far = static_cast<float>(last);
    // Added after the inner points and without merging, so that the averaging above cannot pull
    // them inwards.
    points.insert(points.end(), {{0, 0}, {0, far}, {far, 0}, {far, far}});

    const std::pair<int, Line> borders[] = {
        {last, Line::Horizontal}, {0, Line::Horizontal}, {0, Line::Vertical}, {last, Line::Vertical}};
    for (const auto& [n, line] : borders) {
        AddBorderPoints(points, weightOf, size, blocks, minIntencity, mergeDist, n, line);
    }
    return points;
}

// `n` is the row of a horizontal border or the column of a vertical one, and the boxes searched
// are one pixel thick.
void AddBorderPoints(Points& points, const WeightOf& weightOf, int size, int blocks, float minIntencity,
                     float mergeDist, int n, Line line) {
    const EdgeImage image(weightOf, size, blocks, minIntencity);
    const int side = image.CellSide();
    const bool isRow = line == Line::Horizontal;
    int emptyCells = 0;
    for (int cell = 1; cell < image.LastCell(); ++cell) {
        const int start = cell * side;
        auto point = isRow ? image.FindEdge(start, n, side, 1) : image.FindEdge(n, start, 1, side);
        // The third empty cell in a row gets a point at its middle, so that a border without edges
        // is still divided. With a side of 7 and cells 1 to 3 empty, it lies at 21 + 3 = 24.
        if (!point && ++emptyCells == EMPTY_CELLS_PER_BORDER_POINT) {
            const auto along = static_cast<float>(start + side / 2), across = static_cast<float>(n);
            point = isRow ? Vector3{along, across} : Vector3{across, along};
        }
        if (point) {
            // Replaces a near point instead of averaging with it, which would draw the new point
            // off the border.
            MergeOrAddTo(*point, points, mergeDist, MergeStrategy::ToSource);
            emptyCells = 0;
        }
    }
}

bool MergeOrAddTo(const Vector3& source, Points& targets, float dist, MergeStrategy strategy) {
    Vector3* nearest = nullptr;
    for (Vector3& target : targets) {
        // The limit shrinks to the best distance so far, so the loop ends with the nearest point.
        // A point exactly `dist` away does not merge.
        if (const float distance = Vector3::Distance(source, target); distance < dist) {
            nearest = &target;
            dist = distance;
        }
    }
    if (!nearest) {
        targets.push_back(source);
    } else if (strategy == MergeStrategy::Between) {
        // The midpoint counts the latest point as much as all earlier ones together: 10 and 14
        // become 12, and 16 then makes it 14.
        const Vector3 sum = source + *nearest;
        *nearest = {sum.x / 2, sum.y / 2, sum.z};
    } else if (strategy == MergeStrategy::ToSource) {
        *nearest = source;
    }
    return !nearest;
}

}  // namespace Kelvary::PhotoImport::PointsManager
