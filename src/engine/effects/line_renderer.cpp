/*
 * Turns a list of points into a flat band of quads, for lines with given points and for trails
 * that record their own. For each point the band gets a rung of two vertices, left and right, and
 * each rung is joined to the one before. Trails add and drop points once a frame, newest first, so
 * the band's start colour lies at the object. Lengths and directions use x and y only; z is just
 * carried into the vertices.
 */
#include "engine/effects/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/effects/mesh_builder.h"
#include "engine/scene/describe.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

/// A sharp bend reaches out by at most this many half widths.
constexpr float MAX_MITRE = 2;
constexpr float MIN_TRAIL_STEP = 0.01f;

float FlatDistance(const Vector3& from, const Vector3& to) {
    return std::hypot(to.x - from.x, to.y - from.y);
}

/// Towards the first point after `from`, going by `step`, that lies elsewhere; zero when there is none.
Vector2 DirectionFrom(const std::vector<Vector3>& points, int from, int step) {
    // Points that coincide with `from` are stepped over, since they give no direction and would
    // divide by zero.
    for (int i = from + step; i >= 0 && i < std::ssize(points); i += step) {
        if (const float distance = FlatDistance(points[from], points[i]); distance > 0) {
            return Vector2{points[i].x - points[from].x, points[i].y - points[from].y} / distance;
        }
    }
    return {0, 0};
}

/// From a point to the band's left edge, in half widths.
Vector2 SidewaysAt(const std::vector<Vector3>& points, int index) {
    const Vector2 ahead = DirectionFrom(points, index, 1);
    const Vector2 behind = DirectionFrom(points, index, -1);
    // `behind` points backwards, so the difference adds the directions of travel before and after
    // the point. It is 2 long on a straight stretch and shrinks as the bend sharpens.
    const Vector2 sum = ahead - behind;
    const float length = std::hypot(sum.x, sum.y);
    // The line turns straight back on itself here, or has no direction at all, so there is no
    // middle to take.
    if (length == 0) {
        return {-ahead.y, ahead.x};
    }
    const bool isEnd = ahead == Vector2{0, 0} || behind == Vector2{0, 0};
    // Keeps the band's width even through a bend. A right angle gives a length of 1.41 and so a
    // mitre of 1.41; a turn of 120 degrees gives 1 and reaches the limit of 2. At an end one
    // direction is zero and the length is 1, which would wrongly double the width, hence the fixed
    // 1.
    const float mitre = isEnd ? 1 : std::min(2 / length, MAX_MITRE);
    return Vector2{-sum.y, sum.x} * (mitre / length);
}

}  // namespace

void Ribbon::Describe(Base::TypeBuilder<Ribbon>& type) {
    type.Extends<Renderer>()
        .Field("width", &Ribbon::_width)
        .Field("widthCurve", &Ribbon::_widthCurve)
        .Field("startColor", &Ribbon::_startColor)
        .Field("endColor", &Ribbon::_endColor);
}

Drawing Ribbon::DrawAlong(const std::vector<Vector3>& points, bool isInWorldSpace) {
    const int count = static_cast<int>(points.size());
    float length = 0;
    for (int i = 1; i < count; ++i) {
        length += FlatDistance(points[i - 1], points[i]);
    }

    MeshBuilder& builder = MeshBuilder::Begin();
    float travelled = 0;
    // Without any length there is no share to divide out, so no points, one point or coinciding
    // points leave the mesh empty.
    for (int i = 0; i < count && length > 0; ++i) {
        travelled += i > 0 ? FlatDistance(points[i - 1], points[i]) : 0;
        const float share = travelled / length;
        const float halfWidth = _width / 2 * (_widthCurve.IsEmpty() ? 1 : _widthCurve.Evaluate(share));
        const Color color = Color::Lerp(_startColor, _endColor, share);
        const Vector2 sideways = SidewaysAt(points, i);

        // Each end gets a square more, which the shader rounds off.
        const auto addRung = [&](float beyondEnd) {
            int last = 0;
            for (const float side : {1.0f, -1.0f}) {
                // The second term is `sideways` turned to point along the line, so -1 moves the
                // rung back before the start and 1 moves it on past the end, by half a width.
                const Vector2 outwards = sideways * side + Vector2{sideways.y, -sideways.x} * beyondEnd;
                last = builder.AddVertex(points[i] + Vector3{outwards.x, outwards.y, 0} * halfWidth,
                                         {outwards.x, outwards.y, halfWidth}, {beyondEnd, side}, color);
            }
            // The first rung ends at index 1 and has nothing to join. The second ends at 3 and
            // makes the quad 0, 1, 3, 2, which goes around the corners instead of crossing over.
            if (last > 1) {
                builder.AddQuad(last - 3, last - 2, last, last - 1);
            }
        };
        if (i == 0) {
            addRung(-1);
        }
        addRung(0);
        if (i == count - 1) {
            addRung(1);
        }
    }
    // The builder is shared and emptied by the next `Begin`, so the mesh must take its copy now.
    builder.CopyTo(_mesh);

    Drawing drawing = MakeDrawing(&_mesh, "Materials/Line");
    drawing.isInWorldSpace = isInWorldSpace;
    return drawing;
}

void LineRenderer::Describe(Base::TypeBuilder<LineRenderer>& type) {
    type.Extends<Ribbon>()
        .Field("positions", &LineRenderer::_positions)
        .Field("worldSpace", &LineRenderer::_usesWorldSpace);
}

void TrailRenderer::Describe(Base::TypeBuilder<TrailRenderer>& type) {
    type.Extends<Ribbon>().Field("seconds", &TrailRenderer::_seconds);
}

void TrailRenderer::Clear() {
    _points.clear();
    _times.clear();
}

void TrailRenderer::HandleDisable() {
    Ribbon::HandleDisable();
    Clear();
}

void TrailRenderer::HandleLateFrame() {
    const double now = Time::Elapsed();
    const Vector3 position = GetTransform().Position();
    // The distance is measured from the last recorded point, not the last frame, so slow movement
    // adds up until it earns a point.
    if (_points.empty() || FlatDistance(_points.front(), position) >= MIN_TRAIL_STEP) {
        _points.insert(_points.begin(), position);
        _times.insert(_times.begin(), now);
    } else {
        // At rest the newest point is kept young while the older ones run out behind it.
        _times.front() = now;
    }
    // Times fall from front to back, so the oldest is always last. With 0.5 seconds at time 2.0, a
    // point of 1.4 goes and one of 1.6 stays. The newest point is never dropped.
    while (_points.size() > 1 && now - _times.back() > _seconds) {
        _points.pop_back();
        _times.pop_back();
    }
}

}  // namespace Engine
