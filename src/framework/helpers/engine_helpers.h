#pragma once

#include <typeindex>

#include "engine/assets/resources.h"

namespace Quorin::Helpers {

namespace ComponentHelper {

/// The scene object or component itself if it is a `TComponent`, else such a component of the same object.
/// `TComponent` may be an interface.
template <class TComponent, class Source>
Engine::Ref<TComponent> GetComponent(const Engine::Ref<Source>& source) {
    if (const auto itself = source.template As<TComponent>()) {
        return itself;
    }
    if (const auto object = source.template As<Engine::SceneObject>()) {
        return object->template GetComponent<TComponent>();
    }
    const auto component = source.template As<Engine::Component>();
    return component ? component->template GetComponent<TComponent>() : nullptr;
}

template <class TComponent, class Source>
Engine::Ref<TComponent> GetComponentInterface(const Engine::Ref<Source>& source) {
    return GetComponent<TComponent>(source);
}

}  // namespace ComponentHelper

/// A missing template yields an empty handle.
namespace TemplateHelper {

using ObjectRef = Engine::Ref<Engine::SceneObject>;

/// Puts the object at the parent's origin, unscaled. Its children keep their layers.
void AppendTo(const ObjectRef& parent, const ObjectRef& object, bool setLayer = true);

ObjectRef Instantiate(const ObjectRef& original, const ObjectRef& parent, bool setLayer = true);

template <class T>
Engine::Ref<T> Instantiate(const ObjectRef& original, const ObjectRef& parent, bool setLayer = true) {
    return ComponentHelper::GetComponent<T>(Instantiate(original, parent, setLayer));
}

template <class T>
requires std::is_base_of_v<Engine::Component, T> Engine::Ref<T> Instantiate(const Engine::Ref<T>& original,
                                                                            const ObjectRef& parent,
                                                                            bool setLayer = true) {
    return original ? Instantiate<T>(ObjectRef(original->Owner()), parent, setLayer) : nullptr;
}

/// An asset that is no template is an invalid-cast error.
ObjectRef LoadTemplate(const std::string& path, const ObjectRef& parent, bool setLayer = true);

template <class T>
Engine::Ref<T> LoadTemplate(const std::string& path, const ObjectRef& parent, bool setLayer = true) {
    return ComponentHelper::GetComponent<T>(LoadTemplate(path, parent, setLayer));
}

}  // namespace TemplateHelper

namespace SettingsAssetHelper {

namespace Detail {

void ReportLoad(std::type_index type, const std::string& path, bool isFound);

}  // namespace Detail

/// Never creates one: a missing asset is a file-not-found error.
template <class T>
std::shared_ptr<T> LoadOrCreate(const std::string& folder, const std::string& fileName) {
    const std::string path = folder + "/" + fileName;
    auto settings = Engine::Resources::Load<T>(path);
    Detail::ReportLoad(typeid(T), path, settings != nullptr);
    return settings;
}

}  // namespace SettingsAssetHelper

}  // namespace Quorin::Helpers
