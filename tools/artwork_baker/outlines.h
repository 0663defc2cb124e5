#pragma once

#include <set>
#include <utility>

#include "artwork_baker/drawing.h"

namespace ArtworkBaker {

/// Two indices of points.
using Edge = std::pair<int, int>;

/// Points, some of them joined by edges that meet only at their ends.
struct Graph {
    std::vector<Point> points;
    /// The lower index comes first.
    std::set<Edge> edges;

    Segment SegmentOf(Edge edge) const { return {points[edge.first], points[edge.second]}; }
    bool Joins(int a, int b) const { return edges.contains(std::minmax(a, b)); }
    int Add(Point point);
    void Join(int a, int b);

    /// Leads the edge through the point.
    void Reroute(Edge edge, int via);
};

/// Flattens the layers of a drawing into the lines that can be seen. Corners and lines that almost touch are
/// welded, since the space between them could only be filled with slivers.
Graph TraceOutlines(const Drawing& drawing);

}  // namespace ArtworkBaker
