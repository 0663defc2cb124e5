/*
 * Keeps registered local notifications in memory and gives them to the engine's scheduler only
 * when the application goes to the background. Registration moves a date into the permitted hours,
 * reserves its days and refuses those that clash with reserved ones. Each change between
 * foreground and background cancels what the engine holds and empties the reservations; on the way
 * out, if notifications are enabled, the records are checked and scheduled afresh. A demo
 * controller drives the same manager from buttons.
 */
#include "device_services/notifications/notification_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "engine/scene/describe.h"
#include "engine/ui/button.h"
#include "services/custom_debug.h"
#include "services/custom_prefs.h"
#include "services/native/native_facades.h"

namespace Modules::Notification {

namespace {

using Base::DateTime;

constexpr int CHANNEL_IMPORTANCE = 3;
constexpr int MIN_HOURS_BETWEEN_NOTIFICATIONS = 1;

Base::Static<NotificationManager> instance;

// The distance counts in both directions and the limit itself is allowed: with 10:00 taken, 10:59
// is too close and 11:00 is free.
bool IsTooCloseToAny(DateTime date, const std::vector<DateTime>& taken) {
    return std::ranges::any_of(taken, [date](DateTime other) {
        return std::abs((date - other).TotalHours()) < MIN_HOURS_BETWEEN_NOTIFICATIONS;
    });
}

// Keeps the time of day. The year after a leap year has no 29 February, so 29 February 2024 10:00
// gives 28 February 2025 10:00.
DateTime AYearAfter(DateTime date) {
    const bool isLeapDay = date.Month() == 2 && date.Day() == 29;
    return DateTime(date.Year() + 1, date.Month(), isLeapDay ? 28 : date.Day()) + date.TimeOfDay();
}

void LogRefusal(const std::string& reason, const std::string& id) {
    CustomDebug::LogError(reason + ", notification " + id + " won't be set!");
}

void RegisterDemoNotification(const char* id, Base::TimeSpan delay, int showCount) {
    NotificationManager::Instance().RegisterLocalNotification(
        {id, "Test notification text", Engine::Time::Now() + delay, showCount});
}

}  // namespace

void EngineNotificationSettings::Describe(Base::TypeBuilder<EngineNotificationSettings>& type) {
    type.Field("smallIconName", &EngineNotificationSettings::smallIconName)
        .Field("largeIconName", &EngineNotificationSettings::largeIconName)
        .Field("showInForeground", &EngineNotificationSettings::showInForeground);
}

// ScheduleLocalNotification puts this same channel id on each notification, so the channel has to
// be registered first. The callback runs before this returns.
void EngineNotificationManager::Initialize(const Base::Action& onCompleteCallback) {
    using Settings = EngineNotificationSettings;
    Engine::Notifications::RegisterChannel({Settings::NotificationChannelId,
                                            Settings::NotificationChannelName,
                                            Settings::NotificationChannelDescription, CHANNEL_IMPORTANCE});
    onCompleteCallback();
}

std::string EngineNotificationManager::ScheduleLocalNotification(const std::string& title,
                                                                 const std::string& text, DateTime fireDate) {
    const EngineNotificationSettings& settings = EngineNotificationSettings::Instance();
    return std::to_string(
        Engine::Notifications::Schedule({EngineNotificationSettings::NotificationChannelId, title, text,
                                         settings.smallIconName, settings.largeIconName, fireDate}));
}

void EngineNotificationManager::ClearNotification(const std::string& identifier) {
    Engine::Notifications::Cancel(Base::TryParse<int>(identifier).value_or(0));
}

void EngineNotificationManager::ClearAllNotifications() {
    Engine::Notifications::CancelAll();
}

NotificationManager& NotificationManager::Instance() {
    return *instance;
}

void NotificationManager::InitilizeService(Quorin::Ioc::IServiceContainer&, Base::Action onCompleteCallback,
                                           ErrorCallback) {
    _onCompleteCallback = std::move(onCompleteCallback);
    Initialize();
}

void NotificationManager::Initialize() {
    General::ZmApplicationStateRegister::OnApplicationEnteredBackground->Add(
        this, &NotificationManager::OnApplicationEnteredBackground);
    _areNotificationsEnabled = CustomPrefs::GetBool(AreNotificationsEnabledKey, true);

    // Taken out of the field, so a second Initialize cannot run the same callback again. Both
    // branches below call it, even with notifications switched off.
    const Base::Action onComplete = std::exchange(_onCompleteCallback, {});
    if (_areNotificationsEnabled) {
        EngineNotificationManager::Initialize(onComplete);
        ClearAllNotifications();
    } else {
        onComplete();
    }
}

void NotificationManager::SetNotificationsEnabled(bool areEnabled) {
    // The preference is written only on a real change. Nothing is scheduled or cancelled here; the
    // new value is next read when the application enters the background.
    if (std::exchange(_areNotificationsEnabled, areEnabled) != areEnabled) {
        CustomPrefs::SetBool(AreNotificationsEnabledKey, areEnabled);
    }
}

// Succeeds when at least one of the days can be taken, so seven days with one clash are still
// registered. Nothing reaches the engine yet.
bool NotificationManager::RegisterLocalNotification(NotificationData notificationData) {
    if (_identifiers.contains(notificationData.notificationId)) {
        LogRefusal("Notification id already exists", notificationData.notificationId);
        return false;
    }
    notificationData.fireDate = VerifyDate(notificationData.fireDate);
    if (TakeDates(notificationData).empty()) {
        return false;
    }
    // Starts with an empty list, which Schedule fills. UnregisterLocalNotification reads it with
    // at(), so ids and records must be added and removed together.
    _identifiers.try_emplace(notificationData.notificationId);
    _registeredNotifications.push_back(std::move(notificationData));
    return true;
}

void NotificationManager::UnregisterLocalNotification(const std::string& notificationId) {
    const auto record =
        std::ranges::find(_registeredNotifications, notificationId, &NotificationData::notificationId);
    if (record == _registeredNotifications.end()) {
        return;
    }
    for (const std::string& identifier : _identifiers.at(notificationId)) {
        EngineNotificationManager::ClearNotification(identifier);
    }
    // Only its first day becomes free again.
    std::erase(_notificationDates, record->fireDate);
    // The record itself goes last, because its date and id are still read by the erasures before
    // it.
    _identifiers.erase(record->notificationId);
    _registeredNotifications.erase(record);
}

void NotificationManager::ClearAllNotifications() {
    _notificationDates.clear();
    _registeredNotifications.clear();
    _identifiers.clear();
    EngineNotificationManager::ClearAllNotifications();
}

void NotificationManager::OnApplicationEnteredBackground(bool isInBackground) {
    EngineNotificationManager::ClearAllNotifications();
    // Without this, each registered date would meet its own earlier reservation, zero hours away,
    // and TakeDates would refuse it.
    _notificationDates.clear();
    if (isInBackground && _areNotificationsEnabled) {
        for (const NotificationData& notification : _registeredNotifications) {
            Schedule(notification);
        }
    }
}

void NotificationManager::Schedule(const NotificationData& notification) {
    const std::string title = notification.notificationTitle.empty() ? Engine::Application::ProductName()
                                                                     : notification.notificationTitle;
    // The dates are checked again against the present time, so days that have passed since
    // registration drop out.
    for (const DateTime date : TakeDates(notification)) {
        _identifiers[notification.notificationId].push_back(
            EngineNotificationManager::ScheduleLocalNotification(title, notification.notificationText, date));
    }
}

// Shifts by whole hours, so the minutes stay: if the first permitted hour were 9, 07:20 would gain
// 2 hours and become 09:20. A late time is carried into the next day. A date already within the
// hours is returned without a search, and a clash is left for TakeDates to refuse.
DateTime NotificationManager::VerifyDate(DateTime date) const {
    const int hour = date.Hour();
    if (hour < MinNotificationHour) {
        return FindEmptyDateTime(date.AddHours(MinNotificationHour - hour));
    }
    if (hour >= MaxNotificationHour) {
        return FindEmptyDateTime(date.AddHours(HoursInDay + MinNotificationHour - hour));
    }
    return date;
}

// Steps on by an hour while the hour stays below the limit: with only 09:20 taken, 09:20 gives
// 10:20. When no slot is free the given date comes back unchanged, and
// CanRegisterNotificationForDate then refuses it.
DateTime NotificationManager::FindEmptyDateTime(DateTime date) const {
    for (DateTime slot = date; slot.Hour() < MaxNotificationHour; slot = slot.AddHours(1)) {
        if (!IsTooCloseToAny(slot, _notificationDates)) {
            return slot;
        }
    }
    return date;
}

bool NotificationManager::CanRegisterNotificationForDate(DateTime date, const std::string& id) const {
    const DateTime now = Engine::Time::Now();
    if (date <= now) {
        CustomDebug::LogWarningFormat(
            "Notification date {0} is less than {1}, notification {2} won't be set!", date, now, id);
        return false;
    }
    if (date >= AYearAfter(now)) {
        LogRefusal("Notification date is to big", id);
        return false;
    }
    if (IsTooCloseToAny(date, _notificationDates)) {
        LogRefusal("Time between notifications less, then minimal", id);
        return false;
    }
    return true;
}

// Both tests and reserves: an accepted day goes into _notificationDates at once. Refused days are
// skipped, not moved, and a show count of zero or less gives an empty list, which
// RegisterLocalNotification answers with false.
std::vector<DateTime> NotificationManager::TakeDates(const NotificationData& notification) {
    std::vector<DateTime> taken;
    for (int day = 0; day < notification.notificationShowCount; ++day) {
        const DateTime date = notification.fireDate.AddDays(day);
        if (CanRegisterNotificationForDate(date, notification.notificationId)) {
            _notificationDates.push_back(date);
            taken.push_back(date);
        }
    }
    return taken;
}

void DemoNotificationController::Describe(Base::TypeBuilder<DemoNotificationController>& type) {
    using Self = DemoNotificationController;
    type.Field("sendMinuteNotificationButton", &Self::_sendMinuteNotificationButton)
        .Field("sendHourNotificationButton", &Self::_sendHourNotificationButton)
        .Field("sendRepeatableMinuteNotificationButton", &Self::_sendRepeatableMinuteNotificationButton)
        .Field("clearNotificationsButton", &Self::_clearNotificationsButton);
}

void DemoNotificationController::HandleStart() {
    NotificationManager::Instance().Initialize();
}

void DemoNotificationController::SetListening(bool isListening) {
    using Self = DemoNotificationController;
    // One table serves both directions, so a handler is removed with the same object and method
    // that added it.
    const std::pair<Engine::Ref<Engine::Button>, void (Self::*)()> wires[] = {
        {_sendMinuteNotificationButton, &Self::SendInAMinute},
        {_sendHourNotificationButton, &Self::SendInAnHour},
        {_sendRepeatableMinuteNotificationButton, &Self::SendForAWeek},
        {_clearNotificationsButton, &Self::ClearNotifications},
    };
    // A test screen may leave out the buttons it does not need.
    for (const auto& [button, handler] : wires) {
        if (!button) {
            continue;
        }
        if (isListening) {
            button->Clicked.Add(this, handler);
        } else {
            button->Clicked.Remove(this, handler);
        }
    }
}

void DemoNotificationController::SendInAMinute() {
    RegisterDemoNotification("testId0", Base::TimeSpan::FromMinutes(1), 1);
}

void DemoNotificationController::SendInAnHour() {
    RegisterDemoNotification("testId1", Base::TimeSpan::FromHours(1), 1);
}

// Asks for seven days at one time of day. If SendInAMinute has just reserved the first time,
// within the permitted hours, day 0 is refused and the other six are registered. A second press is
// refused while testId2 is registered.
void DemoNotificationController::SendForAWeek() {
    RegisterDemoNotification("testId2", Base::TimeSpan::FromMinutes(1), 7);
}

// Drops every registered notification, not just those made here, and so frees the three test ids
// for another press.
void DemoNotificationController::ClearNotifications() {
    NotificationManager::Instance().ClearAllNotifications();
}

}  // namespace Modules::Notification
