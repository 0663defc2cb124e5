#include "framework/ioc/service_provider_engine.h"

#include "base/errors.h"
#include "base/text.h"
#include "framework/ioc/borrowed_service.h"
#include "framework/ioc/call_site_resolver.h"

namespace Modules::Quorin::Ioc {

namespace {

ServiceType RequiredTypeOf(const IServiceDescriptor& descriptor) {
    const ServiceType type = descriptor.ImplementationType();
    if (!type) {
        throw Base::ArgumentNullError("ImplementationType");
    }
    return type;
}

template <class Interface>
std::shared_ptr<ServiceEntity> BuiltInEntity(std::shared_ptr<Interface> engine) {
    return std::make_shared<ServiceEntity>(
        ServiceDescriptor<Interface>(std::move(engine), {{typeid(Interface)}}));
}

}  // namespace

IServiceContainer& ServiceProviderEngineScope::ServiceContainer() {
    return *_engine;
}

ServicePointer ServiceProviderEngineScope::GetService(const ServiceType& type) {
    if (_isDisposed) {
        throw Base::ObjectDisposedError("IServiceProvider");
    }
    return _engine->GetService(type, *this);
}

void ServiceProviderEngineScope::Dispose() {
    const std::lock_guard lock(_lock);
    if (_isDisposed.exchange(true)) {
        return;
    }
    const auto disposables = std::exchange(_disposables, {});
    for (auto service = disposables.rbegin(); service != disposables.rend(); ++service) {
        if (!IsDestroyed(*service)) {
            (*service)->Dispose();
        }
    }
    _resolvedServices.clear();
}

ServicePointer ServiceProviderEngineScope::ResolveOnce(const ServiceType& cacheKey, const ICallSite& callSite,
                                                       const ICallSiteVisitor& resolver) {
    const std::lock_guard lock(_lock);
    if (const auto found = _resolvedServices.find(cacheKey); found != _resolvedServices.end()) {
        return found->second;
    }
    const ServicePointer service = callSite.Accept(resolver, *this);
    Capture(service);
    _resolvedServices[cacheKey] = service;
    return service;
}

void ServiceProviderEngineScope::Capture(const ServicePointer& service) {
    auto disposable = std::dynamic_pointer_cast<IDisposable>(service);
    if (disposable && disposable.get() != this) {
        const std::lock_guard lock(_lock);
        _disposables.push_back(std::move(disposable));
    }
}

ServiceProviderEngine::ServiceProviderEngine(const ServiceContainerOptions& options)
    : _options(options), _rootScope(Unowned()) {
    Insert(BuiltInEntity<IServiceProvider>(Unowned()));
    Insert(BuiltInEntity<IServiceContainer>(Unowned()));
    Insert(BuiltInEntity<IServiceScopeFactory>(Unowned()));
}

int ServiceProviderEngine::Count() const {
    const std::lock_guard lock(_lock);
    return static_cast<int>(_implementations.size());
}

void ServiceProviderEngine::AddService(const IServiceDescriptor& descriptor) {
    RequireLive();
    const ServiceType type = RequiredTypeOf(descriptor);
    const auto entity = std::make_shared<ServiceEntity>(descriptor);
    if (CHECKS_SERVICES) {
        entity->Validate();
    }
    const std::lock_guard lock(_lock);
    if (_implementations.contains(type)) {
        throw Base::InvalidOperationError(
            Base::Format("Unable to add a new service of type '{0}'. The service container already contains "
                         "a service with the same type.",
                         type.DisplayName()));
    }
    Insert(entity);
}

bool ServiceProviderEngine::RemoveService(const IServiceDescriptor& descriptor) {
    RequireLive();
    const std::lock_guard lock(_lock);
    const auto found = _implementations.find(RequiredTypeOf(descriptor));
    if (found == _implementations.end() || !found->second->EqualsTo(descriptor)) {
        return false;
    }
    const std::shared_ptr<ServiceEntity> entity = found->second;
    _implementations.erase(found);
    for (const ServiceBinding& binding : entity->Bindings()) {
        ServiceEntityCollection rest = CollectionOf(binding.Type).Remove(entity);
        if (rest.Empty()) {
            _bindings.erase(binding.Type);
        } else {
            _bindings[binding.Type] = std::move(rest);
        }
    }
    return true;
}

ServicePointer ServiceProviderEngine::GetService(const ServiceType& type) {
    return GetService(type, _rootScope);
}

std::shared_ptr<IServiceScope> ServiceProviderEngine::CreateScope() {
    RequireLive();
    return std::make_shared<ServiceProviderEngineScope>(shared_from_this());
}

void ServiceProviderEngine::Dispose() {
    _isDisposed = true;
    _rootScope.Dispose();
}

ServicePointer ServiceProviderEngine::GetService(const ServiceType& type, ServiceProviderEngineScope& scope) {
    RequireLive();
    if (const auto entity = CollectionOf(type).Last()) {
        if (ServicePointer service = Resolve(*entity, type, scope)) {
            return service;
        }
    }
    return type.IsList() ? ResolveAll(type.ElementType(), scope) : nullptr;
}

ServiceEntityCollection ServiceProviderEngine::CollectionOf(const ServiceType& abstraction) const {
    const std::lock_guard lock(_lock);
    const auto found = _bindings.find(abstraction);
    return found == _bindings.end() ? ServiceEntityCollection() : found->second;
}

std::shared_ptr<ServiceProviderEngine> ServiceProviderEngine::Unowned() {
    return {std::shared_ptr<void>(), this};
}

void ServiceProviderEngine::RequireLive() const {
    if (_isDisposed) {
        throw Base::ObjectDisposedError("IServiceContainer");
    }
}

void ServiceProviderEngine::Insert(const std::shared_ptr<ServiceEntity>& entity) {
    // All bindings are checked before the first is stored, so that a conflict changes nothing.
    std::vector<std::pair<ServiceType, ServiceEntityCollection>> changes;
    for (const ServiceBinding& binding : entity->Bindings()) {
        changes.emplace_back(binding.Type, CollectionOf(binding.Type).CheckAndAdd(entity, binding));
    }
    for (auto& [abstraction, collection] : changes) {
        _bindings[abstraction] = std::move(collection);
    }
    _implementations[entity->ImplementationType()] = entity;
}

ServicePointer ServiceProviderEngine::Resolve(ServiceEntity& entity, const ServiceType& type,
                                              ServiceProviderEngineScope& scope) {
    ServicePointer service = CallSiteFactory(*this).CallSiteOf(entity)->Accept(CallSiteResolver(), scope);
    if (IsDestroyed(service)) {
        return nullptr;
    }
    if (CHECKS_SERVICES && service) {
        CheckAssignable(entity.GetServiceAbstraction(type)->Type, *service);
    }
    return service;
}

ServicePointer ServiceProviderEngine::ResolveAll(const ServiceType& element,
                                                 ServiceProviderEngineScope& scope) {
    const ServiceEntityCollection collection = CollectionOf(element);
    if (collection.Empty()) {
        return nullptr;
    }
    const auto array = std::make_shared<ServiceArray>();
    for (int i = 0; i < collection.Count(); ++i) {
        array->items.push_back(Resolve(*collection.Item(i), element, scope));
    }
    return array;
}

}  // namespace Modules::Quorin::Ioc
