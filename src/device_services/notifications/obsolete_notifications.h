#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "engine/math/color.h"
#include "services/scriptable_singleton.h"

namespace Engine {
class Texture;
}

/// The earlier notification module, which the game's reminders still call. It has no native side here, and
/// schedules nothing; `Modules::Notification::NotificationManager` replaces it.
namespace Modules::Notification::Obsolete {

class ZmNotificationSettings : public ScriptableSingleton<ZmNotificationSettings> {
public:
    static void Describe(Base::TypeBuilder<ZmNotificationSettings>& type);

    std::shared_ptr<Engine::Texture> notificationIconTexture;
    std::shared_ptr<Engine::Texture> viewIconTexture;
    std::shared_ptr<Engine::Texture> viewBackgroundTexture;
    Engine::Color32 titleColor{0, 0, 0, 255};
    Engine::Color32 descriptionColor{0, 0, 0, 255};
};

struct NotificationData {
    std::optional<std::string> Key;
    std::optional<std::string> Id;
    std::optional<std::string> Title;
    std::string Description;
    Base::DateTime FireDate;
    int DaysRepeat = 0;
    std::string CustomViewFactoryClassName;
};

class NotificationDataBuilder {
public:
    NotificationDataBuilder() { _data.DaysRepeat = 1; }

    NotificationDataBuilder& SetKey(std::string key);
    NotificationDataBuilder& SetId(std::string id);
    NotificationDataBuilder& SetTitle(std::string title);
    NotificationDataBuilder& SetDescription(std::string description);
    NotificationDataBuilder& SetFireDate(Base::DateTime fireDate);
    NotificationDataBuilder& SetDaysRepeat(int daysRepeat);
    NotificationDataBuilder& SetCustomViewFactoryClassName(std::string className);

    /// Throws an `ArgumentNullError` for the first of key, id and title that was never set.
    NotificationData Build() const;

private:
    NotificationData _data;
};

namespace ZmNotificationManager {

/// The settings as a native side takes them: textures by name, colours as 0xAARRGGBB.
struct NativeLook {
    std::optional<std::string> notificationIconName;
    std::optional<std::string> viewIconName;
    std::optional<std::string> viewBackgroundName;
    std::int32_t titleColor = 0;
    std::int32_t descriptionColor = 0;
};

void Init();
/// As of the last `Init`.
const NativeLook& Look();

inline void ScheduleLocalNotification(const NotificationData&) {}
inline void ScheduleLocalNotification(const std::string& /*notificationKey*/,
                                      const std::string& /*notificationId*/, const std::string& /*title*/,
                                      const std::string& /*description*/, Base::DateTime /*fireDate*/,
                                      int /*daysRepeat*/) {}
inline void CancelAllLocalNotification(const std::string& /*notificationKey*/) {}

}  // namespace ZmNotificationManager

}  // namespace Modules::Notification::Obsolete
