#pragma once

#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "base/callback.h"
#include "engine/scene/component.h"
#include "game/puzzle/polygon_data.h"

namespace Engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace Engine

namespace Quorin::Geometry {

/// Collects outlines as ribbons without width. Each corner has two vertices, and the second one's normal is
/// the way that a shader moves it for a line one unit wide.
class WireframeMeshBuilder {
public:
    /// Room for that many vertices.
    explicit WireframeMeshBuilder(int capacity);

    /// Fewer than three points add nothing.
    void AddPolygon(std::span<const Engine::Vector3> perimeterVertices, const Engine::Color& color);
    void AddPolygon(std::span<const Engine::Vector3> perimeterVertices) {
        AddPolygon(perimeterVertices, Color);
    }

    std::shared_ptr<Engine::Mesh> BuildMesh() const;
    void FillMesh(Engine::Mesh& mesh) const;

    Engine::Color Color = Engine::Color::Black();

private:
    std::vector<Engine::Vector3> _vertices;
    std::vector<Engine::Vector3> _normals;
    std::vector<Engine::Vector2> _uvs;
    std::vector<Engine::Color> _colors;
    std::vector<int> _triangles;
};

}  // namespace Quorin::Geometry

namespace Kelvary {

/// Draws the outlines and numbers of an artwork's pieces.
///
/// Its mesh holds, piece after piece, the six vertices of an outline (unless it is without frames) and then a
/// quad for each digit of the piece's number, whose UVs pick the glyph.
class WireframeView : public Engine::Component {
public:
    /// The digit, all UVs of the mesh, the digit's first vertex, and the piece's place in the list.
    using DigitAction = Base::Callback<void(char, std::vector<Engine::Vector2>&, int, int)>;

    static constexpr Engine::Vector2 HIDDEN_UV{std::numeric_limits<float>::lowest(),
                                               std::numeric_limits<float>::lowest()};

    static void Describe(Base::TypeBuilder<WireframeView>& type);

    void Init(const Quorin::Geometry::WireframeMeshBuilder& meshBuilder, std::vector<PolygonData> data,
              bool withoutFrame);

    /// Added to an object that lacks them.
    Engine::Ref<Engine::MeshFilter> MeshFilter() const;
    Engine::Ref<Engine::MeshRenderer> MeshRenderer() const;
    /// Views without one of their own share a material, and so their line width.
    const std::shared_ptr<Engine::Material>& Material();

    float LineWidth() const { return _lineWidth; }
    void SetLineWidth(float width);
    void ApplyShaderParams();
    void SetColor(const Engine::Color& color);

    void HideNumbers();
    /// Hiding loses the glyphs, so this cannot bring them back.
    void ShowNumbers() {}
    /// A mesh that lacks a digit's quad is a `Base::IndexOutOfRangeError`, and is left as it was.
    void ForNumberUvs(const DigitAction& action);

protected:
    void HandleStart() override;

private:
    std::shared_ptr<Engine::Material> _material;
    float _lineWidth = 1;
    std::vector<PolygonData> _data;
    bool _withoutFrame = false;
};

}  // namespace Kelvary
