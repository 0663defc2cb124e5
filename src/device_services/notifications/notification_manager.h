#pragma once

#include "base/task.h"
#include "engine/scene/component.h"
#include "services/contracts/device.h"
#include "services/contracts/initialization.h"
#include "services/scriptable_singleton.h"

namespace Engine {
class Button;
}

namespace Modules::Notification {

class EngineNotificationSettings : public ScriptableSingleton<EngineNotificationSettings> {
public:
    static constexpr const char* NotificationChannelId = "default_channel";
    static constexpr const char* NotificationChannelName = "Application Notifications";
    static constexpr const char* NotificationChannelDescription = "All application android notifications";

    static void Describe(Base::TypeBuilder<EngineNotificationSettings>& type);

    std::string smallIconName = "app_icon_small";
    std::string largeIconName = "app_icon_large";
    bool showInForeground = true;
};

/// The engine's notifications, with identifiers as text.
namespace EngineNotificationManager {

/// Registers the channel, then calls back.
void Initialize(const Base::Action& onCompleteCallback = {});
/// Gives the notification's identifier.
std::string ScheduleLocalNotification(const std::string& title, const std::string& text,
                                      Base::DateTime fireDate);
void ClearNotification(const std::string& identifier);
void ClearAllNotifications();
/// There is nothing to ask on this platform.
inline Base::Task<> SendAuthorizationRequest() {
    return Base::CompletedTask();
}

}  // namespace EngineNotificationManager

/// Plans notifications into the daytime, an hour apart. The platform holds them only while the application
/// is in the background; the plan itself is not stored.
class NotificationManager : public General::Abstraction::INotificationManager,
                            public General::InitializationQueue::IInitializableService,
                            public Base::Tracked {
public:
    using NotificationData = General::Abstraction::NotificationData;

    static constexpr const char* AreNotificationsEnabledKey = "are_notifications_enabled";
    /// The daytime: from the first hour up to, but not including, the second.
    static constexpr int MinNotificationHour = 10;
    static constexpr int MaxNotificationHour = 22;
    static constexpr int HoursInDay = 24;

    /// Made on first use, and not the one that the queue registers.
    static NotificationManager& Instance();

    /// Always completes, inside the call.
    void InitilizeService(Quorin::Ioc::IServiceContainer& container, Base::Action onCompleteCallback,
                          ErrorCallback onErrorCallback) override;
    void Initialize() override;

    bool AreNotificationsEnabled() const override { return _areNotificationsEnabled; }
    /// Takes effect at the next change of the application's state.
    void SetNotificationsEnabled(bool areEnabled) override;
    const Identifiers& RegisteredNotificationsIdentifiers() const override { return _identifiers; }

    /// A night-time date moves to the first free hour of the coming daytime. Days that are past, a year or
    /// more away, or too close to another notification are left out.
    bool RegisterLocalNotification(NotificationData notificationData) override;
    void UnregisterLocalNotification(const std::string& notificationId) override;
    void ClearAllNotifications() override;

private:
    void OnApplicationEnteredBackground(bool isInBackground);
    void Schedule(const NotificationData& notification);
    Base::DateTime VerifyDate(Base::DateTime date) const;
    Base::DateTime FindEmptyDateTime(Base::DateTime date) const;
    bool CanRegisterNotificationForDate(Base::DateTime date, const std::string& id) const;
    /// Takes those of the notification's days that pass the check, and gives them.
    std::vector<Base::DateTime> TakeDates(const NotificationData& notification);

    bool _areNotificationsEnabled = true;
    std::vector<NotificationData> _registeredNotifications;
    Identifiers _identifiers;
    std::vector<Base::DateTime> _notificationDates;
    Base::Action _onCompleteCallback;
};

/// A test screen: three buttons that register a notification, and one that clears them.
class DemoNotificationController : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<DemoNotificationController>& type);

protected:
    void HandleStart() override;
    void HandleEnable() override { SetListening(true); }
    void HandleDisable() override { SetListening(false); }

private:
    void SetListening(bool isListening);
    void SendInAMinute();
    void SendInAnHour();
    void SendForAWeek();
    void ClearNotifications();

    Engine::Ref<Engine::Button> _sendMinuteNotificationButton;
    Engine::Ref<Engine::Button> _sendHourNotificationButton;
    Engine::Ref<Engine::Button> _sendRepeatableMinuteNotificationButton;
    Engine::Ref<Engine::Button> _clearNotificationsButton;
};

}  // namespace Modules::Notification
