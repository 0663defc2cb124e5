#pragma once

#include "services/custom_prefs.h"
#include "services/singleton_behaviour.h"

/// Remembers whether the story of the first launch is still to be told.
class SubscriptionManager : public SingletonBehaviour<SubscriptionManager> {
public:
    static constexpr const char* FIRST_LAUNCH_KEY = "is_first_launch_subscription";

    bool IsFirstLaunchSubscriptionFoolishActive() const {
        return CustomPrefs::GetBool(FIRST_LAUNCH_KEY, true);
    }

    void SetIsFirstLaunchSubscriptionFoolishActive(bool isActive) {
        CustomPrefs::SetBool(FIRST_LAUNCH_KEY, isActive);
    }
};
