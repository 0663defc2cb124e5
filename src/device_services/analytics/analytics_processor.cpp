/*
 * Starts the analytics back ends, keeps a list of those that are available, and passes events on
 * to them. A start runs from the settings through the request for the device id to the base class,
 * whose `OnInitialized` then leads to one of the two callbacks stored at the beginning. Meanwhile
 * the collection-change handler maintains the list under a lock, and the senders work on copies of
 * it. Both ways of sending ask the sampling service first.
 */
#include "device_services/analytics/analytics_processor.h"

#include "base/type.h"
#include "device_services/analytics/common_events.h"
#include "engine/core/log.h"
#include "framework/ioc/service_container.h"
#include "services/custom_debug.h"
#include "services/device/device_info.h"
#include "services/services.h"

namespace Modules::Analytics {

namespace {

using General::InitializationStatus;
using General::Abstraction::AnalyticsServices;
using General::Abstraction::IAnalyticsService;
using General::ServicesInitialization::AvailableServicesChange;

void Trace(const std::string& step) {
    Engine::Log::Info(">>>>> VN AnalyticsProcessor " + step);
}

// The blocked list counts only while blocking is enabled; without a sampling service every event
// passes. Names must match exactly: with "level_start" on the list, "level_start_2" is still sent.
bool IsEventSendingAvailable(const std::string& eventName) {
    const auto sampling = General::Services::EventsSamplingService();
    return !sampling || !sampling->IsBlockingEventsEnabled() ||
           std::ranges::count(sampling->BlockedEventsList(), eventName) == 0;
}

// Gives the class of the object itself, not the interface it is held by. A lookup with the type of
// a base class therefore finds nothing.
std::type_index ClassOf(const IAnalyticsService& service) {
    return typeid(service);
}

}  // namespace

void AnalyticsProcessor::InitilizeService(Quorin::Ioc::IServiceContainer& container,
                                          Base::Action onCompleteCallback, ErrorCallback onErrorCallback) {
    Trace("InitilizeService InitilizeService onCompleteCallback");
    const auto settings = Quorin::Ioc::GetService<General::Abstraction::IAnalyticsManagerSettings>(container);
    if (!settings) {
        Trace("onErrorCallback");
        // Uses the parameter, as the callbacks are not stored yet at this point.
        onErrorCallback(*this, InitializationStatus::Failed);
        return;
    }
    _onComplete = std::move(onCompleteCallback);
    _onError = std::move(onErrorCallback);
    // The callbacks and the subscription must be in place before `Initialize`, or a start that
    // ends within that call would find nobody to tell.
    OnInitialized.Add(this, &AnalyticsProcessor::OnManagerInitialized);
    Initialize(settings->Services());
}

void AnalyticsProcessor::OnManagerInitialized(InitializationStatus status) {
    Trace("OnManagerInitialized --InitializationStatus:" + ToString(status));
    // Unsubscribes before calling out, so one start reports once, and a callback that starts the
    // service again does not have its new subscription removed.
    OnInitialized.Remove(this, &AnalyticsProcessor::OnManagerInitialized);
    // A warning goes to the error callback too, with the status passed along to tell it from a
    // failure. Any other status counts as complete.
    if (status == InitializationStatus::Warning || status == InitializationStatus::Failed) {
        _onError(*this, status);
    } else {
        _onComplete();
    }
}

void AnalyticsProcessor::Initialize(const AnalyticsServices& analyticsServices) {
    // The list is captured by value, since the answer may come after the caller's reference has
    // gone. Every back end gets its device id before the base class starts any of them.
    DeviceInfo::RequestDeviceId({this, [this, analyticsServices](const std::string& deviceId) {
                                     for (const auto& service : analyticsServices) {
                                         service->SetDeviceId(deviceId);
                                     }
                                     Trace("base.Initialize ");
                                     ServicesInitializer::Initialize(analyticsServices);
                                 }});
}

void AnalyticsProcessor::SendEvent(const std::string& eventName, const EventParameters& parameters) {
    if (!IsEventSendingAvailable(eventName)) {
        return;
    }
    for (const auto& service : AvailableBackEnds()) {
        service->SendEvent(eventName, parameters);
    }
}

void AnalyticsProcessor::SendEvent(std::type_index type, const std::string& eventName,
                                   const EventParameters& parameters) {
    if (!IsEventSendingAvailable(eventName)) {
        return;
    }
    if (const auto service = BackEndOf(type)) {
        service->SendEvent(eventName, parameters);
    } else {
        // The event is dropped here, not kept for a later attempt.
        CustomDebug::LogErrorFormat("Can't send event to service with type {0}. Service is not available",
                                    Base::Type::Of(type).FullName());
    }
}

std::shared_ptr<IAnalyticsService> AnalyticsProcessor::FindService(std::type_index type) {
    const auto service = BackEndOf(type);
    if (!service) {
        CustomDebug::LogErrorFormat("Service with type {0} is empty", Base::Type::Of(type).FullName());
    }
    return service;
}

// Sets up the common tracker whatever status it is given.
void AnalyticsProcessor::AfterInitializationCallback(InitializationStatus) {
    CommonGameAnalyticsTracker::Initialize();
}

void AnalyticsProcessor::AvailableServices_OnCollectionChanged(const AvailableServicesChange& change) {
    const auto service = std::dynamic_pointer_cast<IAnalyticsService>(change.service);
    if (!service) {
        return;
    }
    const std::lock_guard lock(_availableLock);
    // Removing first serves both kinds of change. A second Add of the same class replaces the
    // earlier object instead of doubling it, so each event reaches a class once; any other kind of
    // change just removes.
    std::erase_if(_availableAnalyticsServices,
                  [&](const auto& known) { return ClassOf(*known) == ClassOf(*service); });
    if (change.kind == AvailableServicesChange::Kind::Add) {
        _availableAnalyticsServices.push_back(service);
    }
}

// Copies under the lock and lets go of it before any back end is called. A back end that reports a
// change from inside its `SendEvent` would otherwise lock the same non-recursive mutex twice. The
// shared pointers in the copy also keep a back end alive if it is removed during a send.
AnalyticsServices AnalyticsProcessor::AvailableBackEnds() const {
    const std::lock_guard lock(_availableLock);
    return _availableAnalyticsServices;
}

// The first match is the only one, as the list holds one back end per class.
std::shared_ptr<IAnalyticsService> AnalyticsProcessor::BackEndOf(std::type_index type) const {
    for (const auto& service : AvailableBackEnds()) {
        if (ClassOf(*service) == type) {
            return service;
        }
    }
    return nullptr;
}

}  // namespace Modules::Analytics
