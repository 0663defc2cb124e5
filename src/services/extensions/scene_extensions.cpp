/*
 * Searches and changes object hierarchies, draws them at a chosen placement, and adjusts
 * transforms and material textures. The recursive setters and `Render` first gather the components
 * of one kind from the whole hierarchy, then work through that list. The upward searches share one
 * walk over the ancestors, and the transform setters read a value, change part of it and write it
 * back. `replaceShader` is the one piece of shared state, read for each part that is drawn.
 */
#include "services/extensions/scene_extensions.h"

#include "base/type.h"
#include "engine/render/draw.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/rect_transform.h"
#include "services/extensions/vector_extension.h"

using Engine::Vector3;

namespace SceneObjectExtension {

namespace {

// An empty handle gives an empty list, so the loops over the result need no check of their own.
template <class T>
std::vector<Ref<T>> AllIn(const Ref<SceneObject>& go) {
    std::vector<Ref<T>> found;
    FindComponentsInChildren(go, found);
    return found;
}

// Skips a part that lacks a mesh, a renderer or a material, so callers may pass null pointers.
void DrawPart(const Engine::Mesh* mesh, const Engine::Renderer* renderer, const Engine::Matrix& placement) {
    if (!mesh || !renderer || !renderer->SharedMaterial()) {
        return;
    }
    // A copy, so that the replacement shader does not reach the other users of the shared
    // material.
    Engine::Material material = *renderer->SharedMaterial();
    if (*replaceShader) {
        material.SetShader(*replaceShader);
    }
    Engine::DrawMeshNow(*mesh, material, placement);
}

}  // namespace

Ref<Engine::Component> FindInActiveAncestors(const Ref<SceneObject>& go,
                                             const std::function<bool(const Engine::Component&)>& matches) {
    // Starting at the parent is what keeps the object's own components out.
    for (const SceneObject* ancestor = go ? go->Parent() : nullptr; ancestor; ancestor = ancestor->Parent()) {
        if (!ancestor->IsActive()) {
            // An inactive ancestor is passed over, but the walk goes on to those above it.
            continue;
        }
        for (const auto& component : ancestor->Components()) {
            if (matches(*component)) {
                return component.get();
            }
        }
    }
    return {};
}

Ref<Engine::Component> GetComponentOnlyInParent(const Ref<SceneObject>& go, const Base::Type& type) {
    return FindInActiveAncestors(
        go, [&type](const Engine::Component& component) { return type.IsInstance(component); });
}

void SetLayerRecursively(const Ref<SceneObject>& go, int newLayer) {
    // Transforms serve here only as the way to reach each object of the hierarchy.
    for (const auto& transform : AllIn<Engine::Transform>(go)) {
        transform->Owner().SetLayer(newLayer);
    }
}

void SetSortingLayerRecursively(const Ref<SceneObject>& go, int newLayer, std::optional<int> newOrder) {
    for (const auto& renderer : AllIn<Engine::Renderer>(go)) {
        renderer->SetSortingLayer(newLayer);
        // Without `newOrder` the renderer is given back the order it already has.
        renderer->SetSortingOrder(newOrder.value_or(renderer->SortingOrder()));
    }
}

std::vector<Ref<Engine::Component>> GetAllObjectsInScene(const Base::Type& type) {
    // The template has already dropped the components on hidden objects, so only the type is left
    // to test.
    auto found = GetAllObjectsInScene<Engine::Component>();
    std::erase_if(found, [&](const auto& component) { return !type.IsInstance(*component); });
    return found;
}

void Render(const Ref<SceneObject>& go, const Vector3& position, const Engine::Quaternion& rotation,
            const Vector3& scale) {
    // Dereferences `go`, which is fine for an empty handle too: both loops then have nothing to
    // run over.
    const auto placementOf = [&](const Engine::Transform& part) {
        return Engine::Matrix::Compose(position + (part.Position() - go->GetTransform().Position()),
                                       rotation * part.Rotation(), Vector3::Scale(scale, part.WorldScale()));
    };
    // A skinned renderer carries its own mesh, while a plain mesh sits in a filter and is drawn
    // with the renderer found through it.
    for (const auto& skinned : AllIn<Engine::SkinnedMeshRenderer>(go)) {
        DrawPart(skinned->SharedMesh().get(), skinned.Get(), placementOf(skinned->GetTransform()));
    }
    for (const auto& filter : AllIn<Engine::MeshFilter>(go)) {
        DrawPart(filter->SharedMesh().get(), filter->GetComponent<Engine::Renderer>().Get(),
                 placementOf(filter->GetTransform()));
    }
}

}  // namespace SceneObjectExtension

