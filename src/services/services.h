#pragma once

#include <memory>

namespace Modules::Quorin::Ioc {
class IServiceContainer;
}

namespace Modules::General {

class IStatisticsManager;

namespace Abstraction {
class IAbTestService;
class IAdvertisingManager;
class IAdvertisingManagerSettings;
class IAnalyticsManager;
class IAnalyticsManagerSettings;
class IAnalyticsProcessor;
class IAtTrackingManager;
class IEventsSamplingService;
class INotificationManager;
class IPrivacyManager;
class ISoundManager;
class ISystemPopupService;
}  // namespace Abstraction

/// Where the modules find each other. The contracts are in services/contracts/; registration and lookup by
/// type are in services/service_registration.h.
namespace Services {

/// The one container of the run.
Quorin::Ioc::IServiceContainer& Container();

// Each of these is null while nothing is registered, and then keeps the first service that it finds.

std::shared_ptr<Abstraction::IAdvertisingManager> AdvertisingManager();
std::shared_ptr<Abstraction::ISoundManager> SoundManager();
std::shared_ptr<Abstraction::IAbTestService> AbTestService();
std::shared_ptr<Abstraction::IAdvertisingManagerSettings> AdvertisingManagerSettings();
std::shared_ptr<IStatisticsManager> StatisticsManager();
std::shared_ptr<Abstraction::IAtTrackingManager> AtTrackingManager();
std::shared_ptr<Abstraction::IAnalyticsManager> AnalyticsManager();
std::shared_ptr<Abstraction::IAnalyticsProcessor> AnalyticsProcessor();
std::shared_ptr<Abstraction::IAnalyticsManagerSettings> AnalyticsManagerSettings();
std::shared_ptr<Abstraction::INotificationManager> NotificationManager();
std::shared_ptr<Abstraction::IPrivacyManager> PrivacyManager();
std::shared_ptr<Abstraction::ISystemPopupService> SystemPopupService();
std::shared_ptr<Abstraction::IEventsSamplingService> EventsSamplingService();

}  // namespace Services

}  // namespace Modules::General
