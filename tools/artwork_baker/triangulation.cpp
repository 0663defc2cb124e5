/*
 * Triangulates a graph by inserting its points one by one into a single large face, flipping edges
 * until each graph edge is present, then flipping the others towards the Delaunay condition. Faces
 * exist only as entries of `_apex`, three per face, and the neighbour across an edge is found
 * under the reversed edge. `Regions` afterwards floods from face to face, with the graph's edges
 * as walls.
 */
#include "artwork_baker/triangulation.h"

#include <deque>
#include <stdexcept>

namespace ArtworkBaker {
namespace {

// Every point must lie strictly inside, since `Insert` looks for a face around it.
constexpr Triangle FRAME = {Point{-300, -200}, Point{600, -200}, Point{-100, 700}};
constexpr int MAX_FLIPS_PER_EDGE = 10000;

// The sign holds only for corners with a positive `Turn`. For (0, 0), (1, 0), (0, 1), the point
// (0.5, 0.5) gives 0.5 and is inside, while (1, 1) lies on the circle and gives 0.
bool IsInCircumcircle(const Triangle& triangle, Point point) {
    // Keeps rounding from flipping four points of one circle back and forth.
    constexpr double TOLERANCE = 1e-3;
    const Point a = triangle[0] - point;
    const Point b = triangle[1] - point;
    const Point c = triangle[2] - point;
    return Dot(a, a) * Cross(b, c) + Dot(b, b) * Cross(c, a) + Dot(c, c) * Cross(a, b) > TOLERANCE;
}

Edge Reversed(Edge edge) {
    return {edge.second, edge.first};
}

}  // namespace

Triangulation::Triangulation(Graph graph) : _graph(std::move(graph)) {
    const int count = static_cast<int>(_graph.points.size());
    // Appended last, so that the indices in the graph's edges stay valid and the frame has the
    // highest ones.
    _graph.points.insert(_graph.points.end(), FRAME.begin(), FRAME.end());
    AddFace(count, count + 1, count + 2);
    for (int point = 0; point < count; ++point) {
        Insert(point);
    }
    for (const Edge& edge : _graph.edges) {
        Enforce(edge);
    }
    // A copy of the keys, because flipping changes the map.
    std::vector<Edge> edges;
    for (const auto& [edge, apex] : _apex) {
        edges.push_back(edge);
    }
    FlipUntilDelaunay(std::move(edges));
}

std::vector<std::vector<Triangulation::Face>> Triangulation::Regions() const {
    std::vector<std::vector<Face>> regions;
    std::set<Edge> visited;
    // Backwards, so that the first region is the one at the frame.
    for (auto seed = _apex.rbegin(); seed != _apex.rend(); ++seed) {
        std::vector<Face> region;
        for (std::vector<Edge> open{seed->first}; !open.empty();) {
            const Edge edge = open.back();
            open.pop_back();
            // Beyond the frame's outer sides there is no face, so their reversed edges are missing
            // from the map.
            if (visited.contains(edge) || !_apex.contains(edge)) {
                continue;
            }
            const Face face = region.emplace_back(Face{edge.first, edge.second, _apex.at(edge)});
            for (int i = 0; i < 3; ++i) {
                const Edge side{face[i], face[(i + 1) % 3]};
                visited.insert(side);
                if (!_graph.Joins(side.first, side.second)) {
                    open.push_back(Reversed(side));
                }
            }
        }
        // The last key starts at the frame's last point and is an outer side, so the first flood
        // gathers what is connected to the frame. It is dropped, but stays in `visited` so that no
        // later seed returns to it.
        if (!region.empty() && seed != _apex.rbegin()) {
            regions.push_back(std::move(region));
        }
    }
    return regions;
}

Triangle Triangulation::Corners(Face face) const {
    return {_graph.points[face[0]], _graph.points[face[1]], _graph.points[face[2]]};
}

void Triangulation::AddFace(int a, int b, int c) {
    _apex[{a, b}] = c;
    _apex[{b, c}] = a;
    _apex[{c, a}] = b;
}

void Triangulation::RemoveFace(int a, int b, int c) {
    _apex.erase({a, b});
    _apex.erase({b, c});
    _apex.erase({c, a});
}

void Triangulation::Insert(int point) {
    const Point position = _graph.points[point];
    for (const auto& [edge, apex] : _apex) {
        // Copies, since the first `AddFace` below overwrites the entry that `apex` refers to.
        const auto [a, b, c] = Face{edge.first, edge.second, apex};
        const Triangle corners = Corners({a, b, c});
        const double heightOverEdge = Turn(corners[0], corners[1], position);
        // Zero is allowed over the first edge only. Each face comes up once per side, so a point
        // on a side is accepted when that side comes first.
        if (heightOverEdge < 0 || Turn(corners[1], corners[2], position) <= 0 ||
            Turn(corners[2], corners[0], position) <= 0) {
            continue;
        }
        // These overwrite all three entries of the old face, which therefore needs no
        // `RemoveFace`.
        AddFace(a, b, point);
        AddFace(b, c, point);
        AddFace(c, a, point);
        std::vector<Edge> suspects{{a, b}, {b, c}, {c, a}};
        // The point lies on the edge, so the face just added over it is flat. Flipping the edge
        // merges it with the face beyond, leaving two proper faces there.
        if (heightOverEdge == 0) {
            const int beyond = _apex.at({b, a});
            Flip({a, b});
            suspects.insert(suspects.end(), {{a, beyond}, {beyond, b}});
        }
        FlipUntilDelaunay(std::move(suspects));
        // The map has changed under the loop, which must not go on.
        return;
    }
}

void Triangulation::Enforce(Edge edge) {
    if (_apex.contains(edge)) {
        return;
    }
    const auto isInTheWay = [&](Edge other) {
        return Crossing(_graph.SegmentOf(edge), _graph.SegmentOf(other));
    };
    std::deque<Edge> obstacles;
    for (const auto& [other, apex] : _apex) {
        if (other.first < other.second && isInTheWay(other)) {
            obstacles.push_back(other);
        }
    }
    for (int flips = 0; !obstacles.empty() && flips < MAX_FLIPS_PER_EDGE; ++flips) {
        const Edge obstacle = obstacles.front();
        obstacles.pop_front();
        // Read before the flip, which erases both entries. This is the edge that the flip would
        // create.
        const Edge diagonal{_apex.at(obstacle), _apex.at(Reversed(obstacle))};
        if (!Flip(obstacle)) {
            // The quadrilateral is dented for now; flips of other obstacles may change its
            // corners, so it is tried again later.
            obstacles.push_back(obstacle);
        } else if (isInTheWay(diagonal)) {
            obstacles.push_back(diagonal);
        }
    }
    if (!_apex.contains(edge)) {
        throw std::runtime_error("an outline cannot be triangulated: simplify the details");
    }
}

bool Triangulation::Flip(Edge edge) {
    const auto [a, b] = edge;
    const int left = _apex.at({a, b});
    const int right = _apex.at({b, a});
    const std::vector<Point>& at = _graph.points;
    // Both new faces need a positive `Turn`. With a = (0, 0), b = (2, 0), left = (3, 1) and right
    // = (3, -1), the second value is -2, so the edge stays.
    if (Turn(at[a], at[right], at[left]) <= 0 || Turn(at[b], at[left], at[right]) <= 0) {
        return false;
    }
    // Old and new faces share the four outer sides, so removing after adding would erase fresh
    // entries.
    RemoveFace(a, b, left);
    RemoveFace(b, a, right);
    AddFace(a, right, left);
    AddFace(b, left, right);
    return true;
}

void Triangulation::FlipUntilDelaunay(std::vector<Edge> suspects) {
    while (!suspects.empty()) {
        const auto [a, b] = suspects.back();
        suspects.pop_back();
        // Skips the graph's own edges, suspects that an earlier flip has removed, and the frame's
        // outer sides, which have a face on one side only.
        if (_graph.Joins(a, b) || !_apex.contains({a, b}) || !_apex.contains({b, a})) {
            continue;
        }
        const int left = _apex.at({a, b});
        const int right = _apex.at({b, a});
        if (IsInCircumcircle(Corners({a, b, left}), _graph.points[right]) && Flip({a, b})) {
            // The flip gave these four sides a new opposite corner, so they must be tested again.
            suspects.insert(suspects.end(), {{a, left}, {left, b}, {b, right}, {right, a}});
        }
    }
}

}  // namespace ArtworkBaker
