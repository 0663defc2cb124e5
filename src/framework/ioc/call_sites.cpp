#include "framework/ioc/call_sites.h"

#include <algorithm>

#include "base/errors.h"
#include "base/text.h"
#include "framework/ioc/service_provider_engine.h"

namespace Modules::Quorin::Ioc {

namespace {

CallSitePointer WithLifetime(CallSitePointer inner, ServiceLifetime lifetime, const ServiceType& cacheKey) {
    switch (lifetime) {
        case ServiceLifetime::Singleton:
            return std::make_shared<SingletonCallSite>(std::move(inner), cacheKey);
        case ServiceLifetime::Scoped:
            return std::make_shared<ScopedCallSite>(std::move(inner), cacheKey);
        case ServiceLifetime::Transient:
            return std::make_shared<TransientCallSite>(std::move(inner));
    }
    throw Base::ArgumentOutOfRangeError("descriptorLifetime");
}

std::string SignatureOf(const ServiceType& type, const ConstructorInfo& constructor) {
    std::vector<std::string> names;
    for (const ServiceType& parameter : constructor.parameters) {
        names.push_back(parameter.DisplayName());
    }
    return type.DisplayName() + "(" + Base::Join(names, ", ") + ")";
}

bool TakesAllParametersOf(const ConstructorInfo& longer, const ConstructorInfo& shorter) {
    return std::ranges::all_of(shorter.parameters, [&](const ServiceType& parameter) {
        return std::ranges::count(longer.parameters, parameter) > 0;
    });
}

}  // namespace

void CallSiteChain::Add(const ServiceType& type) {
    if (std::ranges::count(_services, type) > 0) {
        std::string message = Base::Format(
            "A circular dependency was detected for the service of type '{0}'.\n", type.DisplayName());
        for (const ServiceType& service : _services) {
            message += service.DisplayName() + " ->\n";
        }
        throw Base::InvalidOperationError(message + type.DisplayName());
    }
    _services.push_back(type);
}

void CallSiteChain::Remove(const ServiceType& type) {
    std::erase(_services, type);
}

CallSitePointer CallSiteFactory::CallSiteOf(ServiceEntity& entity) {
    const std::lock_guard lock(entity.callSiteLock);
    if (!entity.CallSite) {
        entity.CallSite = CreateCallSite(entity);
    }
    return entity.CallSite;
}

CallSitePointer CallSiteFactory::CreateCallSite(const ServiceEntity& entity) {
    const ServiceType type = entity.ImplementationType();
    if (ServicePointer instance = entity.ImplementationInstance()) {
        return std::make_shared<ConstantCallSite>(std::move(instance));
    }
    if (ServiceFactory factory = entity.ImplementationFactory()) {
        return WithLifetime(std::make_shared<FactoryCallSite>(std::move(factory)), entity.Lifetime(), type);
    }
    if (!type) {
        throw Base::InvalidOperationError("Invalid service descriptor.");
    }
    return WithLifetime(CreateConstructorCallSite(type), entity.Lifetime(), type);
}

CallSitePointer CallSiteFactory::CreateConstructorCallSite(const ServiceType& type) {
    std::vector<ConstructorInfo> constructors = type.Constructors();
    if (constructors.empty()) {
        throw Base::InvalidOperationError(
            Base::Format("A suitable constructor for type '{0}' could not be located. Ensure the type is "
                         "concrete and services are registered for all parameters of a public constructor.",
                         type.DisplayName()));
    }
    if (constructors.size() == 1 && constructors.front().parameters.empty()) {
        return std::make_shared<ActivatorCallSite>(constructors.front());
    }
    std::ranges::stable_sort(constructors, std::greater(), [](const ConstructorInfo& constructor) {
        return constructor.parameters.size();
    });
    _chain.Add(type);
    const ConstructorInfo& chosen = ChooseConstructor(type, constructors);
    _chain.Remove(type);
    return std::make_shared<ConstructorCallSite>(chosen);
}

const ConstructorInfo& CallSiteFactory::ChooseConstructor(const ServiceType& type,
                                                          const std::vector<ConstructorInfo>& constructors) {
    const ConstructorInfo* chosen = nullptr;
    for (const ConstructorInfo& constructor : constructors) {
        if (!IsUsable(constructor)) {
            continue;
        }
        if (!chosen) {
            chosen = &constructor;
        } else if (!TakesAllParametersOf(*chosen, constructor)) {
            throw Base::InvalidOperationError(Base::Format(
                "Unable to activate type '{0}'. The following constructors are ambiguous:\n{1}\n{2}",
                type.DisplayName(), SignatureOf(type, *chosen), SignatureOf(type, constructor)));
        }
    }
    if (!chosen) {
        throw Base::InvalidOperationError(
            Base::Format("No constructor for type '{0}' can be instantiated using services from the service "
                         "container and default values.",
                         type.DisplayName()));
    }
    return *chosen;
}

bool CallSiteFactory::IsUsable(const ConstructorInfo& constructor) {
    // Every parameter is prepared, even after a missing one, so that no cycle goes unnoticed.
    bool areAllBound = true;
    for (const ServiceType& parameter : constructor.parameters) {
        areAllBound &= PrepareParameter(parameter);
    }
    return areAllBound || _engine.Options().AllowToInjectDefaults;
}

bool CallSiteFactory::PrepareParameter(const ServiceType& type) {
    if (const auto entity = _engine.CollectionOf(type).Last()) {
        CallSiteOf(*entity);
        return true;
    }
    if (!type.IsList()) {
        return false;
    }
    const ServiceEntityCollection elements = _engine.CollectionOf(type.ElementType());
    for (int i = 0; i < elements.Count(); ++i) {
        CallSiteOf(*elements.Item(i));
    }
    return !elements.Empty();
}

}  // namespace Modules::Quorin::Ioc
