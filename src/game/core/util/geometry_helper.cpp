/*
 * Measures, moves and scales points by their x and y, and builds single-triangle meshes. The
 * functions share no state; those that take a writable span change the caller's points in place.
 * BoxAround supplies the bounds for centring, scaling and UVs, and GetSide is the signed measure
 * beneath the distance and containment tests. The Create functions choose the UVs and leave the
 * rest of the copy to CopyTriangle.
 */
#include "game/core/util/geometry_helper.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/render/mesh.h"

using Engine::Mesh;
using Engine::Vector2;
using Engine::Vector3;

namespace {

struct Corners {
    Vector3 min;
    Vector3 max;

    Vector3 Center() const { return (min + max) / 2; }
    Vector3 Size() const { return max - min; }
};

/// The corners as found, since the centre and half the size do not always add back up to them.
Corners BoxAround(std::span<const Vector3> points) {
    // Starts inside out, so that the first point sets both corners; without points it stays that
    // way.
    const Vector3 far = Vector3::One() * std::numeric_limits<float>::max();
    Corners box{far, -far};
    for (const Vector3& point : points) {
        box.min = Vector3::Min(box.min, point);
        box.max = Vector3::Max(box.max, point);
    }
    return box;
}

void MoveOriginTo(const Vector2& origin, std::span<Vector3> points) {
    for (Vector3& point : points) {
        point -= Vector3::From(origin);
    }
}

template <class T>
std::vector<T> FirstThree(const std::vector<T>& list) {
    // Throws std::out_of_range for a list shorter than three, so a source mesh needs three colours
    // as well as three vertices.
    return {list.at(0), list.at(1), list.at(2)};
}

std::shared_ptr<Mesh> CopyTriangle(const Mesh& source, const std::vector<Vector2>& uvs) {
    const auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(FirstThree(source.Vertices()));
    mesh->SetUvs(uvs);
    mesh->SetColors(FirstThree(source.Colors()));
    // The indices are copied unchanged, so they must refer to the first three vertices.
    mesh->SetTriangles(FirstThree(source.Triangles()));
    return mesh;
}

}  // namespace

namespace GeometryHelper {

Vector2 ComputeTriangleIncenter(std::span<const Vector3> points) {
    if (points.size() != 3) {
        Engine::Log::Error("Trying to find incenter for non triangle polygon!");
        return {};
    }
    const Vector2 a = points[0].XY(), b = points[1].XY(), c = points[2].XY();
    const float facingA = Vector2::Distance(b, c), facingB = Vector2::Distance(a, c),
                facingC = Vector2::Distance(a, b);
    // Each corner weighs as much as the side facing it is long: (0,0), (4,0) and (0,3) face sides
    // of 5, 3 and 4, which gives (12,12) / 12 = (1,1).
    return (a * facingA + b * facingB + c * facingC) / (facingA + facingB + facingC);
}

void MoveToIncenter(std::span<Vector3> points) {
    MoveOriginTo(ComputeTriangleIncenter(points), points);
}

void OptimizeCenter(std::span<Vector3> points) {
    MoveOriginTo(BoxAround(points).Center().XY(), points);
}

Vector2 Compute2DPolygonCentroid(std::span<const Vector3> points) {
    float doubleArea = 0;
    Vector2 moment;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 from = points[i].XY(), to = points[(i + 1) % points.size()].XY();
        doubleArea += Vector2::Cross(from, to);
        moment += (from + to) * Vector2::Cross(from, to);
    }
    // Reversing the winding flips the sign of both sums, so the quotient stays. The unit square at
    // the origin has a doubleArea of 2 and a moment of (3,3), or both negated: (0.5,0.5).
    return moment / (3 * doubleArea);
}

float GetDistance(const Vector2& p, const Vector2& a, const Vector2& b) {
    return std::abs(GetSide(p, a, b)) / Vector2::Distance(a, b);
}

float GetDistance(const Vector3& p, const Vector3& a, const Vector3& b) {
    return GetDistance(p.XY(), a.XY(), b.XY());
}

float GetSide(const Vector2& p, const Vector2& a, const Vector2& b) {
    return Vector2::Cross(p - a, b - a);
}

float GetSide(const Vector3& p, const Vector3& a, const Vector3& b) {
    return GetSide(p.XY(), a.XY(), b.XY());
}

bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    // Inside means on the same side of all three edges, whatever the winding. A point on an edge
    // yields 0, which counts as not left and so agrees only with a clockwise triangle.
    const bool isLeft = GetSide(p, a, b) < 0;
    return isLeft == (GetSide(p, b, c) < 0) && isLeft == (GetSide(p, c, a) < 0);
}

bool InTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    return InTriangle(p.XY(), a.XY(), b.XY(), c.XY());
}

Vector2 MiterOffset(const Vector3& previous, const Vector3& corner, const Vector3& next) {
    const Vector2 to = (previous - corner).XY().Normalized();
    const Vector2 from = (next - corner).XY().Normalized();
    // Half the distance between two unit vectors is the sine of half the angle between them; a
    // right angle gives about 0.707, and so an offset about 1.414 long.
    const float sineOfHalfAngle = Vector2::Distance(to, from) / 2;
    if (sineOfHalfAngle == 0) {
        return {};
    }
    // The sign turns the bisector round at a reflex corner, which keeps the offset on the same
    // side of the outline.
    return (to + from).Normalized() * Engine::Math::Sign(Vector2::Cross(to, from)) / sineOfHalfAngle;
}

void Rescale(std::span<Vector3> points, float newSize) {
    const Vector3 size = BoxAround(points).Size();
    // The smaller factor fits the longer side: 4 by 2 with a newSize of 8 gives min(2, 4) = 2, so
    // 8 by 4.
    const float factor = std::min(newSize / size.x, newSize / size.y);
    for (Vector3& point : points) {
        point *= factor;
    }
}

void RescaleMesh(Mesh& mesh, float newSize) {
    std::vector<Vector3> vertices = mesh.Vertices();
    Rescale(vertices, newSize);
    mesh.SetVertices(vertices);
}

}  // namespace GeometryHelper

namespace Utils {

std::shared_ptr<Mesh> CreateMeshWithUV(const Mesh& source) {
    const std::vector<Vector3> corners = FirstThree(source.Vertices());
    const Corners box = BoxAround(corners);
    std::vector<Vector2> uvs;
    for (const Vector3& corner : corners) {
        const Vector3 offset = corner - box.min;
        // Corners (2,1), (6,1) and (2,3) become (0,0), (1,0) and (0,1).
        uvs.push_back({offset.x / box.Size().x, offset.y / box.Size().y});
    }
    return CopyTriangle(source, uvs);
}

std::shared_ptr<Mesh> CreateMeshClone(const Mesh& source) {
    return CopyTriangle(source, FirstThree(source.Uvs()));
}

std::shared_ptr<Mesh> CreateMeshWithCentroids(const Mesh& source) {
    const std::vector<Vector3> corners = FirstThree(source.Vertices());
    // All three vertices carry one value, so interpolation across the triangle keeps it constant.
    return CopyTriangle(source, std::vector(3, (corners[0] + corners[1] + corners[2]).XY() / 3));
}

}  // namespace Utils
