/*
 * Builds engine meshes from flat polygons and merges many into one. A PolygonMesh setter stores
 * its value and raises a dirty flag; UpdateMesh and UpdateMaterial do the building when UpdateView
 * next runs. MeshBaker copies the outlines, triangles and colours of the polygons below it into
 * its own lists, destroys the polygons and fills a single mesh. Both classes build again in
 * HandleCreate from the fields named in Describe, as the mesh itself is not among them.
 */
#include "game/puzzle/geometry/polygon_mesh.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "game/core/util/geometry_helper.h"
#include "game/puzzle/geometry/triangulator.h"

namespace Quorin::Geometry {

namespace {

using Engine::MeshFilter;
using Engine::MeshRenderer;

constexpr const char* DEFAULT_MATERIAL = "Materials/PolygonMesh";

// Creates the mesh on first use and reuses it later. It is cleared so that nothing of the last
// build remains, such as vertex colours that material mode would not overwrite.
void ShowEmptyMesh(Engine::SceneObject& object, std::shared_ptr<Engine::Mesh>& mesh) {
    if (!mesh) {
        mesh = std::make_shared<Engine::Mesh>();
    }
    mesh->Clear();
    object.GetOrAddComponent<MeshFilter>()->SetSharedMesh(mesh);
}

}  // namespace

void PolygonMesh::Describe(Base::TypeBuilder<PolygonMesh>& type) {
    type.Property("_vertices", &PolygonMesh::Vertices, &PolygonMesh::SetVertices)
        .Field("_triangles", &PolygonMesh::_triangles)
        .Property("_color", &PolygonMesh::Color, &PolygonMesh::SetColor)
        .Field("_colorMode", &PolygonMesh::_colorMode)
        .Field("Material", &PolygonMesh::Material);
}

void PolygonMesh::SetVertices(std::vector<Engine::Vector3> outline) {
    _vertices = std::move(outline);
    _triangles = Triangulator::Triangulate(_vertices, 0);
    _dirty.UpdateMesh = true;
}

// In mesh mode the colour sits in the vertices, so the mesh must be rebuilt; in material mode only
// the material changes.
void PolygonMesh::SetColor(const Engine::Color& color) {
    _color = color;
    (_colorMode == PolygonColorMode::Material ? _dirty.UpdateMaterial : _dirty.UpdateMesh) = true;
}

void PolygonMesh::SetColorMode(PolygonColorMode mode) {
    if (mode == _colorMode) {
        return;
    }
    // Gives up the tinted copy, so UpdateMaterial loads the default next. A material assigned from
    // outside since then is kept.
    if (Material == std::exchange(_ownMaterial, nullptr)) {
        Material = nullptr;
    }
    _colorMode = mode;
    _dirty = {true, true};
}

Engine::Vector3 PolygonMesh::Size() const {
    return _mesh ? _mesh->GetBounds().size : Engine::Vector3();
}

void PolygonMesh::UpdateMesh(bool force) {
    // The exchange stands first so that a forced build lowers the flag too; otherwise the next
    // frame would build the same mesh again.
    if (!std::exchange(_dirty.UpdateMesh, false) && !force) {
        return;
    }
    ShowEmptyMesh(Owner(), _mesh);
    _mesh->SetVertices(_vertices);
    if (_colorMode == PolygonColorMode::Mesh) {
        _mesh->SetColors(std::vector(_vertices.size(), _color));
    }
    _mesh->SetUvs(std::vector<Engine::Vector2>(_vertices.size()));
    _mesh->SetTriangles(_triangles);
}

void PolygonMesh::UpdateMaterial(bool force) {
    if (!std::exchange(_dirty.UpdateMaterial, false) && !force) {
        return;
    }
    if (!Material) {
        Material = Engine::Resources::Load<Engine::Material>(DEFAULT_MATERIAL);
    }
    if (Material && _colorMode == PolygonColorMode::Material) {
        // Tinting the loaded or assigned material directly would recolour everything that shares
        // it. The copy is made once; later calls find `_ownMaterial` in place and only set the
        // colour.
        if (Material != _ownMaterial) {
            Material = _ownMaterial = std::make_shared<Engine::Material>(*Material);
        }
        Material->SetMainColor(_color);
    }
    Owner().GetOrAddComponent<MeshRenderer>()->SetSharedMaterial(Material);
}

void PolygonMesh::UpdateView() {
    UpdateMesh();
    UpdateMaterial();
}

// Forced, because the flags start as false and a polygon that no setter has touched would
// otherwise show nothing.
void PolygonMesh::HandleCreate() {
    UpdateMesh(true);
    UpdateMaterial(true);
}

void MeshBaker::Describe(Base::TypeBuilder<MeshBaker>& type) {
    type.Field("_material", &MeshBaker::_material)
        .Field("_vertices", &MeshBaker::_vertices)
        .Field("_triangles", &MeshBaker::_triangles)
        .Field("_colors", &MeshBaker::_colors)
        .Field("_normals", &MeshBaker::_normals);
}

void MeshBaker::Bake(bool placeIncenters) {
    ShowEmptyMesh(Owner(), _mesh);
    const auto polygons = Owner().GetComponentsInChildren<PolygonMesh>();
    if (polygons.empty()) {
        Engine::Log::Info("MeshBaker: No PolygonMeses in childrens!");
        return;
    }
    // The first polygon's material serves the whole mesh. It must be fetched before the polygons
    // are destroyed.
    _material = polygons.front()->Material;
    // A polygon inside another would be destroyed with it, before its turn.
    for (const auto& polygon : polygons) {
        if (&polygon->Owner() != &Owner()) {
            polygon->GetTransform().SetParent(GetTransform());
        }
    }

    _vertices.clear();
    _triangles.clear();
    _colors.clear();
    _normals.clear();
    int number = 0;
    for (const auto& polygon : polygons) {
        Append(*polygon, ++number, placeIncenters);
        if (&polygon->Owner() == &Owner()) {
            // A polygon on the baker's own object loses only its component, since destroying the
            // object would take the baker with it.
            Engine::DestroyNow(Engine::Ref<Component>(polygon));
        } else {
            Engine::DestroyNow(polygon->Owner());
        }
    }
    // Append adds normals for triangles only. A triangle and a square leave 3 normals for 7
    // vertices, so all are replaced by 7 zeros.
    if (_normals.size() != _vertices.size()) {
        _normals.assign(_vertices.size(), {});
    }
    FillMesh();
}

void MeshBaker::HandleCreate() {
    ShowEmptyMesh(Owner(), _mesh);
    FillMesh();
}

void MeshBaker::Append(const PolygonMesh& polygon, int number, bool placeIncenter) {
    const std::vector<Engine::Vector3>& outline = polygon.Vertices();
    for (const int index : polygon.Triangles()) {
        // Indices are shifted by the vertices already merged, so this must run before the outline
        // is added: after 4 vertices, 0, 1, 2 become 4, 5, 6.
        _triangles.push_back(index + static_cast<int>(_vertices.size()));
    }
    _vertices.insert(_vertices.end(), outline.begin(), outline.end());
    _colors.insert(_colors.end(), outline.size(), polygon.Color());
    if (placeIncenter && outline.size() == 3) {
        const Engine::Vector2 incenter = GeometryHelper::ComputeTriangleIncenter(outline);
        _normals.insert(_normals.end(), 3, {static_cast<float>(number), incenter.x, incenter.y});
    }
}

void MeshBaker::FillMesh() {
    _mesh->SetVertices(_vertices);
    _mesh->SetNormals(_normals);
    _mesh->SetTriangles(_triangles);
    _mesh->SetColors(_colors);
    _mesh->SetUvs(std::vector<Engine::Vector2>(_vertices.size()));
    const auto renderer = Owner().GetOrAddComponent<MeshRenderer>();
    // Without a material the renderer keeps the one it has.
    if (_material) {
        renderer->SetSharedMaterial(_material);
    }
}

}  // namespace Quorin::Geometry
