#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/event.h"
#include "services/contracts/statistics.h"

namespace Modules::General::Abstraction {

/// The operating system's own dialogs.
class ISystemPopupService : public virtual Base::Object {
public:
    virtual void ShowPopupWithoutButtons(const std::string& title, const std::string& message) = 0;
    virtual void HidePopupWithoutButtons() = 0;
    virtual void ShowPopUp(const std::string& title, const std::string& message,
                           const std::string& buttonTitle, Base::Action callback) = 0;
    virtual void ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                         const std::string& firstButtonTitle,
                                         const std::string& secondButtonTitle,
                                         Base::Action firstButtonCallback, Base::Action secondButtonCallback,
                                         bool isVerticalLayout) = 0;
};

struct NotificationData {
    NotificationData() = default;
    NotificationData(std::string id, std::string text, Base::DateTime date, int showCount,
                     std::string title = {});

    std::string notificationId;
    /// Empty for the product's name.
    std::string notificationTitle;
    std::string notificationText;
    /// In local time.
    Base::DateTime fireDate;
    /// On how many days in a row it is shown.
    int notificationShowCount = 0;
};

/// Local notifications, shown while the game is in the background.
class INotificationManager : public virtual Base::Object {
public:
    /// From a notification's id to the platform's ids of its showings.
    using Identifiers = std::map<std::string, std::vector<std::string>>;

    virtual bool AreNotificationsEnabled() const = 0;
    virtual void SetNotificationsEnabled(bool areEnabled) = 0;
    virtual const Identifiers& RegisteredNotificationsIdentifiers() const = 0;

    virtual void Initialize() = 0;
    /// Says whether it was accepted for at least one day.
    virtual bool RegisterLocalNotification(NotificationData notificationData) = 0;
    virtual void UnregisterLocalNotification(const std::string& notificationId) = 0;
    virtual void ClearAllNotifications() = 0;
};

class IGeoService : public virtual Base::Object {
public:
    /// Fills in the country code, and reports whether it could.
    virtual void Initialize(std::shared_ptr<IStatisticsManager> statisticsManager,
                            Base::Callback<void(bool)> onComplete) = 0;
};

class ILocalizationManager : public virtual Base::Object {
public:
    Base::Event<const std::string&> OnLocaleChanged;

    virtual std::string CurrentLocale() const = 0;
    virtual std::string DeviceLocale() const = 0;
    virtual bool HasLocale(const std::string& locale) const = 0;
    virtual bool TrySetLocale(const std::string& locale, bool isForce) = 0;
    virtual std::vector<std::string> GetAllLocales() const = 0;
    virtual std::string GetLocalizedText(const std::string& key) const = 0;
};

}  // namespace Modules::General::Abstraction
