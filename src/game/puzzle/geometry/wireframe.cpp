/*
 * Turns closed outlines into ribbon meshes and hangs such a mesh on a scene object. The builder
 * gathers parallel vertex arrays that grow together, and writes them into a mesh on request
 * without giving them up, so it can go on collecting. The view takes that mesh with a list of
 * pieces, whose order has to match the mesh, since it finds a digit's quad only by counting
 * vertices from the start. Line width goes through the material, colours and glyphs through the
 * mesh.
 */
#include "game/puzzle/geometry/wireframe.h"

#include <algorithm>

#include "base/errors.h"
#include "base/statics.h"
#include "engine/assets/resources.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "game/core/util/geometry_helper.h"

using Engine::Vector2;
using Engine::Vector3;

namespace Quorin::Geometry {

namespace {

/// Outside the glyph texture, which tells the shader that this is a line.
constexpr Vector2 LINE_UV{2, 2};

}  // namespace

WireframeMeshBuilder::WireframeMeshBuilder(int capacity) {
    _vertices.reserve(capacity);
    _normals.reserve(capacity);
    _uvs.reserve(capacity);
    _colors.reserve(capacity);
    // A corner brings two vertices and six indices, so there are three indices to a vertex.
    _triangles.reserve(3 * _vertices.capacity());
}

void WireframeMeshBuilder::AddPolygon(std::span<const Vector3> points, const Engine::Color& color) {
    const std::size_t count = points.size();
    if (count < 3) {
        return;
    }
    // Earlier outlines stay in the same arrays, so the indices of this one count from here.
    const int first = static_cast<int>(_vertices.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Two triangles join a corner to the one before it, which the first corner does not have.
        // With `first` 0, the second corner has `here` 2 and gives 2, 1, 0 and 1, 2, 3.
        if (const int here = static_cast<int>(_vertices.size()); here > first) {
            _triangles.insert(_triangles.end(), {here, here - 1, here - 2, here - 1, here, here + 1});
        }
        _vertices.insert(_vertices.end(), 2, points[i]);
        _normals.emplace_back();
        // Adding `count` before taking 1 away keeps the unsigned index from wrapping at corner 0,
        // whose neighbour is the last corner.
        _normals.push_back(Vector3::From(GeometryHelper::MiterOffset(points[(i + count - 1) % count],
                                                                     points[i], points[(i + 1) % count])));
    }
    // Only the new entries are filled, so outlines that were added earlier keep their colours.
    _colors.resize(_vertices.size(), color);
    _uvs.resize(_vertices.size(), LINE_UV);
    // Closes the ring from the last corner to the first. A triangle that starts at 0 has `last` 5
    // and gives 5, 0, 1 and 0, 5, 4.
    const int last = static_cast<int>(_vertices.size()) - 1;
    _triangles.insert(_triangles.end(), {last, first, first + 1, first, last, last - 1});
}

std::shared_ptr<Engine::Mesh> WireframeMeshBuilder::BuildMesh() const {
    const auto mesh = std::make_shared<Engine::Mesh>();
    FillMesh(*mesh);
    return mesh;
}

void WireframeMeshBuilder::FillMesh(Engine::Mesh& mesh) const {
    mesh.Clear();
    mesh.SetVertices(_vertices);
    mesh.SetNormals(_normals);
    mesh.SetColors(_colors);
    mesh.SetUvs(_uvs);
    mesh.SetTriangles(_triangles);
}

}  // namespace Quorin::Geometry

namespace Kelvary {

namespace {

// Two for each corner of a triangle, as `AddPolygon` lays them out.
constexpr int FRAME_VERTICES = 6;
constexpr int DIGIT_VERTICES = 4;

struct DefaultMaterial {
    // A copy, so that a line width set on it is not written to the loaded material.
    std::shared_ptr<Engine::Material> material =
        std::make_shared<Engine::Material>(*Engine::Resources::Load<Engine::Material>("Materials/Wireframe"));
};

Base::Static<DefaultMaterial> cachedDefaultMaterial;

}  // namespace

void WireframeView::Describe(Base::TypeBuilder<WireframeView>& type) {
    type.Field("_material", &WireframeView::_material).Field("_lineWidth", &WireframeView::_lineWidth);
}

void WireframeView::Init(const Quorin::Geometry::WireframeMeshBuilder& meshBuilder,
                         std::vector<PolygonData> data, bool withoutFrame) {
    _data = std::move(data);
    _withoutFrame = withoutFrame;
    MeshFilter()->SetSharedMesh(meshBuilder.BuildMesh());
    MeshRenderer()->SetSharedMaterial(Material());
}

Engine::Ref<Engine::MeshFilter> WireframeView::MeshFilter() const {
    return Owner().GetOrAddComponent<Engine::MeshFilter>();
}

Engine::Ref<Engine::MeshRenderer> WireframeView::MeshRenderer() const {
    return Owner().GetOrAddComponent<Engine::MeshRenderer>();
}

const std::shared_ptr<Engine::Material>& WireframeView::Material() {
    if (!_material) {
        _material = cachedDefaultMaterial->material;
    }
    return _material;
}

void WireframeView::SetLineWidth(float width) {
    _lineWidth = width;
    ApplyShaderParams();
}

void WireframeView::ApplyShaderParams() {
    Material()->SetFloat("_LineWidth", _lineWidth);
}

void WireframeView::SetColor(const Engine::Color& color) {
    if (const auto mesh = MeshFilter()->SharedMesh()) {
        // The numbers change colour too, because their quads are in the same mesh.
        mesh->SetColors(std::vector(mesh->Colors().size(), color));
    }
}

void WireframeView::HideNumbers() {
    ForNumberUvs([](char, std::vector<Vector2>& uvs, int firstVertex, int) {
        std::fill_n(uvs.begin() + firstVertex, DIGIT_VERTICES, HIDDEN_UV);
    });
}

void WireframeView::ForNumberUvs(const DigitAction& action) {
    const auto mesh = MeshFilter()->SharedMesh();
    if (!mesh || !action) {
        return;
    }
    // The action edits a copy, which goes back to the mesh only after the last digit.
    std::vector<Vector2> uvs = mesh->Uvs();
    int vertex = 0;
    for (int piece = 0; piece < std::ssize(_data); ++piece) {
        // With frames, a first piece numbered 7 has its outline at 0 to 5 and its digit at 6 to 9.
        // If 12 follows, its outline starts at 10 and its digits at 16 and 20.
        vertex += _withoutFrame ? 0 : FRAME_VERTICES;
        for (const char digit : std::to_string(_data[piece].Idx)) {
            if (vertex + DIGIT_VERTICES > std::ssize(uvs)) {
                throw Base::IndexOutOfRangeError("The wireframe mesh lacks the quads of its numbers.");
            }
            action(digit, uvs, vertex, piece);
            vertex += DIGIT_VERTICES;
        }
    }
    mesh->SetUvs(uvs);
}

void WireframeView::HandleStart() {
    MeshRenderer()->SetSharedMaterial(Material());
    ApplyShaderParams();
}

}  // namespace Kelvary
