/*
 * Supplies the accessors that the component providers are built on, and the lookups and writes for
 * materials and vertex colours. Setters for one part of a larger value, such as a sprite's alpha
 * or a viewport's position, read the whole, replace that part and write it back. FindMaterial also
 * steers the choice of provider: by refusing plain sprites it leaves them to the sprite renderer's
 * providers.
 */
#include "framework_ext/value_providers/engine_providers.h"

#include "engine/assets/resources.h"
#include "framework/helpers/value_helpers.h"

namespace Quorin::ValueProviders {

namespace {

constexpr const char* DEFAULT_SPRITE_MATERIAL = "Materials/Sprite";

/// The material that a sprite takes when it is first drawn does not count as its own.
bool IsPlainSprite(const Engine::Ref<Engine::Renderer>& renderer) {
    const std::shared_ptr<Engine::Material>& material = renderer->SharedMaterial();
    return renderer.As<Engine::SpriteRenderer>() &&
           (!material || material == Engine::Resources::Load<Engine::Material>(DEFAULT_SPRITE_MATERIAL));
}

}  // namespace

void Properties::SetWorldScale(Engine::Transform& transform, const Engine::Vector3& scale) {
    // With a local scale of one, the world scale shows just what the parents contribute. For a
    // wanted 6 under a parent scaled by 2, the local scale becomes 6 / 2 = 3.
    transform.SetLocalScale({1, 1, 1});
    const Engine::Vector3 inherited = transform.WorldScale();
    transform.SetLocalScale({scale.x / inherited.x, scale.y / inherited.y, scale.z / inherited.z});
}

float Properties::SpriteAlpha(const Engine::SpriteRenderer& sprite) {
    return sprite.GetColor().a;
}

void Properties::SetSpriteAlpha(Engine::SpriteRenderer& sprite, float alpha) {
    sprite.SetColor(sprite.GetColor().WithAlpha(alpha));
}

void Properties::SetVolume(Engine::AudioSource& source, float volume) {
    source.volume = volume;
}

float Properties::OrthographicSize(const Engine::Camera& camera) {
    return camera.IsOrthographic() ? camera.OrthographicSize() : 0;
}

void Properties::SetOrthographicSize(Engine::Camera& camera, float size) {
    if (camera.IsOrthographic()) {
        camera.SetOrthographicSize(size);
    }
}

Engine::Vector2 Properties::ViewportPosition(const Engine::Camera& camera) {
    return camera.Viewport().Min();
}

void Properties::SetViewportPosition(Engine::Camera& camera, const Engine::Vector2& position) {
    camera.SetViewport({position.x, position.y, camera.Viewport().width, camera.Viewport().height});
}

Engine::Vector2 Properties::ViewportSize(const Engine::Camera& camera) {
    return camera.Viewport().Size();
}

void Properties::SetViewportSize(Engine::Camera& camera, const Engine::Vector2& size) {
    camera.SetViewport({camera.Viewport().x, camera.Viewport().y, size.x, size.y});
}

std::shared_ptr<Engine::Material> FindMaterial(const ValueTarget& obj) {
    if (auto material = obj.As<Engine::Material>()) {
        return material;
    }
    const auto renderer = obj.GetComponent<Engine::Renderer>();
    // Own materials are asked for only past the plain sprite test, so such a sprite keeps the
    // material it shares.
    return renderer && !IsPlainSprite(renderer) ? renderer->OwnMaterial() : nullptr;
}

void MaterialAlphaProvider::SetValue(const float& alpha) {
    _material->SetColor(_fieldName, _material->GetColor(_fieldName).WithAlpha(alpha));
}

bool HasVertexColor(const Engine::Ref<Engine::MeshFilter>& filter, int index) {
    // The order matters: the filter, then its mesh, must exist before the colours can be indexed.
    return filter && filter->SharedMesh() &&
           Helpers::CollectionsHelper::IsValidIndex(filter->SharedMesh()->Colors(), index);
}

void MeshFilterColorProvider::SetValue(const Engine::Color& color) {
    if (const std::shared_ptr<Engine::Mesh>& mesh = _filter->OwnMesh()) {
        // The list is sized by the vertex count, not by the colours present, so a mesh with fewer
        // colours is filled too.
        mesh->SetColors(std::vector<Engine::Color>(mesh->VertexCount(), color));
    }
}

void MeshFilterAlphaProvider::SetValue(const float& alpha) {
    // VertexColor comes first because it throws for a lost filter, mesh or index, before OwnMesh
    // is called and the index is used.
    const Engine::Color color = VertexColor().WithAlpha(alpha);
    Engine::Mesh& mesh = *_filter->OwnMesh();
    std::vector<Engine::Color> colors = mesh.Colors();
    colors[_colorIndex] = color;
    mesh.SetColors(colors);
}

}  // namespace Quorin::ValueProviders
