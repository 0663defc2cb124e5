/*
 * Cuts a drawing into triangles that follow its outlines and are not too thin. The outlines become
 * a graph of points and edges, long edges are divided, and loose points are scattered between
 * them. The graph is then triangulated and refined in rounds: SplitThinCells adds points to it,
 * and Triangulate builds all the cells anew. Cells refer to points of the graph by index, so they
 * describe it only until the next split is followed by a new triangulation.
 */
#include "artwork_baker/facets.h"

#include <stdexcept>

#include "artwork_baker/triangulation.h"

namespace ArtworkBaker {
namespace {

// The aim of the refinement, not a limit: a cell that stays below it is kept as long as it reaches
// MIN_PLUMPNESS.
constexpr double WANTED_PLUMPNESS = 0.16;
constexpr int MAX_REFINEMENTS = 12;
constexpr double MIN_SPLIT_LENGTH = 2.5;

// The face holds indices into the graph's points, which splitting needs; the facet holds the
// coordinates and surface that are returned.
struct Cell {
    Triangulation::Face face;
    Facet facet;
};

double FacetSizeAt(const Drawing& drawing, Point point) {
    const Surface surface = drawing.SurfaceAt(point);
    // Infinity where nothing is seen lets the covered side of an outline win the minimum. A
    // marking brings its own facet size, not that of the solid below.
    return surface.IsEmpty() ? INFINITY : drawing.shapes[surface.paint].facetSize;
}

void DivideLongEdges(const Drawing& drawing, Graph& graph) {
    // Walks a copy of the edges, because Reroute changes the graph's own set.
    for (Edge edge : std::set(graph.edges)) {
        const auto [from, to] = graph.SegmentOf(edge);
        const double length = Distance(from, to);
        const Point middle = Lerp(from, to, 0.5);
        // A step of half a unit at right angles to the edge, to look at what lies on either side.
        const Point across = Point{from.y - to.y, to.x - from.x} * (0.5 / length);
        const double size =
            std::min(FacetSizeAt(drawing, middle + across), FacetSizeAt(drawing, middle - across));
        // A last part is added only for a remainder above 0.7 of the size: at size 10, a length of
        // 25 gives 2 parts and 28 gives 3. An edge with nothing on either side gets 0 and stays
        // whole.
        const int parts = static_cast<int>(length / size + 0.3);
        for (int i = 1; i < parts; ++i) {
            const int point = graph.Add(Lerp(from, to, (i + 0.15 * Noise(middle, i)) / parts));
            graph.Reroute(edge, point);
            // The edge is now two, and the rest runs from the new point to the old end. The next
            // point must go into that rest, while its position is still measured along the whole
            // edge.
            edge.first = point;
        }
    }
}

/// Puts points into the roomiest places first. These lie along a shape's spine, so the facets follow its
/// form.
void ScatterInnerPoints(const Drawing& drawing, Graph& graph) {
    // Both are in facet sizes: at size 10 a point keeps 7 units from other points and 4 from
    // edges.
    constexpr double SPACING = 0.7;
    constexpr double EDGE_CLEARANCE = 0.4;
    struct Place {
        Point point;
        double size;
        /// At least 1 if a point may go here.
        double room;
    };
    Bounds bounds;
    bounds.Add(graph.points);
    std::vector<Place> places;
    for (double y = bounds.min.y; y < bounds.max.y; ++y) {
        for (double x = bounds.min.x; x < bounds.max.x; ++x) {
            // Candidates lie about a unit apart, shifted by noise that depends on the grid
            // position, so the facets do not line up in rows.
            const Point point{x + 0.4 * Noise({x, y}, 1), y + 0.4 * Noise({x, y}, 2)};
            const double size = FacetSizeAt(drawing, point);
            if (std::isinf(size)) {
                continue;
            }
            double room = INFINITY;
            for (const Edge& edge : graph.edges) {
                const Segment segment = graph.SegmentOf(edge);
                room = std::min({room, Distance(point, segment) / EDGE_CLEARANCE,
                                 Distance(point, segment.from) / SPACING,
                                 Distance(point, segment.to) / SPACING});
            }
            places.push_back({point, size, room / size});
        }
    }
    // The comma makes the erasing run before each test for emptiness. Room only shrinks, so a
    // place once erased can't become free again.
    while (std::erase_if(places, [](const Place& place) { return place.room < 1; }), !places.empty()) {
        const Point chosen = std::ranges::max_element(places, {}, &Place::room)->point;
        graph.Add(chosen);
        for (Place& place : places) {
            // The chosen place is at distance 0 from itself, so its room drops to 0 and the next
            // pass erases it. That is what ends the loop.
            place.room = std::min(place.room, Distance(place.point, chosen) / SPACING / place.size);
        }
    }
}

/// Welding has moved the outlines a little, so a region shows whatever covers most of it.
std::vector<Cell> Triangulate(const Drawing& drawing, const Graph& graph) {
    const Triangulation triangulation(graph);
    std::vector<Cell> cells;
    for (const auto& region : triangulation.Regions()) {
        std::map<Surface, double> areas;
        for (const auto& face : region) {
            const Triangle corners = triangulation.Corners(face);
            for (const Point corner : corners) {
                // Samples three points inside the face, 0.3 of the way from its centre to the
                // corners, away from the moved outlines. A face thus adds up to three times its
                // area, which does not matter as the sums are only compared.
                areas[drawing.SurfaceAt(Lerp(Centroid(corners), corner, 0.3))] += Area(corners);
            }
        }
        const Surface surface =
            std::ranges::max_element(areas, {}, [](auto& area) { return area.second; })->first;
        // A region that shows mostly nothing, such as a hole, gives no cells.
        if (surface.IsEmpty()) {
            continue;
        }
        for (const auto& face : region) {
            cells.push_back({face, {triangulation.Corners(face), surface}});
        }
    }
    return cells;
}

/// Splits the edge opposite the point, or in the middle if that would be close to an end.
void SplitOutline(Graph& graph, Edge edge, Point point) {
    const Segment side = graph.SegmentOf(edge);
    const double foot = Projection(point, side);
    // A foot at 0.4 is used as it is, one at 0.1 becomes 0.5, since a cut near an end would leave
    // a very short edge.
    graph.Reroute(edge, graph.Add(Lerp(side.from, side.to, foot > 0.25 && foot < 0.75 ? foot : 0.5)));
}

/// Adds the middle of a thin cell's long side, unless that would crowd an outline: then the outline is split.
void AddInnerPoint(Graph& graph, Segment longSide) {
    constexpr double CROWDED = 0.2;
    const Point middle = Lerp(longSide.from, longSide.to, 0.5);
    // The gap is measured against the edge's own length: an edge 10 long is crowded by a point
    // nearer than 2.
    const auto relativeGap = [&](Edge edge) {
        const Segment segment = graph.SegmentOf(edge);
        return Distance(middle, segment) / Distance(segment.from, segment.to);
    };
    const Edge nearest = std::ranges::min(graph.edges, {}, relativeGap);
    if (relativeGap(nearest) < CROWDED) {
        SplitOutline(graph, nearest, middle);
    } else {
        graph.Add(middle);
    }
}

/// Splits the longest side of each thin cell. False if there was nothing to split.
bool SplitThinCells(const std::vector<Cell>& cells, Graph& graph) {
    // The points of cells already split in this round. A neighbour that shares one is left for the
    // next round, as the new point may change its shape.
    std::set<int> touched;
    for (auto [face, facet] : cells) {
        if (Plumpness(facet.corners) >= WANTED_PLUMPNESS ||
            std::ranges::any_of(face, [&](int point) { return touched.contains(point); })) {
            continue;
        }
        const auto length = [&](int a, int b) {
            return Distance(graph.points[face[a]], graph.points[face[b]]);
        };
        // Turns the face until its longest side runs from corner 0 to corner 1, which the code
        // below relies on. The strict comparison ends the loop when sides are equal.
        while (length(0, 1) < std::max(length(1, 2), length(2, 0))) {
            std::ranges::rotate(face, face.begin() + 1);
        }
        if (length(0, 1) < MIN_SPLIT_LENGTH) {
            continue;
        }
        // A thin wedge between two outlines stays as thin however often it is cut.
        const int flank = length(0, 2) > length(1, 2) ? face[0] : face[1];
        const bool isOutline = graph.Joins(face[0], face[1]);
        if (isOutline && graph.Joins(flank, face[2]) && Plumpness(facet.corners) >= MIN_PLUMPNESS) {
            continue;
        }
        if (isOutline) {
            SplitOutline(graph, {face[0], face[1]}, graph.points[face[2]]);
        } else {
            AddInnerPoint(graph, graph.SegmentOf({face[0], face[1]}));
        }
        touched.insert(face.begin(), face.end());
    }
    return !touched.empty();
}

}  // namespace

std::vector<Facet> CutIntoFacets(const Drawing& drawing) {
    Graph graph = TraceOutlines(drawing);
    DivideLongEdges(drawing, graph);
    ScatterInnerPoints(drawing, graph);
    std::vector<Cell> cells = Triangulate(drawing, graph);
    // The limit is tested before the split, so no point is added after the last round and the
    // cells always match the graph.
    for (int round = 0; round < MAX_REFINEMENTS && SplitThinCells(cells, graph); ++round) {
        cells = Triangulate(drawing, graph);
    }

    std::vector<Facet> facets;
    for (const auto& [face, facet] : cells) {
        // What refinement could not mend is an error for whoever draws, with the place given in
        // sheet coordinates.
        if (Plumpness(facet.corners) < MIN_PLUMPNESS) {
            const Point place = Centroid(facet.corners);
            throw std::runtime_error("two outlines leave a sliver near " +
                                     std::to_string(std::lround(place.x)) + "," +
                                     std::to_string(std::lround(place.y)) + ": join them or move them apart");
        }
        facets.push_back(facet);
    }
    // Sorts by solid and then by paint, so the facets of one surface follow each other. Being
    // stable, it keeps the triangulation's order within a surface, and with it the numbers that
    // the pieces get later.
    std::ranges::stable_sort(facets, {}, &Facet::surface);
    return facets;
}

}  // namespace ArtworkBaker
