#pragma once

#include "framework_ext/host/lifecycle_dispatcher.h"
#include "framework_ext/host/plugins_hub.h"

namespace Modules::Quorin {

namespace Ioc {
class IEventAggregator;
class IServiceContainer;
}  // namespace Ioc

namespace Storage {
class IStorageService;
}

/// An application shell: it runs plug-ins layer by layer, then tells its lifecycle handlers of the launch and
/// of every pause, resume and quit. For the main thread.
class IAppHost : public virtual Base::Object {
public:
    virtual Ioc::IServiceContainer& ServiceContainer() const = 0;
    virtual Ioc::IEventAggregator& EventAggregator() const = 0;
    virtual IAppLifecycleDispatcher& AppLifecycleDispatcher() const = 0;
    /// Throws while the container has none.
    virtual Storage::IStorageService& StorageService() = 0;

    /// Unless a plug-in waits for something, the launch and the first resume happen inside this call. After a
    /// failure there is no launch, and the host stays the active one.
    virtual Base::Task<> RunAsync() = 0;
};

class IAppHostBuilder : public virtual Base::Object {
public:
    virtual Ioc::IServiceContainer& ServiceContainer() = 0;
    /// Throws once a service has been registered.
    virtual IAppHostBuilder& SetServiceContainer(std::shared_ptr<Ioc::IServiceContainer> container) = 0;

    /// These two ignore null.
    virtual IAppHostBuilder& AddAppLifecycleHandler(LifecycleHandlerPointer handler) = 0;
    virtual IAppHostBuilder& AddPlugin(const PluginPointer& plugin) = 0;

    /// The plug-in of exactly this class, or null.
    template <class T>
    std::shared_ptr<T> GetPlugin() const {
        return std::dynamic_pointer_cast<T>(FindPlugin(typeid(T)));
    }

    /// Works once: the host registers itself in the container.
    virtual std::shared_ptr<IAppHost> Build() = 0;

protected:
    virtual PluginPointer FindPlugin(std::type_index type) const = 0;
};

/// The one active host.
namespace AppHost {

/// Null while there is none.
std::shared_ptr<IAppHost> Instance();
/// Throws a null-reference error while there is none.
IAppHost& RequiredInstance();

/// Throws when another host is active. Null clears the place.
void AttachAppHost(std::shared_ptr<IAppHost> host);
void DetachAppHost(const IAppHost& host);

/// A builder that has the storage service.
std::shared_ptr<IAppHostBuilder> CreateDefault();

}  // namespace AppHost

/// Builds, runs, and logs how the run ended; the task never fails.
Base::Task<> BuildAndRunAsync(IAppHostBuilder& builder, LifecycleHandlerPointer handler = nullptr);

/// Ends in a later frame than `task`, having logged its failure.
Base::Task<> ApplyEngineExceptionLogger(const Base::Task<>& task);

}  // namespace Modules::Quorin
