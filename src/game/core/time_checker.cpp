/*
 * Asks a server for the time, measures how far the device's clock is off, and gives out a
 * corrected current time. CheckServerTime starts the request; when it is over, ReadAnswer parses
 * the text, keeps the offset and passes it to the StatisticsManager singleton. Before an answer
 * has been read, and after a failed one, CurrentTime falls back on the device's clock.
 */
#include "game/core/time_checker.h"

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/net/web_request.h"
#include "game/core/statistics_manager.h"
#include "services/assets/async_operation_extension.h"
#include "services/custom_debug.h"
#include "services/json/plain_json.h"

namespace {

std::optional<Base::DateTime> ParseServerTime(const std::string& answer) {
    const std::string text = PlainJson::JsonConvert::DeserializeObject<std::string>(answer).value_or("");
    const std::optional<Base::DateTime> time = Base::DateTime::TryParse(text);
    // Formatting the parsed time must give the same text back, so a date in another notation is
    // refused even if TryParse accepts it.
    return time && time->ToString(TimeChecker::TIME_FORMAT) == text ? time : std::nullopt;
}

}  // namespace

Base::DateTime TimeChecker::CurrentTime() const {
    // The offset comes from two UTC times but fits local time too: a server's 12:10 against 12:00
    // turns a local 14:00 into 14:10.
    return isServerTimeReceived ? Engine::Time::Now() + timeOffset : Engine::Time::Now();
}

Base::DateTime TimeChecker::LastRealUtcDate() const {
    return CustomPrefs::GetDateTime(LAST_REAL_UTC_DATE_KEY);
}

void TimeChecker::SetLastRealUtcDate(const Base::DateTime& date) {
    CustomPrefs::SetDateTime(LAST_REAL_UTC_DATE_KEY, date);
}

void TimeChecker::CheckServerTime(Base::Action callback) {
    const auto request = Engine::WebRequest::Get(_serverUrl + Engine::Application::Version());
    if (!request->Error().empty()) {
        StatisticsManager::Instance()->SetCurrentTimeState(TimeState::Undefined);
    }
    AsyncOperationExtension::StartRoutine(request, {this, [this, request, callback] {
                                                        ReadAnswer(*request);
                                                        callback();
                                                    }});
}

void TimeChecker::ReadAnswer(const Engine::WebRequest& request) {
    // Cleared first, so that a failed repeat does not leave the offset of an earlier answer in
    // use.
    isServerTimeReceived = false;
    if (!request.Error().empty()) {
        CustomDebug::LogWarning("Can't receive server time");
        return;
    }
    const std::optional<Base::DateTime> serverTime = ParseServerTime(request.Text());
    if (!serverTime) {
        StatisticsManager::Instance()->SetCurrentTimeState(TimeState::Undefined);
        return;
    }
    // The server answers in UTC: against the local clock, the zone offset would pass for a cheated clock.
    timeOffset = *serverTime - Engine::Time::UtcNow();
    StatisticsManager::Instance()->SetCheatedTime(timeOffset);
    SetLastRealUtcDate(*serverTime);
    isServerTimeReceived = true;
}
