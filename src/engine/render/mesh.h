#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace Engine {

/// Triangles, drawn in index order and from both sides. Copy one with its copy constructor.
///
/// Every list but the positions may be empty or short: a missing colour is drawn white, anything else as
/// zero. Normals are raw data for the shader and are never normalised. Setters reuse their memory.
class Mesh : public Asset {
public:
    static void Describe(Base::TypeBuilder<Mesh>& type);

    /// From the bytes of a ".mesh" file (docs/drawing.md). Throws `AssetError`.
    static std::shared_ptr<Mesh> Parse(std::span<const std::uint8_t> file);

    int VertexCount() const { return static_cast<int>(_vertices.size()); }
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    const std::vector<Vector3>& Normals() const { return _normals; }
    const std::vector<Vector2>& Uvs() const { return _uvs; }
    const std::vector<int>& Triangles() const { return _triangles; }
    /// One list of colours, in two forms.
    const std::vector<Color>& Colors() const { return _colors; }
    const std::vector<Color32>& Colors32() const { return _colors32; }
    /// Kept for its owner; no shader sees it.
    const std::vector<Vector2>& Uvs2() const { return _uvs2; }
    /// Raw data for the shader as `a_tangent`, like the normals.
    const std::vector<Vector4>& Tangents() const { return _tangents; }

    /// Also makes the bounds follow the positions again.
    void SetVertices(const std::vector<Vector3>& vertices);
    void SetNormals(const std::vector<Vector3>& normals) { _normals = normals; }
    void SetUvs(const std::vector<Vector2>& uvs);
    /// Three indices for each triangle.
    void SetTriangles(const std::vector<int>& indices);
    void SetColors(const std::vector<Color>& colors);
    void SetColors32(const std::vector<Color32>& colors);
    void SetUvs2(const std::vector<Vector2>& uvs) { _uvs2 = uvs; }
    void SetTangents(const std::vector<Vector4>& tangents) { _tangents = tangents; }

    /// Becomes a rectangle in the plane z = 0, without colours.
    void SetQuad(const Vector2& min, const Vector2& max, const Vector2& uvMin = {0, 0},
                 const Vector2& uvMax = {1, 1});
    void Clear();

    /// Decides whether the mesh is in view and, by its centre, how deep it lies.
    const Bounds& GetBounds() const;
    void SetBounds(const Bounds& bounds) { _bounds = bounds; }
    void RecalculateBounds() { _bounds.reset(); }

    /// What a whole unit of texture coordinates spans in the mesh's own x and y, along u and along v, in the
    /// triangle that shows its texture smallest: how large the texture has to be drawn to be as sharp there.
    /// Triangles without area in the texture are passed over; with none left, both are zero.
    struct TextureSpan {
        Vector2 alongU;
        Vector2 alongV;
    };
    const TextureSpan& GetTextureSpan() const;

    /// A mesh authored as not readable is only ever drawn, so it may be unloaded while nothing shows it.
    bool IsReadable() const { return _isReadable; }

    /// It has a triangle, and every index names a vertex.
    bool IsDrawable() const { return _triangles.size() >= 3 && _highestIndex < _vertices.size(); }

private:
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uvs;
    std::vector<int> _triangles;
    std::vector<Color32> _colors32;
    std::size_t _highestIndex = 0;
    mutable std::optional<Bounds> _bounds;
    mutable std::optional<TextureSpan> _textureSpan;
    std::vector<Color> _colors;
    std::vector<Vector2> _uvs2;
    std::vector<Vector4> _tangents;
    bool _isReadable = true;
};

/// The tangents of a triangle's three corners that let a shader smooth its edges with `SmoothCorner` and
/// `SmoothCoverage` (docs/drawing.md). A triangle without area gets zeros, and is drawn as it is.
std::array<Vector4, 3> SmoothEdgeTangents(const Vector3& a, const Vector3& b, const Vector3& c);

}  // namespace Engine
