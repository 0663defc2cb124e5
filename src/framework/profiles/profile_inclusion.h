/*
 * Lets a host builder take a step on condition of the application profile. The id and name
 * variants wrap their comparison in a predicate and hand it to IncludeWithAppProfile, which passes
 * it on to the builder's Include.
 */
#pragma once

#include "framework/foundation/host_builder.h"
#include "framework/profiles/app_profile.h"

/// Steps of the host builder that are taken only under a certain application profile.
namespace Quorin {

// The predicate is captured by value, so it outlives this call's arguments. It gets a profile
// fetched anew at each evaluation and held just for that call, so it must not keep the reference.
inline IQuorinHostBuilder& IncludeWithAppProfile(IQuorinHostBuilder& builder,
                                                 const Base::Callback<bool(::AppProfile&)>& predicate,
                                                 const IQuorinHostBuilder::Step& action) {
    return builder.Include([predicate](IQuorinHostBuilder&) { return predicate(*::AppProfile::Instance()); },
                           action);
}

// The profile is passed as non-const because Identifier() may write to it.
inline IQuorinHostBuilder& IncludeWithAppProfileId(IQuorinHostBuilder& builder,
                                                   const std::string& appProfileId,
                                                   const IQuorinHostBuilder::Step& action) {
    return IncludeWithAppProfile(
        builder, [appProfileId](::AppProfile& profile) { return profile.Identifier() == appProfileId; },
        action);
}

inline IQuorinHostBuilder& IncludeWithAppProfileName(IQuorinHostBuilder& builder,
                                                     const std::string& appProfileName,
                                                     const IQuorinHostBuilder::Step& action) {
    return IncludeWithAppProfile(
        builder, [appProfileName](::AppProfile& profile) { return profile.Name() == appProfileName; },
        action);
}

}  // namespace Quorin
