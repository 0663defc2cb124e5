/*
 * Supplies the mesh that each kind of renderer draws. A filter holds a mesh that may be shared
 * until someone asks for a copy of its own, and the mesh renderer looks up that filter when
 * drawing, whereas a sprite builds a quad from its texture's size.
 */
#include "engine/render/mesh_renderer.h"

#include <utility>

#include "engine/render/texture.h"
#include "engine/scene/describe.h"

namespace Engine {

void MeshFilter::Describe(Base::TypeBuilder<MeshFilter>& type) {
    type.Extends<Component>().Field("mesh", &MeshFilter::_mesh);
}

// Passing the mesh already held changes nothing, so a copy made by `OwnMesh` stays owned.
void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    if (mesh != _mesh) {
        _mesh = std::move(mesh);
        _ownsMesh = false;
    }
}

const std::shared_ptr<Mesh>& MeshFilter::OwnMesh() {
    // The null test comes first, so that an empty filter is not marked as owning. Only the first
    // call copies; later ones return the same mesh.
    if (_mesh && !std::exchange(_ownsMesh, true)) {
        _mesh = std::make_shared<Mesh>(*_mesh);
    }
    return _mesh;
}

void MeshRenderer::Describe(Base::TypeBuilder<MeshRenderer>& type) {
    type.Extends<Renderer>();
}

Drawing MeshRenderer::GetDrawing() {
    // Looked up once and kept, but tried again on each call while there is none.
    if (!_filter) {
        _filter = GetComponent<MeshFilter>();
    }
    const MeshFilter* filter = _filter.Get();
    return MakeDrawing(filter ? filter->SharedMesh().get() : nullptr);
}

void SkinnedMeshRenderer::Describe(Base::TypeBuilder<SkinnedMeshRenderer>& type) {
    type.Extends<Renderer>().Field("mesh", &SkinnedMeshRenderer::_mesh);
}

void SpriteRenderer::Describe(Base::TypeBuilder<SpriteRenderer>& type) {
    type.Extends<Renderer>()
        .Field("texture", &SpriteRenderer::_texture)
        .Field("color", &SpriteRenderer::_color);
}

Drawing SpriteRenderer::GetDrawing() {
    if (_texture) {
        // Centred on the origin, one unit to a texel: 64 by 32 spans (-32, -16) to (32, 16).
        const Vector2 half{_texture->Width() * 0.5f, _texture->Height() * 0.5f};
        _quad.SetQuad({-half.x, -half.y}, half);
    }
    Drawing drawing = MakeDrawing(_texture ? &_quad : nullptr, "Materials/Sprite");
    drawing.mainTexture = _texture.get();
    drawing.tint = _color;
    return drawing;
}

}  // namespace Engine
