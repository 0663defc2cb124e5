/*
 * Passes a lock or unlock of interstitials, with the caller's reason, to the current advertising
 * manager; a lock requested while there is none is not made up for later.
 */
#include "game/screens/interstitial_lock.h"

#include "services/contracts/advertising.h"
#include "services/services.h"

namespace Kelvary {

using Modules::General::Abstraction::AdModule;

void LockInterstitials(const std::string& reason) {
    if (const auto advertising = Modules::General::Services::AdvertisingManager()) {
        advertising->LockAd(AdModule::Interstitial, reason);
    }
}

void UnlockInterstitials(const std::string& reason) {
    if (const auto advertising = Modules::General::Services::AdvertisingManager()) {
        advertising->UnlockAd(AdModule::Interstitial, reason);
    }
}

}  // namespace Kelvary
