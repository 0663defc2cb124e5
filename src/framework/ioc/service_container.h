#pragma once

#include "framework/disposable.h"
#include "framework/ioc/service_descriptor.h"

namespace Modules::Quorin::Ioc {

class IServiceContainer;
class ServiceProviderEngine;

/// Keeps one object of each scoped service. Disposing it disposes them, the newest first.
class IServiceScope : public IServiceProvider, public IDisposable {
public:
    virtual IServiceContainer& ServiceContainer() = 0;
};

class IServiceScopeFactory : public virtual Base::Object {
public:
    virtual std::shared_ptr<IServiceScope> CreateScope() = 0;
};

/// The registry of services by abstraction. Any thread may use it. After `Dispose`, everything but `Count`
/// throws.
class IServiceContainer : public IServiceProvider, public IServiceScopeFactory, public IDisposable {
public:
    /// Includes the three built-in services: this interface, `IServiceProvider` and `IServiceScopeFactory`.
    /// Their lookups yield pointers that do not keep the container alive.
    virtual int Count() const = 0;

    /// Copies the descriptor. Throws, changing nothing, when the implementation type is already registered or
    /// a binding conflicts with an exclusive one.
    virtual void AddService(const IServiceDescriptor& descriptor) = 0;

    /// Removes the service only if it equals the descriptor in every value.
    virtual bool RemoveService(const IServiceDescriptor& descriptor) = 0;
};

enum class ServiceContainerMode { RuntimeMultiThread };

struct ServiceContainerOptions {
    static const ServiceContainerOptions Default;

    ServiceContainerMode Mode = ServiceContainerMode::RuntimeMultiThread;
    /// Whether a scope also disposes the transient objects made in it.
    bool CaptureDisposableTransientServices = false;
    /// Whether a constructor parameter without a service may be null.
    bool AllowToInjectDefaults = false;
};

class ServiceContainer final : public IServiceContainer {
public:
    explicit ServiceContainer(const ServiceContainerOptions& options = ServiceContainerOptions::Default);

    int Count() const override;
    void AddService(const IServiceDescriptor& descriptor) override;
    bool RemoveService(const IServiceDescriptor& descriptor) override;
    ServicePointer GetService(const ServiceType& type) override;
    std::shared_ptr<IServiceScope> CreateScope() override;

    /// Disposes the singletons that the container made itself, never one that it was given.
    void Dispose() override;

private:
    std::shared_ptr<ServiceProviderEngine> _engine;
};

}  // namespace Modules::Quorin::Ioc
