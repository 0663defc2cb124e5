/*
 * Turns the stored switch for reminders into a series of dated local notifications. Register() and
 * Initialize() go through the scheduler, and their delayed calls end in UpdateNotifications(),
 * which plans the reminders and passes each to the facade. A change of language takes the same
 * path while the component is enabled.
 */
#include "game/core/notification_manager.h"

#include "device_services/notifications/obsolete_notifications.h"
#include "engine/core/time.h"
#include "engine/localization/language_manager.h"
#include "engine/math/random.h"
#include "presentation/legacy/localisation_manager.h"
#include "services/custom_prefs.h"
#include "services/scheduling/scheduler.h"

using Modules::General::Scheduler;
namespace ZmNotificationManager = Modules::Notification::Obsolete::ZmNotificationManager;

namespace {

constexpr const char* ENABLED_KEY = "notifications";
constexpr const char* GENERAL_TEXTS[] = {"notifications.general.text0", "notifications.general.text1"};
constexpr int REMINDER_COUNT = 14;
constexpr int DAYS_TO_FIRST = 3;
constexpr int DAYS_BETWEEN = 2;
constexpr float PLANNING_DELAY = 1;

// Keeps the hour and minute if the hour lies from 10 to 23, both included, and otherwise takes
// 10:00 on the same date. So 23:45 stays 23:45, and 02:30 becomes 10:00.
Base::DateTime ChooseDate(const Base::DateTime& time) {
    const bool isDaytime = time.Hour() >= NotificationManager::MIN_NOTIFICATION_HOUR &&
                           time.Hour() <= NotificationManager::MAX_NOTIFUCATION_HOUR;
    return time.Date() + (isDaytime ? Base::TimeSpan(time.Hour(), time.Minute(), 0)
                                    : Base::TimeSpan(NotificationManager::MIN_NOTIFICATION_HOUR, 0, 0));
}

}  // namespace

std::vector<NotificationManager::Reminder> NotificationManager::PlanReminders(VorloNotificationType kind) {
    std::vector<Reminder> reminders;
    // The time of day is settled once and shared by the series. Planned on the 1st at 15:20, the
    // reminders fall on the 4th, the 6th and so on at 15:20, the last one 29 days ahead.
    const Base::DateTime first = ChooseDate(Engine::Time::Now().AddDays(DAYS_TO_FIRST));
    // Another kind fails the condition at once and gets an empty list.
    for (int i = 0; kind == VorloNotificationType::General && i < REMINDER_COUNT; ++i) {
        const char* const textKey =
            GENERAL_TEXTS[Engine::Random::Range(0, static_cast<int>(std::size(GENERAL_TEXTS)))];
        const std::string text = Engine::LanguageManager::Instance().GetTextValue(textKey);
        if (!text.empty()) {
            // The date follows i and not the size of the list, so a reminder without a text leaves
            // a gap and does not move the later ones.
            reminders.push_back({GENERAL_REWARD_NOTIFICATION_KEY, text, first.AddDays(i * DAYS_BETWEEN)});
        }
    }
    return reminders;
}

bool NotificationManager::IsNotificationsEnabled() const {
    return CustomPrefs::GetBool(ENABLED_KEY);
}

void NotificationManager::SetIsNotificationsEnabled(bool isEnabled) {
    // Stored before the update, because UpdateNotifications() reads the switch back and ignores
    // its argument.
    CustomPrefs::SetBool(ENABLED_KEY, isEnabled);
    UpdateNotifications(isEnabled);
}

void NotificationManager::Register() {
    Scheduler::Instance().CallMethodWithDelay(this, {this, &NotificationManager::EnableNotifications},
                                              PLANNING_DELAY);
}

void NotificationManager::Initialize() {
    Scheduler::Instance().CallMethodWithDelay(this, {this, &NotificationManager::Replan}, PLANNING_DELAY);
}

void NotificationManager::UpdateNotifications(bool) {
    if (!IsNotificationsEnabled()) {
        return;
    }
    for (const auto& [key, text, fireDate] : PlanReminders(VorloNotificationType::General)) {
        ZmNotificationManager::ScheduleLocalNotification(key, text, {}, text, fireDate, 0);
    }
}

void NotificationManager::EnableNotifications() {
    SetIsNotificationsEnabled(true);
    UpdateNotifications(true);
}

void NotificationManager::DisableNotifications() {
    SetIsNotificationsEnabled(false);
}

void NotificationManager::HandleEnable() {
    // The texts are looked up at planning time, so a new language needs a new plan.
    LocalisationManager::OnLanguageChanged->Add(this, &NotificationManager::Replan);
}

void NotificationManager::HandleDisable() {
    LocalisationManager::OnLanguageChanged->Remove(this, &NotificationManager::Replan);
}
