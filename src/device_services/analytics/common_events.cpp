/*
 * Builds analytics events as a name with text parameters and hands them to the analytics manager
 * through one function, `Send`. The `CommonEvents` functions cover ads, sessions, levels and
 * unlocks; they share one session id, which `SendSessionStart` replaces and the others only read.
 * The tracker below drives the session events: `Initialize` deals with the retention event, opens
 * a session, and then subscribes to the application's moves to and from the background, which
 * close and open further sessions. The manager must exist before anything is sent.
 */
#include "device_services/analytics/common_events.h"

#include "base/text.h"
#include "base/type_builder.h"
#include "device_services/analytics/analytics_manager.h"
#include "engine/core/time.h"
#include "services/custom_prefs.h"
#include "services/native/native_facades.h"

namespace Modules::Analytics {

namespace {

// With no manager this throws rather than dropping the event, so whatever a caller does after a
// send is skipped as well.
void Send(const std::string& eventName, const EventParameters& parameters) {
    const auto manager = AnalyticsManager::Instance();
    if (!manager) {
        throw Base::InvalidOperationError("\"" + eventName +
                                          "\" was sent before the analytics manager started.");
    }
    manager->SendEvent(eventName, parameters);
}

}  // namespace

namespace CommonEvents {

namespace {

using Base::ToText;

constexpr const char* FULL_PRECISION = "F17";
// 10,000 ticks make 1 millisecond.
constexpr double MILLISECONDS_PER_TICK = 0.0001;

// Finishing a session leaves the id in place, so an event sent in the background still carries
// that of the session just ended.
Base::Static<std::string> sessionId;

EventParameters::value_type Session() {
    return {"session_id", *sessionId};
}

// Service "net", module "banner" and action "show" give "net_banner_show"; changing an action's
// text renames the event.
void SendAdEvent(const std::string& serviceName, const std::string& adModule, const char* action,
                 const EventParameters& parameters) {
    Send(Base::Format("{0}_{1}_{2}", serviceName, adModule, action), parameters);
}

void SendLevelEvent(const char* eventName, EventParameters parameters, const std::string& levelId,
                    const EventParameters& optionalParameters = {}) {
    // With a `levelId`, the key "level_id" is taken before the optional parameters are added, so
    // passing it there too throws. With an empty `levelId` the same key goes through.
    if (!levelId.empty()) {
        parameters.Add("level_id", levelId);
    }
    for (const auto& [key, value] : optionalParameters) {
        parameters.Add(key, value);
    }
    // Comes last, so a repeated key throws before anything is sent.
    Send(eventName, parameters);
}

}  // namespace

void SendAdRequest(const std::string& serviceName, const std::string& adModule, const Text& adIdentifier) {
    SendAdEvent(serviceName, adModule, "request", {{"unit_id", adIdentifier}, Session()});
}

void SendAdRespond(const std::string& serviceName, const std::string& adModule, int delay,
                   const Text& responseResultType, const Text& errorDescription, const Text& adIdentifier) {
    // The event's name ends in "answer", unlike the function's.
    SendAdEvent(serviceName, adModule, "answer",
                {{"delay", ToText(delay)},
                 {"unit_id", adIdentifier},
                 {"status", responseResultType},
                 {"error_description", errorDescription},
                 Session()});
}

void SendImpressionData(const std::string& serviceName, const Text& impressionJsonData,
                        const Text& adIdentifier, float revenue) {
    // Bypasses `SendAdEvent`, since the name has another pattern: service "net" gives
    // "af_net_ilrd_revenue", with no module in it.
    Send(Base::Format("af_{0}_ilrd_revenue", serviceName),
         {{"unit_id", adIdentifier},
          {"af_revenue", Base::NumberText(revenue, FULL_PRECISION)},
          {"impression_json_data", impressionJsonData},
          Session()});
}

void SendAdShow(const std::string& serviceName, const std::string& adModule, const Text& responseResultType,
                int delay, const Text& errorDescription, const Text& adIdentifier, const Text& placement) {
    SendAdEvent(serviceName, adModule, "show",
                {{"delay", ToText(delay)},
                 {"placement", placement},
                 {"unit_id", adIdentifier},
                 {"status", responseResultType},
                 {"error_description", errorDescription},
                 Session()});
}

void SendAdClick(const std::string& serviceName, const std::string& adModule, const Text& adIdentifier,
                 const Text& placement) {
    SendAdEvent(serviceName, adModule, "click",
                {{"placement", placement}, {"unit_id", adIdentifier}, Session()});
}

void SendAdExpire(const std::string& serviceName, const std::string& adModule, int delay,
                  const Text& adIdentifier) {
    SendAdEvent(serviceName, adModule, "expire",
                {{"unit_id", adIdentifier}, {"delay", ToText(delay)}, Session()});
}

void SendAdAvailabilityCheck(const std::string& serviceName, const std::string& adModule,
                             bool adAvailabilityStatus, const Text& adPlacement) {
    SendAdEvent(
        serviceName, adModule, "availability_check",
        {{"ad_availability_status", ToText(adAvailabilityStatus)}, Session(), {"placement", adPlacement}});
}

void SendSessionStart() {
    // The id is the current time in milliseconds, as text. It must be stored before `Session()` is
    // called below, or "session_start" would carry the previous session's id.
    const double milliseconds = static_cast<double>(Engine::Time::Now().Ticks()) * MILLISECONDS_PER_TICK;
    *sessionId = Base::NumberText(milliseconds, FULL_PRECISION);
    Send("session_start", {Session()});
}

void SendSessionFinish(int sessionLengthInSeconds) {
    Send("session_finish", {{"time", ToText(sessionLengthInSeconds)}, Session()});
}

void SendLevelStart(int levelNumber, const std::string& levelId, const EventParameters& optionalParameters) {
    SendLevelEvent("level_start", {{"level_number", ToText(levelNumber)}, Session()}, levelId,
                   optionalParameters);
}

// The status is the enumerator's name, so renaming one in `LevelResult` changes what is reported.
void SendLevelFinish(int levelNumber, int levelTimeInSeconds, LevelResult levelResult,
                     const std::string& levelId, const EventParameters& optionalParameters) {
    SendLevelEvent("level_finish",
                   {{"level_number", ToText(levelNumber)},
                    {"time", ToText(levelTimeInSeconds)},
                    {"status", Base::EnumName(levelResult)},
                    Session()},
                   levelId, optionalParameters);
}

void SendSubLevelStart(int levelNumber, int subLevelNumber, const std::string& levelId) {
    SendLevelEvent(
        "sublevel_start",
        {{"sublevel_number", ToText(subLevelNumber)}, {"level_number", ToText(levelNumber)}, Session()},
        levelId);
}

void SendSubLevelFinish(int levelNumber, int subLevelNumber, int matchTimeInSeconds, LevelResult matchResult,
                        const std::string& levelId) {
    SendLevelEvent("sublevel_finish",
                   {{"sublevel_number", ToText(subLevelNumber)},
                    {"time", ToText(matchTimeInSeconds)},
                    {"status", Base::EnumName(matchResult)},
                    {"level_number", ToText(levelNumber)},
                    Session()},
                   levelId);
}

// Does not go through `SendLevelEvent`, so the level is given by its number alone.
void SendUnlockContent(int levelNumber, UnlockType unlockType, const Text& contentCategory,
                       const Text& contentName) {
    Send("unlock_content", {{"level_number", ToText(levelNumber)},
                            {"unlock_type", Base::EnumName(unlockType)},
                            {"category", contentCategory},
                            {"name", contentName},
                            Session()});
}

}  // namespace CommonEvents

namespace CommonGameAnalyticsTracker {

namespace {

// Under another key, existing players would count as new ones.
constexpr const char* FIRST_LAUNCH_KEY = "first_launch";

/// 0 for the run's first session, which thus counts from the start of the process.
Base::Static<float> sessionStartTimeInSeconds;

// Counts days from the midnight before the first launch, not from its hour. After a first launch
// at 22:00, 01:00 is only 3 hours on and gives nothing; at 02:00 the 4 hours are up, and the 26
// hours since that midnight make day 1.
std::optional<std::int64_t> CurrentRetentionDay(Base::DateTime firstLaunch) {
    const Base::DateTime now = Engine::Time::Now();
    if ((now - firstLaunch).TotalHours() < FirstDayRetentionHoursOffset) {
        return std::nullopt;
    }
    const std::int64_t day = (now - firstLaunch.Date()).Days();
    // A day that is not listed, such as 0 or 3, gives nothing.
    return std::ranges::count(RetentionsDays, day) > 0 ? std::optional(day) : std::nullopt;
}

void TrySendRetentionEvent() {
    const Base::DateTime firstLaunch = CustomPrefs::GetDateTime(FIRST_LAUNCH_KEY);
    // The minimum date stands for no stored launch. This run then counts as the first: its time is
    // kept, and no event can be due yet.
    if (firstLaunch == Base::DateTime::MinValue()) {
        CustomPrefs::SetDateTime(FIRST_LAUNCH_KEY, Engine::Time::Now(), true);
        return;
    }
    const auto day = CurrentRetentionDay(firstLaunch);
    if (!day) {
        return;
    }
    // The name doubles as the key of the "sent" flag: day 1 gives "retention_1" for both, so
    // further starts on that day send nothing.
    const std::string eventName = Base::Format(RetentionEventFormat, *day);
    if (!CustomPrefs::GetBool(eventName)) {
        Send(eventName, {});
        // Set after the send: if that throws, the flag stays clear and a later start on the same
        // day tries again.
        CustomPrefs::SetBool(eventName, true);
    }
}

void OnApplicationEnteredBackground(bool isInBackground) {
    const auto now = static_cast<float>(Engine::Time::RealTimeSinceStart());
    if (isInBackground) {
        // The cast drops the fraction: a session from 12.5 s to 75.25 s lasted 62.75 s and is
        // reported as 62.
        CommonEvents::SendSessionFinish(static_cast<int>(now - *sessionStartTimeInSeconds));
    } else {
        *sessionStartTimeInSeconds = now;
        CommonEvents::SendSessionStart();
    }
}

}  // namespace

void Initialize() {
    // The retention event has no parameters, so it can go out before there is a session id.
    TrySendRetentionEvent();
    CommonEvents::SendSessionStart();
    General::ZmApplicationStateRegister::OnApplicationEnteredBackground->Add(&OnApplicationEnteredBackground);
}

}  // namespace CommonGameAnalyticsTracker

}  // namespace Modules::Analytics
