#pragma once

#include "framework/ioc/service_entity.h"

namespace Modules::Quorin::Ioc {

class ServiceProviderEngine;
class ServiceProviderEngineScope;

enum class CallSiteKind { Transient, Scope, Singleton, Activator, Constructor, Constant, Factory };

/// A recipe for obtaining a service: how to make the object, wrapped in how long to keep it.
class ICallSite {
public:
    virtual ~ICallSite() = default;

    virtual CallSiteKind Kind() const = 0;
    virtual ServicePointer Resolve(ServiceProviderEngineScope& scope) const = 0;
};

/// The implementation types whose constructors are being chosen, outermost first.
class CallSiteChain {
public:
    /// Throws, naming the whole path, when the type is in the chain already.
    void Add(const ServiceType& type);
    void Remove(const ServiceType& type);

private:
    std::vector<ServiceType> _services;
};

/// Builds the call sites that one lookup needs.
class CallSiteFactory {
public:
    explicit CallSiteFactory(ServiceProviderEngine& engine) : _engine(engine) {}

    /// Built once and kept in the entity. A failure keeps nothing.
    std::shared_ptr<const ICallSite> CallSiteOf(ServiceEntity& entity);

private:
    std::shared_ptr<const ICallSite> CreateCallSite(const ServiceEntity& entity);
    std::shared_ptr<const ICallSite> CreateConstructorCallSite(const ServiceType& type);
    const ConstructorInfo& ChooseConstructor(const ServiceType& type,
                                             const std::vector<ConstructorInfo>& constructors);
    bool IsUsable(const ConstructorInfo& constructor);
    bool PrepareParameter(const ServiceType& type);

    ServiceProviderEngine& _engine;
    CallSiteChain _chain;
};

}  // namespace Modules::Quorin::Ioc
