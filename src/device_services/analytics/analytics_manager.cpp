/*
 * Takes events in by two routes. The overload without a type hands its event to `VantorSDKEvent`
 * at once, while the typed one needs the processor that `General::Services` holds. Until there is
 * one, typed events wait in a list that is mirrored as JSON text under a single preference key.
 * The constructor reloads that list, and the first typed event that finds a processor replays it
 * before being sent itself, so older events go first.
 */
#include "device_services/analytics/analytics_manager.h"

#include "base/type.h"
#include "base/value.h"
#include "partner_sdk/analytics/vantor_sdk_event.h"
#include "services/custom_debug.h"
#include "services/custom_prefs.h"
#include "services/services.h"

namespace Modules::Analytics {

namespace {

using Base::Value;

// A parameter without text becomes JSON null rather than an empty string, so `ToParameters` can
// restore the difference.
Value ToValue(const EventParameters& parameters) {
    Value object = Value::Object();
    for (const auto& [key, text] : parameters) {
        object.Set(key, text ? Value(*text) : Value());
    }
    return object;
}

EventParameters ToParameters(const Value& object) {
    EventParameters parameters;
    if (!object.IsNull()) {
        for (const auto& [key, value] : object.Members()) {
            parameters.Set(key, value.IsNull() ? std::nullopt : std::optional(value.TextOr()));
        }
    }
    return parameters;
}

}  // namespace

std::shared_ptr<General::Abstraction::IAnalyticsManager> AnalyticsManager::Instance() {
    return General::Services::AnalyticsManager();
}

AnalyticsManager::AnalyticsManager() {
    try {
        // Assigned only once the whole text has been parsed: an error halfway leaves the list
        // empty, not half filled.
        _cachedEvents = LoadCache();
    } catch (const Base::Error& error) {
        CustomDebug::LogWarningFormat("The analytics cache cannot be read: {0}", error.what());
    }
}

void AnalyticsManager::SendEvent(const std::string& eventName, const EventParameters& parameters) {
    VantorSDKEvent::Instance()->VNSendEvent(eventName, parameters.Entries());
}

void AnalyticsManager::SendEvent(std::type_index type, const std::string& eventName,
                                 const EventParameters& parameters) {
    const auto processor = General::Services::AnalyticsProcessor();
    if (!processor) {
        _cachedEvents.push_back({type, eventName, parameters});
        // Rewrites the whole list for each waiting event, so the stored text keeps step with the
        // one in memory.
        StoreCache();
        return;
    }
    FlushCache(*processor);
    processor->SendEvent(type, eventName, parameters);
}

std::vector<AnalyticsManager::CachedEvent> AnalyticsManager::LoadCache() {
    const std::string text = CustomPrefs::GetString(AnalyticsCache);
    if (text.empty()) {
        return {};
    }
    const Value stored = Base::ParseJson(text);
    std::vector<CachedEvent> events;
    for (const Value& item : stored.Items()) {
        CachedEvent event{std::nullopt, item["eventName"].AsString(), ToParameters(item["parameters"])};
        if (!item["type"].IsNull()) {
            const Base::Type* backEnd = Base::Type::Find(item["type"].AsString());
            if (!backEnd) {
                // Its back end has left the game, and the event was meant for no other.
                continue;
            }
            event.type = backEnd->Index();
        }
        events.push_back(std::move(event));
    }
    return events;
}

void AnalyticsManager::StoreCache() const {
    Value stored = Value::Array();
    for (const CachedEvent& event : _cachedEvents) {
        // A `std::type_index` means nothing in another run, so the class is kept by its full name,
        // which `LoadCache` looks up again. Null stands for an event to all back ends.
        const Value type = event.type ? Value(Base::Type::Of(*event.type).FullName()) : Value();
        stored.Add(Value::Object(
            {{"type", type}, {"eventName", event.eventName}, {"parameters", ToValue(event.parameters)}}));
    }
    CustomPrefs::SetString(AnalyticsCache, Base::ToJson(stored));
}

void AnalyticsManager::FlushCache(General::Abstraction::IAnalyticsProcessor& processor) {
    // Walks a copy, so an event added to the list during a send cannot invalidate the loop.
    for (const CachedEvent& event : std::vector(_cachedEvents)) {
        if (event.type) {
            processor.SendEvent(*event.type, event.eventName, event.parameters);
        } else {
            processor.SendEvent(event.eventName, event.parameters);
        }
    }
    // Reached only when every send has returned. An exception before this keeps both the list and
    // the stored text, and the next typed event replays them from the start.
    CustomPrefs::DeleteKey(AnalyticsCache);
    _cachedEvents.clear();
}

}  // namespace Modules::Analytics
