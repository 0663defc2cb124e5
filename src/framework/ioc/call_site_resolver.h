#pragma once

#include "framework/ioc/call_sites.h"

namespace Modules::Quorin::Ioc {

/// Runs call sites. What a factory or a constructor throws reaches the caller, and nothing is kept then.
class CallSiteResolver final : public ICallSiteVisitor {
public:
    ServicePointer VisitTransientCallSite(const TransientCallSite& site, Scope& scope) const override;
    ServicePointer VisitScopedCallSite(const ScopedCallSite& site, Scope& scope) const override;
    ServicePointer VisitSingletonCallSite(const SingletonCallSite& site, Scope& scope) const override;
    ServicePointer VisitActivatorCallSite(const ActivatorCallSite& site, Scope& scope) const override;
    ServicePointer VisitConstructorCallSite(const ConstructorCallSite& site, Scope& scope) const override;
    ServicePointer VisitConstantCallSite(const ConstantCallSite& site, Scope& scope) const override;
    ServicePointer VisitFactoryCallSite(const FactoryCallSite& site, Scope& scope) const override;
};

}  // namespace Modules::Quorin::Ioc
