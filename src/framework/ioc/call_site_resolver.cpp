#include "framework/ioc/call_site_resolver.h"

#include "framework/ioc/service_provider_engine.h"

namespace Modules::Quorin::Ioc {

ServicePointer CallSiteResolver::VisitTransientCallSite(const TransientCallSite& site, Scope& scope) const {
    ServicePointer service = site.CallSite->Accept(*this, scope);
    if (scope.Engine().Options().CaptureDisposableTransientServices) {
        scope.Capture(service);
    }
    return service;
}

ServicePointer CallSiteResolver::VisitScopedCallSite(const ScopedCallSite& site, Scope& scope) const {
    return scope.ResolveOnce(site.CacheKey, *site.CallSite, *this);
}

ServicePointer CallSiteResolver::VisitSingletonCallSite(const SingletonCallSite& site, Scope& scope) const {
    return VisitScopedCallSite(site, scope.Engine().RootScope());
}

ServicePointer CallSiteResolver::VisitActivatorCallSite(const ActivatorCallSite& site, Scope&) const {
    return site.constructorInfo.invoke({});
}

ServicePointer CallSiteResolver::VisitConstructorCallSite(const ConstructorCallSite& site,
                                                          Scope& scope) const {
    std::vector<ServicePointer> arguments;
    for (const ServiceType& parameter : site.constructorInfo.parameters) {
        arguments.push_back(scope.Engine().GetService(parameter, scope));
    }
    return site.constructorInfo.invoke(arguments);
}

ServicePointer CallSiteResolver::VisitConstantCallSite(const ConstantCallSite& site, Scope&) const {
    return site.implementationInstance;
}

ServicePointer CallSiteResolver::VisitFactoryCallSite(const FactoryCallSite& site, Scope& scope) const {
    return site.implementationFactory(scope);
}

}  // namespace Modules::Quorin::Ioc
