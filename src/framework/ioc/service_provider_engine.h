#pragma once

#include <atomic>
#include <unordered_map>

#include "framework/ioc/service_container.h"
#include "framework/ioc/service_entity.h"

namespace Modules::Quorin::Ioc {

class ICallSiteVisitor;

class ServiceProviderEngineScope final : public IServiceScope {
public:
    explicit ServiceProviderEngineScope(std::shared_ptr<ServiceProviderEngine> engine)
        : _engine(std::move(engine)) {}

    ServiceProviderEngine& Engine() const { return *_engine; }
    IServiceContainer& ServiceContainer() override;
    ServicePointer GetService(const ServiceType& type) override;
    void Dispose() override;

    /// The object kept under the key; the call site makes it the first time, while other threads wait.
    ServicePointer ResolveOnce(const ServiceType& cacheKey, const ICallSite& callSite,
                               const ICallSiteVisitor& resolver);

    /// Has a disposable object disposed with this scope.
    void Capture(const ServicePointer& service);

private:
    std::shared_ptr<ServiceProviderEngine> _engine;
    std::recursive_mutex _lock;
    std::atomic<bool> _isDisposed = false;
    std::vector<std::shared_ptr<IDisposable>> _disposables;
    std::unordered_map<ServiceType, ServicePointer> _resolvedServices;
};

/// The container proper. Locks nest in this order: a scope's, an entity's, this engine's; no object is
/// constructed under the last.
class ServiceProviderEngine final : public IServiceContainer,
                                    public std::enable_shared_from_this<ServiceProviderEngine> {
public:
    explicit ServiceProviderEngine(const ServiceContainerOptions& options);

    const ServiceContainerOptions& Options() const { return _options; }
    ServiceProviderEngineScope& RootScope() { return _rootScope; }

    int Count() const override;
    void AddService(const IServiceDescriptor& descriptor) override;
    bool RemoveService(const IServiceDescriptor& descriptor) override;
    ServicePointer GetService(const ServiceType& type) override;
    std::shared_ptr<IServiceScope> CreateScope() override;
    void Dispose() override;

    ServicePointer GetService(const ServiceType& type, ServiceProviderEngineScope& scope);
    ServiceEntityCollection CollectionOf(const ServiceType& abstraction) const;

private:
    /// For what this engine owns itself, and so must not be owned by.
    std::shared_ptr<ServiceProviderEngine> Unowned();
    void RequireLive() const;
    void Insert(const std::shared_ptr<ServiceEntity>& entity);
    ServicePointer Resolve(ServiceEntity& entity, const ServiceType& type, ServiceProviderEngineScope& scope);
    ServicePointer ResolveAll(const ServiceType& element, ServiceProviderEngineScope& scope);

    ServiceContainerOptions _options;
    mutable std::recursive_mutex _lock;
    std::atomic<bool> _isDisposed = false;
    std::unordered_map<ServiceType, std::shared_ptr<ServiceEntity>> _implementations;
    std::unordered_map<ServiceType, ServiceEntityCollection> _bindings;
    ServiceProviderEngineScope _rootScope;
};

}  // namespace Modules::Quorin::Ioc
