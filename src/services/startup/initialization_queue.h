#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/type.h"
#include "engine/scene/scene_object.h"
#include "services/contracts/initialization.h"
#include "services/scriptable_singleton.h"

namespace Modules::General::InitializationQueue {

/// One configured service. Without a template or an asset it is a new object of its class.
struct ServiceBinding {
    static void Describe(Base::TypeBuilder<ServiceBinding>& type);

    /// The class's full name; a ", library" after it is ignored.
    std::string serviceClass;
    /// The service is the component of that class on a persistent copy of this.
    Engine::Ref<Engine::SceneObject> serviceTemplate;
    /// The service is this asset.
    std::shared_ptr<Engine::Asset> serviceAsset;
};

/// Which services the game starts. Their order is not the list's: see `RegisterQueuedService`.
class InitializationQueueConfiguration : public ScriptableSingleton<InitializationQueueConfiguration> {
public:
    static void Describe(Base::TypeBuilder<InitializationQueueConfiguration>& type);

    const std::vector<ServiceBinding>& ServiceBindings() const { return _serviceBindings; }

    /// Replaces the class's binding, if it has one.
    void AddBinding(const Base::Type& serviceClass, Engine::Ref<Engine::SceneObject> serviceTemplate = {},
                    std::shared_ptr<Engine::Asset> serviceAsset = {});
    ServiceBinding* GetBinding(const Base::Type& serviceInterface);
    void RemoveBinding(const Base::Type& serviceInterface);

private:
    std::vector<ServiceBinding> _serviceBindings;
};

struct InitQueueServiceAttribute;

/// Starts services one after another, each when the one before has reported, and registers them with the
/// locator. An error other than a `Warning` stops it for good, and so does a service that never reports.
class InitializationQueue : public Base::Tracked {
public:
    using ErrorCallback = Base::Callback<void(Base::Object& service, InitializationStatus status)>;

    static InitializationQueue& Instance();

    Base::Event<Base::Object&> OnServicePreInit;
    /// After a service has been registered.
    Base::Event<> OnServicePostInit;

    /// These throw `Base::ArgumentError` for a class that is not a registered queued service.
    template <class T>
    InitializationQueue& AddService(Engine::Ref<Engine::SceneObject> serviceTemplate = {}) {
        return Add(Base::TypeOf<T>(), std::move(serviceTemplate), nullptr);
    }

    template <class T>
    InitializationQueue& AddService(std::shared_ptr<Engine::Asset> serviceAsset) {
        return Add(Base::TypeOf<T>(), {}, std::move(serviceAsset));
    }

    InitializationQueue& SetOnComplete(Base::Action callback);
    InitializationQueue& SetOnError(ErrorCallback callback);

    /// Adds the configured services first, leaving out classes that are unknown.
    void Apply(const InitializationQueueConfiguration& configuration);
    /// Builds all that was ever added, which must be something, and starts the first. Services that report
    /// at once complete inside this call.
    void Apply();

private:
    struct InitializableService {
        const Base::Type* serviceType;
        const InitQueueServiceAttribute* attribute;
        Engine::Ref<Engine::SceneObject> serviceTemplate;
        std::shared_ptr<Engine::Asset> serviceAsset;
        /// What was built; a component is only borrowed.
        std::shared_ptr<Base::Object> registerable;

        void Build();
    };

    InitializationQueue& Add(const Base::Type& type, Engine::Ref<Engine::SceneObject> serviceTemplate,
                             std::shared_ptr<Engine::Asset> serviceAsset);
    void BuildQueue();
    void StartNext();
    void Complete(const InitializableService& entry);
    void Fail(const InitializableService& entry, Base::Object& service, InitializationStatus status);

    std::vector<InitializableService> _services;
    std::vector<InitializableService> _queue;
    /// Keeps alive the services that nothing else holds. Callbacks refer to its elements.
    std::deque<InitializableService> _started;
    Base::Action _onComplete;
    ErrorCallback _onError;
};

}  // namespace Modules::General::InitializationQueue
