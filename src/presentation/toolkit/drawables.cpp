/*
 * Builds and colours rectangular meshes, tints existing ones, and describes the fields of these
 * components. A QuadMesh is rebuilt through the virtual Build on creation, on SetSize and when its
 * shift changes. ColorQuad keeps its colour in a material, whereas GradientQuad extends Build to
 * write its colours into the vertices. DrawableMesh works apart from these, on the mesh of a
 * filter beside it.
 */
#include "presentation/toolkit/drawables.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"

using Engine::Vector2;

namespace {

constexpr const char* TINT_MATERIAL = "Materials/Tint";
constexpr const char* GRADIENT_MATERIAL = "Materials/VertexColor";
constexpr std::string_view TINT_VALUE = "_TintColor";
constexpr float LEAST_VISIBLE = 0.01f;

}  // namespace

void QuadMesh::Describe(Base::TypeBuilder<QuadMesh>& type) {
    type.Extends<vqBaseMesh>().Field("size", &QuadMesh::_size);
}

void QuadMesh::SetSize(const Vector2& size) {
    _size = size;
    Build();
}

void QuadMesh::Build() {
    const Vector2 corner = DrawnSize() / 2;
    // The quad moves against the shift: 100 by 100 with a shift of (10, 0) runs from (-60, -50) to
    // (40, 50).
    CachedMesh().SetQuad(-corner - TotalShift().XY(), corner - TotalShift().XY());
    MarkMeshModified();
}

void ColorQuad::Describe(Base::TypeBuilder<ColorQuad>& type) {
    type.Extends<QuadMesh>()
        .Field("tintColor", &ColorQuad::_tintColor)
        .Field("sizeMultiplier", &ColorQuad::sizeMultiplier);
}

void ColorQuad::SetTintColor(const Engine::Color& color) {
    // exchange stores the new colour and returns the old one, so an equal colour costs nothing.
    if (std::exchange(_tintColor, color) != color) {
        ApplyTint();
    }
}

void ColorQuad::HandleCreate() {
    QuadMesh::HandleCreate();
    // Needed because SetTintColor skips an equal colour, so the initial one would not reach the
    // material.
    ApplyTint();
}

void ColorQuad::ApplyTint() {
    const Vector2 scale = Vector2::Scale(GetTransform().LocalScale().XY(), sizeMultiplier);
    // The smallest value decides: a scale of 0.1 with a multiplier of 0.05 gives 0.005 and hides
    // the quad, as does a negative scale.
    CachedRenderer().SetEnabled(std::min({_tintColor.a, scale.x, scale.y}) > LEAST_VISIBLE &&
                                std::min(Size().x, Size().y) > 0);
    // Only a material loaded here goes through OwnMaterial; one already set is tinted directly.
    if (!CurrentMaterial()) {
        SetCurrentMaterial(Engine::Resources::Load<Engine::Material>(TINT_MATERIAL));
        CachedRenderer().OwnMaterial();
    }
    CurrentMaterial()->SetColor(TINT_VALUE, _tintColor);
}

void GradientQuad::Describe(Base::TypeBuilder<GradientQuad>& type) {
    type.Extends<QuadMesh>()
        .Field("bottomColor", &GradientQuad::_bottomColor)
        .Field("topColor", &GradientQuad::_topColor);
}

void GradientQuad::Build() {
    // Must come first, as the colours below are matched to the UVs of the finished quad.
    QuadMesh::Build();
    std::vector<Engine::Color> colors;
    for (const Vector2& uv : MeshUV()) {
        colors.push_back(uv.y > 0 ? _topColor : _bottomColor);
    }
    SetMeshColors(colors);
    if (!CurrentMaterial()) {
        // The colours live in the vertices, so the material needs no change for each quad.
        SetCurrentMaterial(Engine::Resources::Load<Engine::Material>(GRADIENT_MATERIAL));
    }
}

void vqUIMask::Describe(Base::TypeBuilder<vqUIMask>& type) {
    type.Extends<QuadMesh>();
}

void DrawableMesh::Describe(Base::TypeBuilder<DrawableMesh>& type) {
    type.Field("color", &DrawableMesh::_color)
        .Field("originalMeshColors", &DrawableMesh::_originalMeshColors);
}

void DrawableMesh::SetColor(const Engine::Color& color) {
    // Stored even when there is no mesh to tint yet.
    _color = color;
    const auto filter = GetComponent<Engine::MeshFilter>();
    if (!filter || !filter->SharedMesh()) {
        return;
    }
    Engine::Mesh& mesh = *filter->OwnMesh();
    if (_originalMeshColors.empty()) {
        _originalMeshColors = mesh.Colors();
        // Vertices without a colour count as white and so take on the plain tint.
        _originalMeshColors.resize(mesh.Vertices().size(), Engine::Color::White());
    }
    // Starts from the untinted colours each time, so setting a half-grey twice still gives half,
    // not a quarter.
    std::vector<Engine::Color> colors = _originalMeshColors;
    for (Engine::Color& vertexColor : colors) {
        vertexColor = vertexColor * color;
    }
    mesh.SetColors(colors);
}

void vqGrid::Describe(Base::TypeBuilder<vqGrid>& type) {
    type.Field("cellSize", &vqGrid::cellSize);
}

void vqScrollView::Describe(Base::TypeBuilder<vqScrollView>& type) {
    type.Field("scrollDirection", &vqScrollView::scrollDirection)
        .Field("contentContainer", &vqScrollView::contentContainer)
        .Field("contentLength", &vqScrollView::contentLength);
}
