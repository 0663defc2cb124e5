#pragma once

#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {
class Material;
class Mesh;
}  // namespace Engine

// Both components add a mesh filter and a renderer to an object that lacks them.
namespace Quorin::Geometry {

/// Where a polygon's colour goes: into its vertices, or into a copy of its material.
enum class PolygonColorMode { Mesh = 0, Material = 1 };

/// One flat polygon of one colour. Changes show from its next frame, or from `UpdateView`.
class PolygonMesh : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<PolygonMesh>& type);

    /// The outline, in order.
    const std::vector<Engine::Vector3>& Vertices() const { return _vertices; }
    void SetVertices(std::vector<Engine::Vector3> outline);
    const std::vector<int>& Triangles() const { return _triangles; }

    const Engine::Color& Color() const { return _color; }
    void SetColor(const Engine::Color& color);
    PolygonColorMode ColorMode() const { return _colorMode; }
    void SetColorMode(PolygonColorMode mode);

    /// Of the mesh as it was last built.
    Engine::Vector3 Size() const;

    void UpdateMesh(bool force = false);
    void UpdateMaterial(bool force = false);
    void UpdateView();

    /// "Materials/PolygonMesh" unless set.
    std::shared_ptr<Engine::Material> Material;

protected:
    void HandleCreate() override;

private:
    struct DirtyFlags {
        bool UpdateMesh = false;
        bool UpdateMaterial = false;
    };

    void HandleFrame() override { UpdateView(); }

    std::vector<Engine::Vector3> _vertices;
    std::vector<int> _triangles;
    Engine::Color _color = Engine::Color::White();
    PolygonColorMode _colorMode = PolygonColorMode::Mesh;
    std::shared_ptr<Engine::Mesh> _mesh;
    /// The copy of the material that this polygon may tint.
    std::shared_ptr<Engine::Material> _ownMaterial;
    DirtyFlags _dirty;
};

/// Merges the polygons below it into one mesh, which it keeps in its fields.
class MeshBaker : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<MeshBaker>& type);

    /// Destroys the active polygons, and takes their outlines as they are stored, without their transforms.
    /// With `placeIncenters` and nothing but triangles, each normal is (number from 1, incentre x, incentre
    /// y); otherwise all are zero.
    void Bake(bool placeIncenters);

protected:
    void HandleCreate() override;

private:
    void Append(const PolygonMesh& polygon, int number, bool placeIncenter);
    void FillMesh();

    std::shared_ptr<Engine::Mesh> _mesh;
    std::shared_ptr<Engine::Material> _material;
    std::vector<Engine::Vector3> _vertices;
    std::vector<int> _triangles;
    std::vector<Engine::Color> _colors;
    std::vector<Engine::Vector3> _normals;
};

}  // namespace Quorin::Geometry