namespace EngineClassesExtension {

// Must not return: both `Instantiate` templates use the original right after this call without
// another check.
void ThrowMissingOriginal(std::string_view path) {
    throw Engine::AssetError("Cannot instantiate \"" + std::string(path) +
                             "\": it is missing, or of another type.");
}

void FillParent(Engine::Transform& transform) {
    if (const auto rect = transform.GetRect()) {
        // Anchors on the parent's opposite corners and zero offsets make the edges coincide. The
        // scale is reset as well, since any other would make the rectangle larger or smaller than
        // the parent's.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
        transform.SetLocalScale(Vector3::One());
    }
}

// Relative to the parent, whose own position, rotation and scale still show in the result.
void LocalReset(Engine::Transform& transform, float z) {
    transform.SetLocalPosition({0, 0, z});
    transform.SetLocalRotation({});
    transform.SetLocalScale(Vector3::One());
}

void GlobalReset(Engine::Transform& transform, float z) {
    transform.SetPosition({0, 0, z});
    transform.SetRotation({});
    SetGlobalScale(transform, Vector3::One());
}

// Finds the local scale that gives the wanted world scale, axis by axis. Under a parent scaled by
// 2, a wanted 3 becomes a local 1.5.
void SetGlobalScale(Engine::Transform& transform, const Vector3& scale) {
    const auto divide = [](float wanted, float inherited) {
        return wanted /
               (Engine::Math::Approximately(inherited, 0) ? VectorExtension::SMALLEST_FLOAT : inherited);
    };
    // With the local scale at one, the world scale read next is what the ancestors contribute. An
    // old local scale of 4 under that parent would otherwise be read as 8 and give 0.375.
    transform.SetLocalScale(Vector3::One());
    const Vector3 inherited = transform.WorldScale();
    transform.SetLocalScale(
        {divide(scale.x, inherited.x), divide(scale.y, inherited.y), divide(scale.z, inherited.z)});
}

}  // namespace EngineClassesExtension

namespace TransformExtension {

void SetLocalPositionX(Engine::Transform& transform, float x) {
    transform.SetLocalPosition(VectorExtension::SetX(transform.LocalPosition(), x));
}

void SetLocalPositionY(Engine::Transform& transform, float y) {
    transform.SetLocalPosition(VectorExtension::SetY(transform.LocalPosition(), y));
}

void SetLocalPositionZ(Engine::Transform& transform, float z) {
    transform.SetLocalPosition(VectorExtension::SetZ(transform.LocalPosition(), z));
}

// This and the next two work along the world's axes, so under a rotated parent several local
// coordinates may change.
void SetGlobalPositionX(Engine::Transform& transform, float x) {
    transform.SetPosition(VectorExtension::SetX(transform.Position(), x));
}

void SetGlobalPositionY(Engine::Transform& transform, float y) {
    transform.SetPosition(VectorExtension::SetY(transform.Position(), y));
}

void SetGlobalPositionZ(Engine::Transform& transform, float z) {
    transform.SetPosition(VectorExtension::SetZ(transform.Position(), z));
}

std::string FullTransformName(const Engine::Ref<Engine::Transform>& t) {
    // The slash is added even to an empty path, so an empty result always means an empty handle.
    return t ? "/" + t->Owner().Path() : std::string();
}

}  // namespace TransformExtension

namespace MaterialExtension {

namespace {

// The lightmap wins when both are present. With neither, this still names the ambient occlusion,
// so callers must test the key before they use it.
std::string_view LightKeyOf(const Engine::Material& mat) {
    return mat.HasValue(LIGHTMAP_KEY) ? LIGHTMAP_KEY : AO_KEY;
}

}  // namespace

bool IsAOMaterial(const Engine::Material& mat) {
    // Also true of a material that has a lightmap besides, although the two functions below then
    // use the lightmap.
    return mat.HasValue(AO_KEY);
}

std::shared_ptr<Engine::Texture> GetLightmapTexture(const Engine::Material& mat) {
    // Null when the material has neither.
    return mat.HasValue(LightKeyOf(mat)) ? mat.GetTexture(LightKeyOf(mat)) : nullptr;
}

void SetLightmapTexture(Engine::Material& mat, std::shared_ptr<Engine::Texture> texture) {
    // Replaces the texture under the key in use: a material with ambient occlusion alone gets it
    // there, and no lightmap is added.
    if (mat.HasValue(LightKeyOf(mat))) {
        mat.SetTexture(LightKeyOf(mat), std::move(texture));
    }
}

}  // namespace MaterialExtension
