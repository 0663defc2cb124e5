#pragma once

#include <any>
#include <memory>

#include "base/callback.h"
#include "base/errors.h"
#include "engine/scene/scene_object.h"
#include "framework/helpers/engine_helpers.h"
#include "framework/ioc/borrowed_service.h"

/// Uniform access to one property of one object, for code that animates whatever it is handed. For the main
/// thread.
namespace Quorin::ValueProviders {

/// Any object: a scene object or a component, which is not kept alive, or a shared one such as a material.
class ValueTarget {
public:
    ValueTarget() = default;

    template <class T>
    ValueTarget(const Engine::Ref<T>& object) : _inScene(object) {}

    template <class T>
    ValueTarget(std::shared_ptr<T> object) : _shared(std::move(object)) {}

    /// The object itself, or such a component of its scene object; empty when there is none.
    template <class T>
    Engine::Ref<T> GetComponent() const {
        return Helpers::ComponentHelper::GetComponent<T>(_inScene);
    }

    /// The object itself, or null. For a component the pointer owns nothing: see `Ioc::BorrowService`.
    template <class T>
    std::shared_ptr<T> As() const {
        return _shared ? std::dynamic_pointer_cast<T>(_shared)
                       : Modules::Quorin::Ioc::BorrowService(_inScene.As<T>());
    }

private:
    Engine::Ref<Base::Object> _inScene;
    std::shared_ptr<Base::Object> _shared;
};

class IValueObjProvider : public virtual Base::Object {
public:
    virtual std::any ValueObj() const = 0;
    /// A value of another type is an invalid-cast error.
    virtual void SetValueObj(const std::any& value) = 0;
};

using ProviderPointer = std::shared_ptr<IValueObjProvider>;

template <class TValue>
class IValueProvider : public IValueObjProvider {
public:
    virtual TValue Value() const = 0;
    virtual void SetValue(const TValue& value) = 0;
};

template <class TValue>
class AbstractValueProvider : public IValueProvider<TValue> {
public:
    std::any ValueObj() const override { return this->Value(); }

    void SetValueObj(const std::any& value) override {
        const auto* typed = std::any_cast<TValue>(&value);
        if (!typed) {
            throw Base::InvalidCastError("The value is not of the provider's type.");
        }
        this->SetValue(*typed);
    }
};

template <class TValue>
class ProxyValueProvider final : public AbstractValueProvider<TValue> {
public:
    ProxyValueProvider(Base::Callback<TValue()> getFunc, Base::Callback<void(const TValue&)> setFunc)
        : _getFunc(std::move(getFunc)), _setFunc(std::move(setFunc)) {}

    TValue Value() const override { return _getFunc(); }
    void SetValue(const TValue& value) override { _setFunc(value); }

private:
    Base::Callback<TValue()> _getFunc;
    Base::Callback<void(const TValue&)> _setFunc;
};

}  // namespace Quorin::ValueProviders
