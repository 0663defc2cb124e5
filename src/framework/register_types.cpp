/*
 * Registers the framework's types by name, after those of the engine layer, whose Asset class the
 * profiles derive from.
 */
#include "framework/register_types.h"

#include "base/type_builder.h"
#include "engine/register_types.h"
#include "framework/foundation/quorin_foundation.h"
#include "framework/profiles/app_profile.h"

namespace Libraries::Framework {

void RegisterTypes() {
    Engine::RegisterTypes();
    Base::RegisterType<Quorin::BehaviourWrapper>("Quorin.BehaviourWrapper");
    Base::RegisterType<Quorin::QuorinFoundation_Dummy>("Quorin.QuorinFoundation_Dummy");
    // GooglePlayAppProfile declares no Describe and inherits the one written for a builder of
    // AndroidAppProfile, the second argument here. WindowsStandaloneAppProfile stands in the same
    // relation to WindowsAppProfile, while the Steam and iOS profiles declare their own.
    Base::RegisterType<GooglePlayAppProfile, AndroidAppProfile>("GooglePlayAppProfile");
    Base::RegisterType<IosAppProfile>("IosAppProfile");
    Base::RegisterType<WindowsStandaloneAppProfile, WindowsAppProfile>("WindowsStandaloneAppProfile");
    Base::RegisterType<WindowsSteamAppProfile>("WindowsSteamAppProfile");
}

}  // namespace Libraries::Framework
