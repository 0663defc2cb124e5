#pragma once

#include <optional>

#include "services/contracts/analytics.h"

namespace Modules::Analytics {

using General::Abstraction::EventParameters;

/// Where every analytics event goes in. The first service of the start-up queue.
class AnalyticsManager : public General::Abstraction::IAnalyticsManager {
public:
    static constexpr const char* AnalyticsCache = "analytics_cache";

    /// Null until the queue has registered the manager.
    static std::shared_ptr<IAnalyticsManager> Instance();

    /// Reads the events that earlier runs left waiting. A damaged cache counts as empty.
    AnalyticsManager();

    /// Straight to the partner's cloud log: no processor, no cache and no blocking.
    void SendEvent(const std::string& eventName, const EventParameters& parameters) override;
    /// To the processor, after whatever is cached. While there is none, the event joins the stored cache.
    /// To survive a restart there, the back end's class must be a registered type.
    void SendEvent(std::type_index type, const std::string& eventName,
                   const EventParameters& parameters) override;

private:
    struct CachedEvent {
        /// Empty for an event to all back ends.
        std::optional<std::type_index> type;
        std::string eventName;
        EventParameters parameters;
    };

    static std::vector<CachedEvent> LoadCache();
    void StoreCache() const;
    void FlushCache(General::Abstraction::IAnalyticsProcessor& processor);

    std::vector<CachedEvent> _cachedEvents;
};

class AnalyticsManagerSettings : public General::Abstraction::IAnalyticsManagerSettings {
public:
    /// At most one back end of each class.
    const General::Abstraction::AnalyticsServices& Services() const override { return _services; }
    void SetServices(General::Abstraction::AnalyticsServices services) { _services = std::move(services); }

private:
    General::Abstraction::AnalyticsServices _services;
};

}  // namespace Modules::Analytics
