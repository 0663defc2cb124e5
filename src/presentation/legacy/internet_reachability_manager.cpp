/*
 * Compares the reachability read at each interval with the last one known and raises the static
 * event when they differ.
 */
#include "presentation/legacy/internet_reachability_manager.h"

#include "base/type_builder.h"
#include "engine/core/time.h"

namespace Modules::Legacy::InternetReachability {

void ZmInternetReachabilityManager::Describe(Base::TypeBuilder<ZmInternetReachabilityManager>& type) {
    type.Field("secondsForCheckReachability", &ZmInternetReachabilityManager::secondsForCheckReachability);
}

void ZmInternetReachabilityManager::SetInternetReachability(Engine::NetworkReachability reachability) {
    if (reachability != _internetReachability) {
        // Stored before the event, so a handler that sets the same value again does not raise it
        // twice.
        _internetReachability = reachability;
        OnInternetReachabilityChanged->Raise(reachability);
    }
}

void ZmInternetReachabilityManager::HandleCreate() {
    SingletonBehaviour::HandleCreate();
    _internetReachability = Engine::Application::Reachability();
    // Raised directly, because the setter would stay silent if the first value equalled the
    // field's default.
    OnInternetReachabilityChanged->Raise(_internetReachability);
}

void ZmInternetReachabilityManager::HandleFrame() {
    // Unscaled time keeps the checks going while the game's time scale is 0.
    _currentReachablilityCheckDuration += Engine::Time::UnscaledDeltaTime();
    if (_currentReachablilityCheckDuration >= secondsForCheckReachability) {
        _currentReachablilityCheckDuration = 0;
        SetInternetReachability(Engine::Application::Reachability());
    }
}

}  // namespace Modules::Legacy::InternetReachability
