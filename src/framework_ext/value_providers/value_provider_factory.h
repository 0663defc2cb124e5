#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework_ext/value_providers/value_provider.h"

namespace Quorin::ValueProviders {

namespace ValueKind {

constexpr const char* Vector3_TransformGlobalPosition = "Vector3_TransformGlobalPosition";
constexpr const char* Vector3_TransformLocalPosition = "Vector3_TransformLocalPosition";
constexpr const char* Vector3_TransformGlobalScale = "Vector3_TransformGlobalScale";
constexpr const char* Vector3_TransformLocalScale = "Vector3_TransformLocalScale";
constexpr const char* Quaternion_TransformLocalAngle = "Quaternion_TransformLocalAngle";
constexpr const char* Quaternion_TransformGlobalAngle = "Quaternion_TransformGlobalAngle";
constexpr const char* Color_Main = "Color_Main";
constexpr const char* Float_MainColorAlpha = "Float_MainColorAlpha";

// These have no mediator until somebody registers one.
constexpr const char* Vector2_LocalSize = "Vector2_LocalSize";
constexpr const char* Vector2_RectPosition = "Vector2_RectPosition";
constexpr const char* Float_RectPosition = "Float_RectPosition";
constexpr const char* Float_AudioVolume = "Float_AudioVolume";
constexpr const char* Float_CameraOrthoSize = "Float_CameraOrthoSize";
constexpr const char* Float_FillAmount = "Float_FillAmount";

}  // namespace ValueKind

class IValueProviderMediator : public virtual Base::Object {
public:
    /// Null for an object that it cannot serve.
    virtual ProviderPointer GetProvider(const ValueTarget& obj) const = 0;
};

/// Answers with the first of its functions that can serve the object.
class SimpleValueProviderMediator final : public IValueProviderMediator {
public:
    using Factory = Base::Callback<ProviderPointer(const ValueTarget&)>;

    explicit SimpleValueProviderMediator(std::vector<Factory> factories) : _factories(std::move(factories)) {}

    ProviderPointer GetProvider(const ValueTarget& obj) const override;

private:
    std::vector<Factory> _factories;
};

/// Finds the provider of a kind of value for an object. A main colour is looked for in the vertices of a
/// mesh, then in a material, then in a sprite.
class ValueProviderFactory {
public:
    using MediatorPointer = std::shared_ptr<IValueProviderMediator>;
    using Mediators = std::map<std::string, MediatorPointer>;

    static ValueProviderFactory& Instance();

    ValueProviderFactory();

    /// The object itself if it is a provider, whatever the kind. Null when nothing serves it.
    ProviderPointer GetProvider(const std::string& valueKind, const ValueTarget& obj) const;

    /// A provider of another type of value counts as none.
    template <class TValue>
    std::shared_ptr<IValueProvider<TValue>> GetProvider(const std::string& valueKind,
                                                        const ValueTarget& obj) const {
        const auto itself = obj.As<IValueProvider<TValue>>();
        return itself ? itself
                      : std::dynamic_pointer_cast<IValueProvider<TValue>>(AskMediator(valueKind, obj));
    }

    /// One entry for a single object, or for each one of a collection; null entries included.
    template <class TValue = void, class Objects>
    auto GetProviders(const std::string& valueKind, const Objects& objects) const {
        const auto find = [&](const ValueTarget& obj) {
            if constexpr (std::is_void_v<TValue>) {
                return GetProvider(valueKind, obj);
            } else {
                return GetProvider<TValue>(valueKind, obj);
            }
        };
        std::vector<decltype(find({}))> providers;
        if constexpr (std::is_convertible_v<Objects, ValueTarget>) {
            providers.push_back(find(objects));
        } else {
            for (const auto& obj : objects) {
                providers.push_back(find(obj));
            }
        }
        return providers;
    }

    /// Without `force`, a kind that has a mediator keeps it: that is logged, and answered with false.
    bool RegisterValueProviderMediator(const std::string& valueKind, MediatorPointer mediator,
                                       bool force = false);
    /// Tries them all, and says whether all were registered.
    bool RegisterValueProviderMediators(const Mediators& mediators, bool force = false);

private:
    ProviderPointer AskMediator(const std::string& valueKind, const ValueTarget& obj) const;

    Mediators _mediators;
};

}  // namespace Quorin::ValueProviders
