#pragma once

#include <vector>

#include "base/statics.h"
#include "engine/render/mesh.h"

namespace Engine {

/// For meshes that are made anew in every frame. There is one, so its memory is reused.
class MeshBuilder {
public:
    static MeshBuilder& Begin() {
        static Base::Static<MeshBuilder> builder;
        builder->_positions.clear();
        builder->_normals.clear();
        builder->_uvs.clear();
        builder->_colors.clear();
        builder->_indices.clear();
        return *builder;
    }

    /// Returns its index.
    int AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv, const Color& color) {
        _positions.push_back(position);
        _normals.push_back(normal);
        _uvs.push_back(uv);
        _colors.push_back(color);
        return static_cast<int>(_positions.size()) - 1;
    }

    /// The corners in turn around it.
    void AddQuad(int a, int b, int c, int d) { _indices.insert(_indices.end(), {a, b, c, a, c, d}); }

    void CopyTo(Mesh& mesh) const {
        mesh.SetVertices(_positions);
        mesh.SetNormals(_normals);
        mesh.SetUvs(_uvs);
        mesh.SetColors(_colors);
        mesh.SetTriangles(_indices);
    }

private:
    std::vector<Vector3> _positions;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uvs;
    std::vector<Color> _colors;
    std::vector<int> _indices;
};

}  // namespace Engine
