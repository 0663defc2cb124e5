#pragma once

#include "engine/assets/resources.h"
#include "framework/ioc/borrowed_service.h"
#include "framework/ioc/fluent_registration.h"

namespace Modules::Quorin::Ioc {

namespace Detail {

/// A new asset of the same class, with the same name and described fields.
ServicePointer CopyAsset(const Engine::Asset& original);

[[noreturn]] void ThrowMissingResource(const std::string& path);

}  // namespace Detail

/// Makes a service from an asset, or from a template when `T` is a component or a scene object.
template <class T>
class EngineFluentDescriptor final : public IFluentGeneral<EngineFluentDescriptor<T>> {
    static constexpr bool IS_ASSET = std::is_base_of_v<Engine::Asset, T>;

public:
    using Handle = std::conditional_t<IS_ASSET, std::shared_ptr<T>, Engine::Ref<T>>;

    explicit EngineFluentDescriptor(IServiceContainer& container)
        : IFluentGeneral<EngineFluentDescriptor>(container) {
        this->_factory = [source = _source](IServiceProvider&) { return source->Create(); };
    }

    EngineFluentDescriptor& SetPathToResource(std::string path) {
        _source->path = std::move(path);
        return *this;
    }

    /// Used instead of the path for as long as it exists.
    EngineFluentDescriptor& SetReferenceToResource(Handle reference) {
        _source->reference = std::move(reference);
        return *this;
    }

    EngineFluentDescriptor& SetKeepReferenceToResource(bool keepReference) {
        _source->shouldKeepReference = keepReference;
        return *this;
    }

    /// Whether the service is a copy of the resource, as by default, or the resource itself.
    EngineFluentDescriptor& SetInstantiateOnDemand(bool instantiateOnBuild) {
        _source->shouldInstantiate = instantiateOnBuild;
        return *this;
    }

    /// Registers the implementation instance, and loads nothing.
    EngineFluentDescriptor& SetUseInstance() {
        this->_factory = {};
        return *this;
    }

    EngineFluentDescriptor& SetImplementationInstance(const Handle& instance) {
        this->_instance = Share(instance);
        return *this;
    }

private:
    /// Outlives the descriptor, in the factory.
    struct Source {
        ServicePointer Create() {
            const Handle resource = reference ? reference : Load();
            if (shouldKeepReference) {
                reference = resource;
            }
            if (!shouldInstantiate) {
                return Share(resource);
            }
            if (!resource) {
                Detail::ThrowMissingResource(path);
            }
            if constexpr (IS_ASSET) {
                return Detail::CopyAsset(*resource);
            } else {
                return Share(Engine::Instantiate(resource));
            }
        }

        Handle Load() const {
            if constexpr (IS_ASSET) {
                return Engine::Resources::Load<T>(path);
            } else {
                return Engine::Resources::LoadTemplate<T>(path);
            }
        }

        std::string path;
        Handle reference;
        bool shouldKeepReference = false;
        bool shouldInstantiate = true;
    };

    static ServicePointer Share(const Handle& object) {
        if constexpr (IS_ASSET) {
            return object;
        } else {
            return BorrowService(object);
        }
    }

    void Build() override { this->_implementationType = ServiceType::Of<T>(); }

    std::shared_ptr<Source> _source = std::make_shared<Source>();
};

template <class T>
using IEngineFluentDescriptor = EngineFluentDescriptor<T>;

template <class T>
EngineFluentDescriptor<T> CreateEngineService(IServiceContainer& container) {
    return EngineFluentDescriptor<T>(container);
}

}  // namespace Modules::Quorin::Ioc
