#pragma once

#include "framework/ioc/service_entity.h"

namespace Modules::Quorin::Ioc {

class ServiceProviderEngine;
class ServiceProviderEngineScope;
struct ActivatorCallSite;
struct ConstantCallSite;
struct ConstructorCallSite;
struct FactoryCallSite;
struct ScopedCallSite;
struct SingletonCallSite;
struct TransientCallSite;

enum class CallSiteKind { Transient, Scope, Singleton, Activator, Constructor, Constant, Factory };

class ICallSiteVisitor {
public:
    using Scope = ServiceProviderEngineScope;

    virtual ~ICallSiteVisitor() = default;

    virtual ServicePointer VisitTransientCallSite(const TransientCallSite& site, Scope& scope) const = 0;
    virtual ServicePointer VisitScopedCallSite(const ScopedCallSite& site, Scope& scope) const = 0;
    virtual ServicePointer VisitSingletonCallSite(const SingletonCallSite& site, Scope& scope) const = 0;
    virtual ServicePointer VisitActivatorCallSite(const ActivatorCallSite& site, Scope& scope) const = 0;
    virtual ServicePointer VisitConstructorCallSite(const ConstructorCallSite& site, Scope& scope) const = 0;
    virtual ServicePointer VisitConstantCallSite(const ConstantCallSite& site, Scope& scope) const = 0;
    virtual ServicePointer VisitFactoryCallSite(const FactoryCallSite& site, Scope& scope) const = 0;
};

/// A recipe for obtaining a service: how to make the object, wrapped in how long to keep it.
class ICallSite {
public:
    using Scope = ServiceProviderEngineScope;

    virtual ~ICallSite() = default;

    virtual CallSiteKind Kind() const = 0;
    virtual ServicePointer Accept(const ICallSiteVisitor& visitor, Scope& scope) const = 0;
};

using CallSitePointer = std::shared_ptr<const ICallSite>;

/// An object that was registered ready-made; no scope keeps or disposes it.
struct ConstantCallSite final : ICallSite {
    explicit ConstantCallSite(ServicePointer instance) : implementationInstance(std::move(instance)) {}

    CallSiteKind Kind() const override { return CallSiteKind::Constant; }
    ServicePointer Accept(const ICallSiteVisitor& visitor, Scope& scope) const override {
        return visitor.VisitConstantCallSite(*this, scope);
    }

    ServicePointer implementationInstance;
};

/// The factory is given the current scope as its provider.
struct FactoryCallSite final : ICallSite {
    explicit FactoryCallSite(ServiceFactory factory) : implementationFactory(std::move(factory)) {}

    CallSiteKind Kind() const override { return CallSiteKind::Factory; }
    ServicePointer Accept(const ICallSiteVisitor& visitor, Scope& scope) const override {
        return visitor.VisitFactoryCallSite(*this, scope);
    }

    ServiceFactory implementationFactory;
};

/// For a type whose only constructor takes nothing.
struct ActivatorCallSite final : ICallSite {
    explicit ActivatorCallSite(ConstructorInfo constructor) : constructorInfo(std::move(constructor)) {}

    CallSiteKind Kind() const override { return CallSiteKind::Activator; }
    ServicePointer Accept(const ICallSiteVisitor& visitor, Scope& scope) const override {
        return visitor.VisitActivatorCallSite(*this, scope);
    }

    ConstructorInfo constructorInfo;
};

/// The arguments are looked up anew for each object.
struct ConstructorCallSite final : ICallSite {
    explicit ConstructorCallSite(ConstructorInfo constructor) : constructorInfo(std::move(constructor)) {}

    CallSiteKind Kind() const override { return CallSiteKind::Constructor; }
    ServicePointer Accept(const ICallSiteVisitor& visitor, Scope& scope) const override {
        return visitor.VisitConstructorCallSite(*this, scope);
    }

    ConstructorInfo constructorInfo;
};

/// A new object each time.
struct TransientCallSite final : ICallSite {
    explicit TransientCallSite(CallSitePointer inner) : CallSite(std::move(inner)) {}

    CallSiteKind Kind() const override { return CallSiteKind::Transient; }
    ServicePointer Accept(const ICallSiteVisitor& visitor, Scope& scope) const override {
        return visitor.VisitTransientCallSite(*this, scope);
    }

    CallSitePointer CallSite;
};

/// One object for the current scope.
struct ScopedCallSite : ICallSite {
    ScopedCallSite(CallSitePointer inner, ServiceType cacheKey)
        : CallSite(std::move(inner)), CacheKey(cacheKey) {}

    CallSiteKind Kind() const override { return CallSiteKind::Scope; }
    ServicePointer Accept(const ICallSiteVisitor& visitor, Scope& scope) const override {
        return visitor.VisitScopedCallSite(*this, scope);
    }

    CallSitePointer CallSite;
    ServiceType CacheKey;
};

/// One object for the root scope, wherever the lookup began.
struct SingletonCallSite final : ScopedCallSite {
    using ScopedCallSite::ScopedCallSite;

    CallSiteKind Kind() const override { return CallSiteKind::Singleton; }
    ServicePointer Accept(const ICallSiteVisitor& visitor, Scope& scope) const override {
        return visitor.VisitSingletonCallSite(*this, scope);
    }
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
    CallSitePointer CallSiteOf(ServiceEntity& entity);

private:
    CallSitePointer CreateCallSite(const ServiceEntity& entity);
    CallSitePointer CreateConstructorCallSite(const ServiceType& type);
    const ConstructorInfo& ChooseConstructor(const ServiceType& type,
                                             const std::vector<ConstructorInfo>& constructors);
    bool IsUsable(const ConstructorInfo& constructor);
    bool PrepareParameter(const ServiceType& type);

    ServiceProviderEngine& _engine;
    CallSiteChain _chain;
};

}  // namespace Modules::Quorin::Ioc
