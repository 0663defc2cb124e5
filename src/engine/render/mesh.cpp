/*
 * Builds meshes from file bytes, lists or a rectangle, and derives from them what drawing needs.
 * The setters keep the derived state in step: the highest index is computed at once, while bounds
 * and texture span are only dropped, to be worked out and cached by the next getter that asks.
 * Code that changes positions, texture coordinates or indices directly must do the same, or the
 * getters return stale results. The tangents for smooth edges are computed apart from any mesh,
 * from three corners alone.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/scene/describe.h"

namespace Engine {

namespace {

constexpr char MAGIC[4] = {'M', 'E', 'S', 'H'};

struct FileHeader {
    char magic[4];
    std::uint32_t vertexCount;
};

struct FileVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Color32 color;
};

// The 36 bytes are 12 for the position, 12 for the normal, 8 for the texture coordinates and 4 for
// the colour, without padding.
static_assert(std::endian::native == std::endian::little && sizeof(FileVertex) == 36,
              "Mesh files are read as they lie in memory.");

}  // namespace

void Mesh::Describe(Base::TypeBuilder<Mesh>& type) {
    type.Property("vertices", &Mesh::Vertices, &Mesh::SetVertices)
        .Property("triangles", &Mesh::Triangles, &Mesh::SetTriangles)
        .Property("uvs", &Mesh::Uvs, &Mesh::SetUvs)
        .Field("normals", &Mesh::_normals)
        .Property("colors", &Mesh::Colors, &Mesh::SetColors)
        .Field("readable", &Mesh::_isReadable);
}

// The file has no index list: each run of three vertices is a triangle, and the indices simply
// count up. A triangle's file is thus 8 + 3 * 36 = 116 bytes long.
std::shared_ptr<Mesh> Mesh::Parse(std::span<const std::uint8_t> file) {
    FileHeader header{};
    // A file too short for a header leaves this one zeroed, so the magic check rejects it. That
    // check must come before the length check, whose unsigned subtraction would otherwise wrap
    // around.
    if (file.size() >= sizeof header) {
        std::memcpy(&header, file.data(), sizeof header);
    }
    if (!std::ranges::equal(header.magic, MAGIC)) {
        throw AssetError("this is no mesh file");
    }
    const std::size_t count = header.vertexCount;
    if (count % 3 != 0 || file.size() - sizeof header != count * sizeof(FileVertex)) {
        throw AssetError("the mesh's length does not fit its number of vertices");
    }

    const auto mesh = std::make_shared<Mesh>();
    std::vector<Color32> colors;
    std::vector<int> indices;
    for (std::size_t i = 0; i < count; ++i) {
        FileVertex vertex;
        // Copied rather than cast in place, as the bytes need not be aligned for floats.
        std::memcpy(&vertex, file.data() + sizeof header + i * sizeof vertex, sizeof vertex);
        mesh->_vertices.push_back(vertex.position);
        mesh->_normals.push_back(vertex.normal);
        mesh->_uvs.push_back(vertex.uv);
        colors.push_back(vertex.color);
        indices.push_back(static_cast<int>(i));
    }
    mesh->SetColors32(colors);
    mesh->SetTriangles(indices);
    return mesh;
}

void Mesh::SetVertices(const std::vector<Vector3>& vertices) {
    _vertices = vertices;
    _bounds.reset();
    _textureSpan.reset();
}

void Mesh::SetUvs(const std::vector<Vector2>& uvs) {
    _uvs = uvs;
    _textureSpan.reset();
}

// Keeps the highest index for `IsDrawable` and `GetTextureSpan`, which then need not go through
// the indices to know whether they are in range.
void Mesh::SetTriangles(const std::vector<int>& indices) {
    _triangles = indices;
    _textureSpan.reset();
    _highestIndex = 0;
    for (const int index : _triangles) {
        // A negative index becomes huge, and so makes the mesh undrawable too.
        _highestIndex = std::max(_highestIndex, static_cast<std::size_t>(index));
    }
}

// Both forms are rewritten together so that they stay equally long; the list passed in is kept
// exactly, and the other is converted from it.
void Mesh::SetColors(const std::vector<Color>& colors) {
    _colors = colors;
    _colors32.resize(colors.size());
    std::ranges::transform(colors, _colors32.begin(), Color32::From);
}

void Mesh::SetColors32(const std::vector<Color32>& colors) {
    _colors32 = colors;
    _colors.resize(colors.size());
    std::ranges::transform(colors, _colors.begin(), &Color32::ToColor);
}

void Mesh::SetQuad(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax) {
    Clear();
    _vertices = {{min.x, min.y, 0}, {max.x, min.y, 0}, {max.x, max.y, 0}, {min.x, max.y, 0}};
    _uvs = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    _triangles = {0, 1, 2, 0, 2, 3};
    // Set by hand, since the indices were assigned without `SetTriangles`.
    _highestIndex = 3;
    _textureSpan.reset();
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _uvs.clear();
    _triangles.clear();
    _colors.clear();
    _colors32.clear();
    _uvs2.clear();
    _tangents.clear();
    _bounds.reset();
    _textureSpan.reset();
}

const Bounds& Mesh::GetBounds() const {
    if (!_bounds) {
        // Starting at the first vertex keeps the origin out of the box unless the mesh reaches it.
        // Without vertices the box is a point at the origin.
        Vector3 min = _vertices.empty() ? Vector3{0, 0, 0} : _vertices.front();
        Vector3 max = min;
        for (const Vector3& vertex : _vertices) {
            min = Vector3::Min(min, vertex);
            max = Vector3::Max(max, vertex);
        }
        _bounds = Bounds::FromCorners(min, max);
    }
    return *_bounds;
}

const Mesh::TextureSpan& Mesh::GetTextureSpan() const {
    if (_textureSpan) {
        return *_textureSpan;
    }
    // Below this a triangle's share of the texture is taken for none: a seam, or a stretched edge.
    constexpr float LEAST_TEXTURE_AREA = 1e-8f;
    TextureSpan smallest{};
    float smallestSide = std::numeric_limits<float>::infinity();
    // Leftover indices that make no whole triangle are ignored: 7 become 6.
    const std::size_t corners = _triangles.size() / 3 * 3;
    // One index without a position or texture coordinate rules out the whole mesh, and the span
    // stays zero.
    for (std::size_t i = 0; i < corners && _highestIndex < _uvs.size() && _highestIndex < _vertices.size();
         i += 3) {
        const Vector3 a = _vertices[_triangles[i]];
        const Vector2 ta = _uvs[_triangles[i]];
        // Each side is its texture step times the wanted spans: e1 = d1.x * alongU + d1.y *
        // alongV, and likewise e2. A 100 by 50 quad with default coordinates has d1 = (1, 0) and
        // d2 = (1, 1) in its first triangle, which gives alongU = (100, 0) and alongV = (0, 50).
        const Vector2 e1 = (_vertices[_triangles[i + 1]] - a).XY(),
                      e2 = (_vertices[_triangles[i + 2]] - a).XY();
        const Vector2 d1 = _uvs[_triangles[i + 1]] - ta, d2 = _uvs[_triangles[i + 2]] - ta;
        const float determinant = d1.x * d2.y - d2.x * d1.y;
        // Negated so that a NaN is skipped as well.
        if (!(std::abs(determinant) > LEAST_TEXTURE_AREA)) {
            continue;
        }
        // The inverse of the map from the sides' texture coordinates to the sides themselves.
        const TextureSpan span{(e1 * d2.y - e2 * d1.y) / determinant, (e2 * d1.x - e1 * d2.x) / determinant};
        const float side = std::max(span.alongU.Magnitude(), span.alongV.Magnitude());
        if (side < smallestSide) {
            smallestSide = side;
            smallest = span;
        }
    }
    _textureSpan = smallest;
    return *_textureSpan;
}

// Each tangent holds the outward step in x and y, the corner's height over the opposite side in z,
// and in w how much that height grows for each step. With corners (0, 0), (1, 0) and (0, 1), the
// first gets about (-1, -1, 0.71, 1.41).
std::array<Vector4, 3> SmoothEdgeTangents(const Vector3& a, const Vector3& b, const Vector3& c) {
    const std::array<Vector2, 3> corners = {a.XY(), b.XY(), c.XY()};
    std::array<Vector4, 3> tangents{};
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const Vector2 corner = corners[k], previous = corners[(k + 2) % 3], next = corners[(k + 1) % 3];
        const Vector2 to = (previous - corner).Normalized(), from = (next - corner).Normalized();
        // Two unit vectors at an angle t lie 2 * sin(t / 2) apart.
        const float sineOfHalfAngle = Vector2::Distance(to, from) / 2;
        const Vector2 side = next - previous;
        Vector2 towardsCorner = Vector2{-side.y, side.x}.Normalized();
        float height = Vector2::Dot(towardsCorner, corner - previous);
        // The perpendicular may point either way, depending on the winding; flipping it makes both
        // windings give the same result.
        if (height < 0) {
            towardsCorner = towardsCorner * -1;
            height = -height;
        }
        // A sliver narrower than this would be widened by many times its own size.
        constexpr float THINNEST = 1e-4f;
        // One bad corner zeroes all three tangents. The negated comparison also catches a NaN
        // height and a side of length zero.
        if (sineOfHalfAngle <= 0 || !(height > THINNEST * side.Magnitude())) {
            return {};
        }
        // Out along the bisector, so that a step of one moves the corner one unit from both of its sides.
        const Vector2 out = (to + from).Normalized() * (-1 / sineOfHalfAngle);
        tangents[k] = {out.x, out.y, height, Vector2::Dot(towardsCorner, out)};
    }
    return tangents;
}

}  // namespace Engine
