#pragma once

#include <string>
#include <vector>

#include "base/date_time.h"
#include "services/singleton_behaviour.h"

enum class VorloNotificationType { Debug = 0, General = 2 };

/// Plans the game's reminders to come back, and hands them to the notification facade.
class NotificationManager : public SingletonBehaviour<NotificationManager> {
public:
    static constexpr const char* GENERAL_REWARD_NOTIFICATION_KEY = "Dont leave";
    static constexpr int MIN_NOTIFICATION_HOUR = 10;
    static constexpr int MAX_NOTIFUCATION_HOUR = 23;

    struct Reminder {
        std::string key;
        std::string text;
        Base::DateTime fireDate;
    };

    /// Fourteen, every other day from the third on, in the current language; those without a text are left
    /// out.
    static std::vector<Reminder> PlanReminders(VorloNotificationType kind);

    bool IsNotificationsEnabled() const;

    /// Switches the reminders on for good, a second later.
    void Register();
    /// Plans them again a second later, if they are on.
    void Initialize();
    void UpdateNotifications(bool isNeedSaveTextNumber);
    void EnableNotifications();
    void DisableNotifications();

protected:
    void HandleEnable() override;
    void HandleDisable() override;

private:
    void SetIsNotificationsEnabled(bool isEnabled);
    void Replan() { UpdateNotifications(false); }
};
