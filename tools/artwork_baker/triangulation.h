#pragma once

#include <map>

#include "artwork_baker/outlines.h"

namespace ArtworkBaker {

/// The constrained Delaunay triangulation of a graph and of a wide frame around it.
class Triangulation {
public:
    /// Three indices of points, with a positive `Turn`.
    using Face = std::array<int, 3>;

    explicit Triangulation(Graph graph);

    /// The faces, grouped by the areas that the graph's edges enclose. What lies outside is left out.
    std::vector<std::vector<Face>> Regions() const;
    Triangle Corners(Face face) const;

private:
    void AddFace(int a, int b, int c);
    void RemoveFace(int a, int b, int c);
    void Insert(int point);
    void Enforce(Edge edge);

    /// Swaps the edge for the other diagonal of its two faces, unless these form a dented quadrilateral.
    bool Flip(Edge edge);
    void FlipUntilDelaunay(std::vector<Edge> suspects);

    Graph _graph;
    /// For each directed edge, the third corner of its face.
    std::map<Edge, int> _apex;
};

}  // namespace ArtworkBaker
