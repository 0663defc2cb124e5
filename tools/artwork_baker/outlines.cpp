#include "artwork_baker/outlines.h"

#include <stdexcept>

namespace ArtworkBaker {
namespace {

constexpr double CORNER_WELD_DISTANCE = 0.95;
constexpr double EDGE_WELD_DISTANCE = 0.6;
constexpr double WEDGE_WELD_SINE = 0.14;
constexpr double PROBE_DISTANCE = 0.001;
constexpr int MAX_REPAIRS = 5000;

/// The places along a side, from 0 to 1, at which what lies beside it may change.
std::set<double> FindCuts(const Drawing& drawing, Segment side) {
    std::set<double> cuts{0, 1};
    for (const Shape& shape : drawing.shapes) {
        for (size_t i = 0; i < shape.outline.size(); ++i) {
            if (Distance(shape.outline[i], side) < PROBE_DISTANCE) {
                cuts.insert(std::clamp(Projection(shape.outline[i], side), 0.0, 1.0));
            }
            if (const auto crossing = Crossing(side, Side(shape.outline, i))) {
                cuts.insert(*crossing);
            }
        }
    }
    return cuts;
}

void AddVisibleStretches(const Drawing& drawing, Segment side, std::vector<Segment>& stretches) {
    const Point along = (side.to - side.from) * (PROBE_DISTANCE / Distance(side.from, side.to));
    const Point across{-along.y, along.x};
    bool wasVisible = false;
    Point from = side.from;
    for (const double cut : FindCuts(drawing, side)) {
        const Point to = Lerp(side.from, side.to, cut);
        if (Distance(from, to) < 10 * PROBE_DISTANCE) {
            continue;
        }
        const Point middle = Lerp(from, to, 0.5);
        const bool isVisible = drawing.SurfaceAt(middle + across) != drawing.SurfaceAt(middle - across);
        if (isVisible && wasVisible) {
            stretches.back().to = to;
        } else if (isVisible) {
            stretches.push_back({from, to});
        }
        wasVisible = isVisible;
        from = to;
    }
}

/// Takes the oldest corner in reach, not the nearest: all lines that meet in a place must get the same answer
/// whatever has been added in between, or the outline springs a leak.
int Weld(Graph& graph, Point point) {
    const auto corner = std::ranges::find_if(
        graph.points, [&](Point p) { return Distance(p, point) < CORNER_WELD_DISTANCE; });
    return corner == graph.points.end() ? graph.Add(point) : static_cast<int>(corner - graph.points.begin());
}

/// Leads the stretch through the ends of those that abut on it, wherever welding takes these.
void AddStretch(Graph& graph, Segment stretch, const std::vector<Segment>& stretches) {
    std::set<double> stops{1};
    for (const Segment& other : stretches) {
        for (const Point end : {other.from, other.to}) {
            if (Distance(end, stretch) < PROBE_DISTANCE) {
                stops.insert(Projection(end, stretch));
            }
        }
    }
    int previous = Weld(graph, stretch.from);
    for (const double stop : stops) {
        const int corner = Weld(graph, Lerp(stretch.from, stretch.to, stop));
        graph.Join(std::exchange(previous, corner), corner);
    }
}

/// Whether the point lies very near the edge, or ends a shorter edge that forms a thin wedge with it.
bool Grazes(const Graph& graph, Edge edge, int point) {
    const Segment segment = graph.SegmentOf(edge);
    const double gap = Distance(graph.points[point], segment);
    const double foot = Projection(graph.points[point], segment);
    const auto formsWedge = [&](int end) {
        return gap < WEDGE_WELD_SINE * Distance(graph.points[point], graph.points[end]) &&
               graph.Joins(end, point);
    };
    return gap < EDGE_WELD_DISTANCE ||
           (foot > 0 && foot < 1 && (formsWedge(edge.first) || formsWedge(edge.second)));
}

/// Leads the edge through a corner that it grazes, or through its crossing with another edge, if there is
/// one.
bool Repair(Graph& graph, Edge edge) {
    const Segment segment = graph.SegmentOf(edge);
    for (int i = 0; i < std::ssize(graph.points); ++i) {
        if (i != edge.first && i != edge.second && Grazes(graph, edge, i)) {
            graph.Reroute(edge, i);
            return true;
        }
    }
    for (Edge other : graph.edges) {
        if (const auto crossing = Crossing(segment, graph.SegmentOf(other))) {
            const int meeting = Weld(graph, Lerp(segment.from, segment.to, *crossing));
            graph.Reroute(edge, meeting);
            graph.Reroute(other, meeting);
            return true;
        }
    }
    return false;
}

void Untangle(Graph& graph) {
    for (int repairs = 0, before = -1; repairs != before;) {
        before = repairs;
        for (const Edge& edge : std::set(graph.edges)) {
            if (graph.edges.contains(edge) && Repair(graph, edge) && ++repairs > MAX_REPAIRS) {
                throw std::runtime_error("too many outlines crowd together: simplify the details");
            }
        }
    }
}

}  // namespace

int Graph::Add(Point point) {
    points.push_back(OnGrid(point));
    return static_cast<int>(points.size()) - 1;
}

void Graph::Join(int a, int b) {
    if (a != b) {
        edges.insert(std::minmax(a, b));
    }
}

void Graph::Reroute(Edge edge, int via) {
    edges.erase(std::minmax(edge.first, edge.second));
    Join(edge.first, via);
    Join(via, edge.second);
}

Graph TraceOutlines(const Drawing& drawing) {
    // From front to back, so that a weld moves the corner of the shape behind.
    std::vector<Segment> stretches;
    for (auto shape = drawing.shapes.rbegin(); shape != drawing.shapes.rend(); ++shape) {
        for (size_t i = 0; i < shape->outline.size(); ++i) {
            AddVisibleStretches(drawing, Side(shape->outline, i), stretches);
        }
    }
    Graph graph;
    for (const Segment& stretch : stretches) {
        Weld(graph, stretch.from);
        Weld(graph, stretch.to);
    }
    for (const Segment& stretch : stretches) {
        AddStretch(graph, stretch, stretches);
    }
    Untangle(graph);
    return graph;
}

}  // namespace ArtworkBaker
