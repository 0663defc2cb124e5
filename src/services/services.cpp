/*
 * Holds the run's service container and a cached lookup for each common contract. Each accessor
 * goes through Cached, which returns the service it kept while that is alive and otherwise asks
 * the container again.
 */
#include "services/services.h"

#include <mutex>

#include "services/contracts/ab_testing.h"
#include "services/contracts/advertising.h"
#include "services/contracts/analytics.h"
#include "services/contracts/device.h"
#include "services/contracts/privacy.h"
#include "services/contracts/sound.h"
#include "services/service_registration.h"

namespace Modules::General::Services {

namespace {

// A null result is stored but never served from the cache, so the next call asks the container
// again. A service registered later for the same contract goes unnoticed while the kept one lives;
// GetService asks afresh.
template <class T>
std::shared_ptr<T> Cached() {
    struct Cache {
        std::mutex mutex;
        std::shared_ptr<T> service;
    };
    // One for each T, so lookups of different contracts do not share a lock.
    static Base::Static<Cache> cache;

    if (const std::lock_guard lock(cache->mutex);
        cache->service && !Quorin::Ioc::IsDestroyed(cache->service)) {
        return cache->service;
    }
    // Not under the lock: the container may construct the service, which may ask for others.
    const std::shared_ptr<T> found = GetService<T>();
    // Two threads may both miss and look up at once; the last to get here decides what is kept.
    // The return value is copied before the lock is released.
    const std::lock_guard lock(cache->mutex);
    return cache->service = found;
}

}  // namespace

// The container is made on the first call, and callers only borrow it.
Quorin::Ioc::IServiceContainer& Container() {
    static Base::Static<Quorin::Ioc::ServiceContainer> container;
    return *container;
}

std::shared_ptr<Abstraction::IAdvertisingManager> AdvertisingManager() {
    return Cached<Abstraction::IAdvertisingManager>();
}

std::shared_ptr<Abstraction::ISoundManager> SoundManager() {
    return Cached<Abstraction::ISoundManager>();
}

std::shared_ptr<Abstraction::IAbTestService> AbTestService() {
    return Cached<Abstraction::IAbTestService>();
}

std::shared_ptr<Abstraction::IAdvertisingManagerSettings> AdvertisingManagerSettings() {
    return Cached<Abstraction::IAdvertisingManagerSettings>();
}

std::shared_ptr<IStatisticsManager> StatisticsManager() {
    return Cached<IStatisticsManager>();
}

std::shared_ptr<Abstraction::IAtTrackingManager> AtTrackingManager() {
    return Cached<Abstraction::IAtTrackingManager>();
}

std::shared_ptr<Abstraction::IAnalyticsManager> AnalyticsManager() {
    return Cached<Abstraction::IAnalyticsManager>();
}

std::shared_ptr<Abstraction::IAnalyticsProcessor> AnalyticsProcessor() {
    return Cached<Abstraction::IAnalyticsProcessor>();
}

std::shared_ptr<Abstraction::IAnalyticsManagerSettings> AnalyticsManagerSettings() {
    return Cached<Abstraction::IAnalyticsManagerSettings>();
}

std::shared_ptr<Abstraction::INotificationManager> NotificationManager() {
    return Cached<Abstraction::INotificationManager>();
}

std::shared_ptr<Abstraction::IPrivacyManager> PrivacyManager() {
    return Cached<Abstraction::IPrivacyManager>();
}

std::shared_ptr<Abstraction::ISystemPopupService> SystemPopupService() {
    return Cached<Abstraction::ISystemPopupService>();
}

std::shared_ptr<Abstraction::IEventsSamplingService> EventsSamplingService() {
    return Cached<Abstraction::IEventsSamplingService>();
}

}  // namespace Modules::General::Services
