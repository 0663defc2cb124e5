#pragma once

#include <vector>

#include "base/callback.h"
#include "engine/math/vector.h"

/// Picks the corners of a photo's triangles from its edge strengths.
namespace Kelvary::PhotoImport::PointsManager {

constexpr const char* TITLE = "Generating points...";

/// Where two points end up when they merge.
enum class MergeStrategy { Between = 0, ToSource = 1, ToTarget = 2 };
enum class Line { Horizontal = 0, Vertical = 1 };

using Points = std::vector<Engine::Vector3>;
/// The edge strength of a pixel of the square, counted row by row.
using WeightOf = Base::Callback<float(int)>;

/// Cuts a square of `size` pixels into `blocks` cells to a side, and gives a point for each inner cell that
/// holds an edge, the square's corners, and points along its four borders.
Points GeneratePoints(const WeightOf& weightOf, int size, int blocks, float minIntencity, float mergeDist);

/// Along row or column `n`: a point for each cell that holds an edge, and one for every third cell in a row
/// that does not.
void AddBorderPoints(Points& points, const WeightOf& weightOf, int size, int blocks, float minIntencity,
                     float mergeDist, int n, Line line);

/// Merges with the nearest target that is less than `dist` away. True when there was none, and it was added.
bool MergeOrAddTo(const Engine::Vector3& source, Points& targets, float dist, MergeStrategy strategy);

}  // namespace Kelvary::PhotoImport::PointsManager
