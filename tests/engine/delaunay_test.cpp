/*
 * Checks the triangulation by properties that a correct result must have, not by a stored list of
 * triangles: total area, winding, and how directed edges pair up. Helpers build regular, doubled
 * and random point sets inside one square.
 */
#include "engine/math/delaunay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "base/errors.h"

namespace {

using Engine::TriangulateDelaunay;
using Engine::Vector2;
using Points = std::vector<Vector2>;

// Divides evenly by the 1, 3, 4 and 33 cells used below, so border coordinates are exactly 0 or
// 396 and can be compared with ==.
constexpr float SIDE = 396;

Points Grid(int cells) {
    Points points;
    for (int y = 0; y <= cells; ++y) {
        for (int x = 0; x <= cells; ++x) {
            points.push_back({x * SIDE / cells, y * SIDE / cells});
        }
    }
    return points;
}

Points Joined(Points points, const Points& more) {
    points.insert(points.end(), more.begin(), more.end());
    return points;
}

// The generator keeps its default seed, so each run gets the same points. Coordinates run from 0
// to 395.9 and never leave the square.
Points Scattered(int count) {
    std::minstd_rand generator;
    Points points;
    while (count-- > 0) {
        points.push_back({generator() % 3960 / 10.0f, generator() % 3960 / 10.0f});
    }
    return points;
}

// Triangles of one winding tile the square when every inner edge is walked once each way and the areas add
// up.
TEST(Delaunay, CoversTheSquareExactly) {
    const std::map<std::string, Points> cases = {{"corners", Grid(1)},
                                                 {"grid", Grid(33)},
                                                 {"coincident", Joined(Grid(4), Grid(4))},
                                                 {"scattered", Joined(Grid(3), Scattered(900))}};
    for (const auto& [name, points] : cases) {
        SCOPED_TRACE(name);
        double area = 0;
        std::map<std::pair<int, int>, int> edges;
        for (const auto& [a, b, c] : TriangulateDelaunay(points)) {
            // The sign fixes the winding that is expected; a triangle without area fails here too.
            const float doubleArea = -Vector2::Cross(points[b] - points[a], points[c] - points[a]);
            ASSERT_GT(doubleArea, 0);
            area += doubleArea / 2;
            ++edges[{a, b}], ++edges[{b, c}], ++edges[{c, a}];
        }
        EXPECT_NEAR(area, SIDE * SIDE, 0.05);
        for (const auto& [edge, count] : edges) {
            const Vector2 middle = (points[edge.first] + points[edge.second]) / 2;
            const bool isBorder = middle.x == 0 || middle.y == 0 || middle.x == SIDE || middle.y == SIDE;
            ASSERT_EQ(count, 1);
            // An inner edge such as 3 to 7 needs a neighbour that walks 7 to 3; a border edge must
            // have none. Otherwise there is a gap or an overlap.
            ASSERT_NE(edges.contains({edge.second, edge.first}), isBorder);
        }
    }
}

TEST(Delaunay, CutsARhombusAlongItsShortDiagonal) {
    // The diagonals are 10 and 2 long. Corners 2 and 3 end the short one, so both triangles must
    // hold the two of them.
    const auto triangles = TriangulateDelaunay(Points{{-5, 0}, {5, 0}, {0, 1}, {0, -1}});
    ASSERT_EQ(triangles.size(), 2u);
    for (const auto& corners : triangles) {
        EXPECT_EQ(std::ranges::count_if(corners, [](int corner) { return corner >= 2; }), 2);
    }
}

TEST(Delaunay, TakesTheSmallestAndFlattestInputs) {
    EXPECT_EQ(TriangulateDelaunay(Points{{0, 0}, {1, 0}, {0, 1}}).size(), 1u);
    // Points(5) is a count: five default points, which coincide. The last set lies on one line.
    for (const Points& flat : {Points(), Points(5), Points{{0, 0}, {1, 1}, {2, 2}, {7, 7}}}) {
        EXPECT_TRUE(TriangulateDelaunay(flat).empty());
    }
    EXPECT_THROW(TriangulateDelaunay(Points{{0, 0}, {1, 0}, {0, NAN}}), Base::ArgumentError);
}

}  // namespace
