/*
 * Turns a list of points into Delaunay triangles with one run of Qhull per call.
 * TriangulateDelaunay checks the points and flattens them into x, y pairs, then returns early if
 * they span no area. Otherwise a temporary Hull runs Qhull and hands back index triples, which are
 * turned clockwise while flat ones are dropped. Each Hull owns its Qhull state and message stream,
 * so calls on different threads share no state here.
 */
#include "engine/math/delaunay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/errors.h"

extern "C" {
#include <libqhull_r/qhull_ra.h>
}

namespace Engine {

namespace {

/// Positive for counter-clockwise corners.
double DoubleArea(const Vector2& a, const Vector2& b, const Vector2& c) {
    // Holding the first corner as double makes the differences and products run in double too,
    // which keeps the sign right for thinner triangles than float would. Corners (0, 0), (1, 0),
    // (0, 1) give 1 * 1 - 0 * 0 = 1.
    const double x = a.x, y = a.y;
    return (b.x - x) * (c.y - y) - (b.y - y) * (c.x - x);
}

// Takes the line through the first point and the first one that differs from it, and looks for a
// point off that line. Without points the search ends at once, so points[0] is not read.
bool SpanAnArea(std::span<const Vector2> points) {
    const auto other = std::ranges::find_if(points, [&](const Vector2& p) { return p != points[0]; });
    return other != points.end() && std::ranges::any_of(points, [&](const Vector2& p) {
               return DoubleArea(points[0], *other, p) != 0;
           });
}

/// One run of Qhull, whose complaints are kept for the error instead of being printed.
class Hull {
public:
    // Members are built in the order of their declaration, so the state exists and the text
    // pointer is already null when the stream is given its address. Declaring _messages before
    // _text would let the null overwrite what the stream stored.
    Hull() : _messages(open_memstream(&_text, &_textLength)) { qh_zero(_state.get(), _messages); }
    Hull(const Hull&) = delete;
    Hull& operator=(const Hull&) = delete;

    ~Hull() {
        int blocksLeft = 0, bytesLeft = 0;
        // Qhull's long blocks go first, then its short ones; both calls need the state, which is
        // released only after this body.
        qh_freeqhull(_state.get(), !qh_ALL);
        qh_memfreeshort(_state.get(), &blocksLeft, &bytesLeft);
        if (_messages) {
            std::fclose(_messages);
        }
        // Closing the stream may still write to or move the buffer, so it is freed only
        // afterwards.
        std::free(_text);
    }

    /// The triangles of the lower hull, in either winding.
    std::vector<IndexedTriangle> Triangulate(std::vector<coordT>& coordinates) {
        qhT* const qh = _state.get();
        // "Qt" splits facets with more corners, such as the square that four points on one circle
        // make, so the loop below can read exactly three vertices from each facet.
        char options[] = "qhull d Qt Qbb Qz";
        const int count = static_cast<int>(coordinates.size() / 2);
        // False leaves the coordinates in the caller's hands, so Qhull does not free the vector's
        // memory.
        if (qh_new_qhull(qh, 2, count, coordinates.data(), False, options, nullptr, _messages) != 0) {
            throw Base::Error("The points cannot be triangulated: " + FirstMessage());
        }
        std::vector<IndexedTriangle> triangles;
        // Qhull's list ends in an empty sentinel facet, the one without a next, which must not be
        // read as a triangle.
        for (const facetT* facet = qh->facet_list; facet && facet->next; facet = facet->next) {
            if (facet->upperdelaunay) {
                continue;
            }
            IndexedTriangle corners;
            for (int i = 0; i < 3; ++i) {
                corners[i] = qh_pointid(qh, SETelemt_(facet->vertices, i, vertexT)->point);
            }
            // "Qz" adds a point of its own after ours.
            if (std::ranges::max(corners) < count) {
                triangles.push_back(corners);
            }
        }
        return triangles;
    }

private:
    std::string FirstMessage() {
        // The text pointer is only brought up to date by a flush or a close.
        std::fflush(_messages);
        const std::string text(_text ? _text : "");
        return text.substr(0, text.find('\n'));
    }

    std::unique_ptr<qhT> _state = std::make_unique<qhT>();
    char* _text = nullptr;
    std::size_t _textLength = 0;
    std::FILE* _messages;
};

}  // namespace

std::vector<IndexedTriangle> TriangulateDelaunay(std::span<const Vector2> points) {
    std::vector<coordT> coordinates;
    for (const Vector2& point : points) {
        // This comes before the area check, where not-a-number would count as different from 0 and
        // pass.
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
            throw Base::ArgumentError("A point to triangulate is not finite.", "points");
        }
        coordinates.insert(coordinates.end(), {point.x, point.y});
    }
    // No points, coincident points and points on one line give an empty result here instead of an
    // error from Qhull.
    if (!SpanAnArea(points)) {
        return {};
    }

    std::vector<IndexedTriangle> triangles;
    for (const auto& [a, b, c] : Hull().Triangulate(coordinates)) {
        if (const double area = DoubleArea(points[a], points[b], points[c]); area != 0) {
            // Swapping two corners reverses the winding: (0, 0), (1, 0), (0, 1) has the area 1, so
            // its indices 0, 1, 2 become 0, 2, 1.
            triangles.push_back(area < 0 ? IndexedTriangle{a, b, c} : IndexedTriangle{a, c, b});
        }
    }
    return triangles;
}

}  // namespace Engine
