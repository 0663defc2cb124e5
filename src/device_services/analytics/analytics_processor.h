#pragma once

#include "services/contracts/analytics.h"
#include "services/startup/services_initializer.h"

namespace Modules::Analytics {

using General::Abstraction::EventParameters;

/// Starts the back ends of the registered `IAnalyticsManagerSettings`, and hands events to those that
/// started. Events that the sampling service blocks are dropped silently.
class AnalyticsProcessor : public General::ServicesInitialization::ServicesInitializer,
                           public General::Abstraction::IAnalyticsProcessor,
                           public General::InitializationQueue::IInitializableService {
public:
    /// Fails without settings.
    void InitilizeService(Quorin::Ioc::IServiceContainer& container, Base::Action onCompleteCallback,
                          ErrorCallback onErrorCallback) override;
    void Initialize(const General::Abstraction::AnalyticsServices& analyticsServices) override;

    void SendEvent(const std::string& eventName, const EventParameters& parameters) override;
    void SendEvent(std::type_index type, const std::string& eventName,
                   const EventParameters& parameters) override;

protected:
    std::shared_ptr<General::Abstraction::IAnalyticsService> FindService(std::type_index type) override;
    void AfterInitializationCallback(General::InitializationStatus status) override;
    void AvailableServices_OnCollectionChanged(
        const General::ServicesInitialization::AvailableServicesChange& change) override;

private:
    void OnManagerInitialized(General::InitializationStatus status);
    General::Abstraction::AnalyticsServices AvailableBackEnds() const;
    std::shared_ptr<General::Abstraction::IAnalyticsService> BackEndOf(std::type_index type) const;

    /// Back ends report from any thread.
    mutable std::mutex _availableLock;
    General::Abstraction::AnalyticsServices _availableAnalyticsServices;
    Base::Action _onComplete;
    ErrorCallback _onError;
};

}  // namespace Modules::Analytics
