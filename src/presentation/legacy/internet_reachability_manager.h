/*
 * Joins a timer, the last known state and a static event, so listeners can subscribe without
 * holding the instance.
 */
#pragma once

#include "base/event.h"
#include "engine/core/application.h"
#include "services/singleton_behaviour.h"

namespace Modules::Legacy::InternetReachability {

/// Polls the network's state, and announces the first value and every change.
class ZmInternetReachabilityManager : public SingletonBehaviour<ZmInternetReachabilityManager> {
public:
    static inline Base::StaticEvent<Engine::NetworkReachability> OnInternetReachabilityChanged;

    static void Describe(Base::TypeBuilder<ZmInternetReachabilityManager>& type);

    // A value set from outside lasts until the next check, which replaces it with the one the
    // engine reports.
    void SetInternetReachability(Engine::NetworkReachability reachability);

    // At 0 or less, the check runs every frame.
    float secondsForCheckReachability = 3;

protected:
    void HandleCreate() override;

private:
    void HandleFrame() override;

    // Replaced by the real state on creation.
    Engine::NetworkReachability _internetReachability = Engine::NetworkReachability::NotReachable;
    float _currentReachablilityCheckDuration = 0;
};

}  // namespace Modules::Legacy::InternetReachability
