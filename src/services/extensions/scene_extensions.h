#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

namespace Engine {
class Material;
class Shader;
class Texture;
}  // namespace Engine

/// Searches and changes of an object with all its descendants, active or not unless said otherwise. An
/// empty handle has nothing to find or change.
namespace SceneObjectExtension {

using Engine::Ref;
using Engine::SceneObject;

/// The object's own first, then depth first.
template <class T>
Ref<T> FindComponentInChildren(const Ref<SceneObject>& go) {
    return go ? go->GetComponentInChildren<T>(Engine::Search::All) : Ref<T>();
}

/// Appends to `array`.
template <class T>
void FindComponentsInChildren(const Ref<SceneObject>& go, std::vector<Ref<T>>& array) {
    if (go) {
        const auto found = go->GetComponentsInChildren<T>(Engine::Search::All);
        array.insert(array.end(), found.begin(), found.end());
    }
}

/// The object's own first, then the nearest ancestor's.
template <class T>
Ref<T> FindComponentInParent(const Ref<SceneObject>& go) {
    return go ? go->GetComponentInParent<T>() : Ref<T>();
}

/// Among active descendants only.
template <class T>
bool TryGetComponentInChildren(const Ref<SceneObject>& go, Ref<T>& component) {
    component = go ? go->GetComponentInChildren<T>() : Ref<T>();
    return static_cast<bool>(component);
}

/// The first component that `matches` of the nearest active ancestor that has one, never the object's own.
Ref<Engine::Component> FindInActiveAncestors(const Ref<SceneObject>& go,
                                             const std::function<bool(const Engine::Component&)>& matches);

/// The nearest active ancestor's, never the object's own.
Ref<Engine::Component> GetComponentOnlyInParent(const Ref<SceneObject>& go, const Base::Type& type);

template <class T>
Ref<T> GetComponentOnlyInParent(const Ref<SceneObject>& go) {
    const Ref<Engine::Component> found = FindInActiveAncestors(
        go, [](const Engine::Component& component) { return dynamic_cast<const T*>(&component) != nullptr; });
    return Ref<T>(dynamic_cast<T*>(found.Get()));
}

/// Fills an empty `component` with the object's own, which is added if need be.
template <class T>
Ref<T> GetRequiredComponent(const Ref<SceneObject>& go, Ref<T>& component) {
    if (!component) {
        component = go->GetOrAddComponent<T>();
    }
    return component;
}

void SetLayerRecursively(const Ref<SceneObject>& go, int newLayer);
/// For every renderer, the graphics of a canvas included. Without `newOrder` each keeps its order.
void SetSortingLayerRecursively(const Ref<SceneObject>& go, int newLayer, std::optional<int> newOrder = {});

/// The components of all scenes, except those on hidden objects.
std::vector<Ref<Engine::Component>> GetAllObjectsInScene(const Base::Type& type);

template <class T>
std::vector<Ref<T>> GetAllObjectsInScene() {
    auto found = Engine::FindComponents<T>(Engine::Search::All);
    std::erase_if(found, [](const Ref<T>& component) { return component->Owner().IsHidden(); });
    return found;
}

/// While set, `Render` draws every material with it.
inline Base::Static<std::shared_ptr<Engine::Shader>> replaceShader;

/// Draws the hierarchy's meshes at once into the active render target, with `go` at `position`.
void Render(const Ref<SceneObject>& go, const Engine::Vector3& position, const Engine::Quaternion& rotation,
            const Engine::Vector3& scale = Engine::Vector3::One());

}  // namespace SceneObjectExtension

namespace EngineClassesExtension {

[[noreturn]] void ThrowMissingOriginal(std::string_view path);

/// A copy of a template, given as its root object or its root's component `T`. Throws `Engine::AssetError`
/// when there is no such template.
template <class T = Engine::SceneObject>
requires(!std::is_base_of_v<Engine::Asset, T>) Engine::Ref<T> Instantiate(
    std::string_view path, const Engine::Ref<Engine::Transform>& parent = {}) {
    const Engine::Ref<T> original = Engine::Resources::LoadTemplate<T>(path);
    if (!original) {
        ThrowMissingOriginal(path);
    }
    return Engine::Instantiate(original, parent);
}

/// A copy of an asset such as a material.
template <class T>
requires std::is_base_of_v<Engine::Asset, T> std::shared_ptr<T> Instantiate(std::string_view path) {
    const std::shared_ptr<T> original = Engine::Resources::Load<T>(path);
    if (!original) {
        ThrowMissingOriginal(path);
    }
    return std::make_shared<T>(*original);
}

/// A component of a loaded scene, on an active object if there is one.
template <class T>
Engine::Ref<T> GetRootComponent(const Engine::Scene& scene) {
    if (!scene.IsLoaded()) {
        return {};
    }
    for (const Engine::Search search : {Engine::Search::Active, Engine::Search::All}) {
        for (const auto& root : scene.RootObjects()) {
            const Engine::Ref<T> found = root->GetComponentInChildren<T>(search);
            if (found && (root->IsActive() || search == Engine::Search::All)) {
                return found;
            }
        }
    }
    return {};
}

/// At the end of the frame.
template <class T>
void SafeDestroy(const Engine::Ref<T>& o) {
    Engine::Destroy(o);
}

/// Stretches the object's rectangle, if it has one, over its parent's.
void FillParent(Engine::Transform& transform);
/// These two move the object to (0, 0, z), without rotation or scale.
void LocalReset(Engine::Transform& transform, float z = 0);
void GlobalReset(Engine::Transform& transform, float z = 0);
void SetGlobalScale(Engine::Transform& transform, const Engine::Vector3& scale);

}  // namespace EngineClassesExtension

namespace TransformExtension {

void SetLocalPositionX(Engine::Transform& transform, float x);
void SetLocalPositionY(Engine::Transform& transform, float y);
void SetLocalPositionZ(Engine::Transform& transform, float z);
void SetGlobalPositionX(Engine::Transform& transform, float x);
void SetGlobalPositionY(Engine::Transform& transform, float y);
void SetGlobalPositionZ(Engine::Transform& transform, float z);

/// "/Root/Child"; empty for an empty handle.
std::string FullTransformName(const Engine::Ref<Engine::Transform>& t);

}  // namespace TransformExtension

/// A material's baked light is its lightmap or, failing that, its ambient occlusion.
namespace MaterialExtension {

constexpr std::string_view LIGHTMAP_KEY = "_Lightmap";
constexpr std::string_view AO_KEY = "_AO";

bool IsAOMaterial(const Engine::Material& mat);
std::shared_ptr<Engine::Texture> GetLightmapTexture(const Engine::Material& mat);
/// Does nothing to a material that has neither.
void SetLightmapTexture(Engine::Material& mat, std::shared_ptr<Engine::Texture> texture);

}  // namespace MaterialExtension
