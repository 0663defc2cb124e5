/*
 * Gives the type registry the names by which authored data finds this library's settings,
 * components and enums, and hands its services to the initialization queue. A single public call
 * does it all: it runs the registrations of the two layers below and then its own groups. The
 * strings tie data to code, so a C++ type can be renamed freely, but changing its string cuts off
 * the data that uses it.
 */
#include "device_services/register_types.h"

#include "device_services/analytics/analytics_manager.h"
#include "device_services/analytics/analytics_processor.h"
#include "device_services/analytics/common_events.h"
#include "device_services/facades/vibration.h"
#include "device_services/facades/video_recorder.h"
#include "device_services/geo/geo_service.h"
#include "device_services/notifications/notification_manager.h"
#include "device_services/notifications/obsolete_notifications.h"
#include "device_services/rate_us/rate_us.h"
#include "partner_sdk/register_types.h"
#include "presentation/register_types.h"
#include "services/startup/queued_service.h"

namespace {

using namespace Modules;

// Each line pairs a service with the contract it is registered under, so the class has to
// implement that interface.
void RegisterQueuedServices() {
    using General::InitializationQueue::RegisterQueuedService;
    namespace Contracts = General::Abstraction;
    RegisterQueuedService<Analytics::AnalyticsManager, Contracts::IAnalyticsManager>(-999);
    RegisterQueuedService<Utilities::GeoService, Contracts::IGeoService>(-5);
    RegisterQueuedService<Analytics::AnalyticsProcessor, Contracts::IAnalyticsProcessor>(1);
    // The queue's manager is a separate object from the one that `NotificationManager::Instance()`
    // makes. Identifiers and dates are kept per object, so a notification registered through one
    // is unknown to the other.
    RegisterQueuedService<Notification::NotificationManager, Contracts::INotificationManager>(6);
}

// A settings class left out of this list cannot be named in an asset: `FindAuthoredType` throws a
// `FormatError` for a name that is not registered.
void RegisterSettings() {
    Base::RegisterType<Utilities::GeoSettings>("Modules.Utilities.GeoSettings");
    Base::RegisterType<Notification::EngineNotificationSettings>(
        "Modules.Notification.EngineNotificationSettings");
    Base::RegisterType<Notification::Obsolete::ZmNotificationSettings>(
        "Modules.Notification.Obsolete.ZmNotificationSettings");
    // `RateUs` is a top-level namespace, so this name does not begin with "Modules." as the ones
    // above do.
    Base::RegisterType<RateUs::RateUsSettings>("RateUs.RateUsSettings");
    Base::RegisterType<ZmVibrationSettings>("ZmVibrationSettings");
}

void RegisterComponents() {
    Base::RegisterType<Notification::DemoNotificationController>(
        "Modules.Notification.DemoNotificationController");
    // `StarButton` and `StateButton` have a `Describe` too, but are not listed: they are read as
    // fields of the popup, whose description already gives their types, and are not looked up by
    // name.
    Base::RegisterType<RateUs::RateUsPopup>("RateUs.RateUsPopup");
    Base::RegisterType<RateUs::RateUsService>("RateUs.RateUsService");
    // This class sits outside any namespace, hence the bare name.
    Base::RegisterType<AnimationTrigger>("AnimationTrigger");
    // The leading `::` starts the lookup at the global namespace, so nothing that `using namespace
    // Modules` brings in can be taken for this `Quorin`.
    Base::RegisterType<::Quorin::Media::VideoRecorder>("Quorin.Media.VideoRecorder");
}

// The enumerators are listed by hand, each with its text. A new enumerator needs an entry here as
// well, or the registry will not know its name; renaming one in C++ leaves the text in the data
// valid as long as the string here stays.
void RegisterEnums() {
    using Analytics::CommonEvents::LevelResult;
    using Analytics::CommonEvents::UnlockType;
    using Utilities::Status;
    Base::RegisterEnum<LevelResult>("Modules.Analytics.CommonEvents.LevelResult",
                                    {{"Complete", LevelResult::Complete},
                                     {"Fail", LevelResult::Fail},
                                     {"Exit", LevelResult::Exit},
                                     {"Reload", LevelResult::Reload},
                                     {"Skip", LevelResult::Skip}});
    Base::RegisterEnum<UnlockType>("Modules.Analytics.CommonEvents.UnlockType",
                                   {{"Free", UnlockType::Free},
                                    {"Ads", UnlockType::Ads},
                                    {"Progress", UnlockType::Progress},
                                    {"Roulette", UnlockType::Roulette},
                                    {"DailyGift", UnlockType::DailyGift},
                                    {"Other", UnlockType::Other}});
    Base::RegisterEnum<Status>(
        "Modules.Utilities.Status",
        {{"NOT_FOUND", Status::NOT_FOUND}, {"SUCCESS", Status::SUCCESS}, {"FAILED", Status::FAILED}});
    Base::RegisterEnum<VibrationType>("VibrationType",
                                      {{"None", VibrationType::None},
                                       {"Standard", VibrationType::Standard},
                                       {"Alert", VibrationType::Alert},
                                       {"Peek", VibrationType::Peek},
                                       {"Pop", VibrationType::Pop},
                                       {"Cancel", VibrationType::Cancel},
                                       {"TryAgain", VibrationType::TryAgain},
                                       {"Failed", VibrationType::Failed},
                                       {"NotificationSuccess", VibrationType::NotificationSuccess},
                                       {"NotificationWarning", VibrationType::NotificationWarning},
                                       {"NotificationError", VibrationType::NotificationError},
                                       {"ImpactLight", VibrationType::ImpactLight},
                                       {"ImpactMedium", VibrationType::ImpactMedium},
                                       {"ImpactHeavy", VibrationType::ImpactHeavy},
                                       {"Selection", VibrationType::Selection}});
}

}  // namespace

void Libraries::DeviceServices::RegisterTypes() {
    // The layers below go first, so their types are already known when this library adds its own.
    // Callers need no separate call for them.
    Libraries::Presentation::RegisterTypes();
    Libraries::PartnerSdk::RegisterTypes();
    RegisterQueuedServices();
    RegisterSettings();
    RegisterComponents();
    RegisterEnums();
}
