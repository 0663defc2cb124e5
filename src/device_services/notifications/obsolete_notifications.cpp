/*
 * Collects a notification's details through a chained builder and turns the authored look into
 * plain names and integers. The setters fill one private record, and `Build` hands out a copy once
 * the required texts are present. Separately, `Init` copies the settings singleton into a record
 * shared by the whole process, which `Look` exposes, so `Init` has to run before `Look` reflects
 * the settings.
 */
#include "device_services/notifications/obsolete_notifications.h"

#include "base/errors.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "services/extensions/color_extensions.h"

namespace Modules::Notification::Obsolete {

namespace {

Base::Static<ZmNotificationManager::NativeLook> look;

// No texture gives an empty optional and not an empty string, so a reader can tell an unset field
// from a texture with no name.
std::optional<std::string> NameOf(const std::shared_ptr<Engine::Texture>& texture) {
    return texture ? std::optional(texture->Name()) : std::nullopt;
}

// Fails only for a field that was never set; an empty string counts as present.
void Require(const std::optional<std::string>& field, const char* name) {
    if (!field) {
        throw Base::ArgumentNullError(name);
    }
}

}  // namespace

void ZmNotificationSettings::Describe(Base::TypeBuilder<ZmNotificationSettings>& type) {
    type.Field("notificationIconTexture", &ZmNotificationSettings::notificationIconTexture)
        .Field("viewIconTexture", &ZmNotificationSettings::viewIconTexture)
        .Field("viewBackgroundTexture", &ZmNotificationSettings::viewBackgroundTexture)
        .Field("titleColor", &ZmNotificationSettings::titleColor)
        .Field("descriptionColor", &ZmNotificationSettings::descriptionColor);
}

NotificationDataBuilder& NotificationDataBuilder::SetKey(std::string key) {
    _data.Key = std::move(key);
    return *this;
}

NotificationDataBuilder& NotificationDataBuilder::SetId(std::string id) {
    _data.Id = std::move(id);
    return *this;
}

NotificationDataBuilder& NotificationDataBuilder::SetTitle(std::string title) {
    _data.Title = std::move(title);
    return *this;
}

NotificationDataBuilder& NotificationDataBuilder::SetDescription(std::string description) {
    _data.Description = std::move(description);
    return *this;
}

NotificationDataBuilder& NotificationDataBuilder::SetFireDate(Base::DateTime fireDate) {
    _data.FireDate = fireDate;
    return *this;
}

// Without this call the builder keeps its own default of 1, not the 0 of a bare
// `NotificationData`.
NotificationDataBuilder& NotificationDataBuilder::SetDaysRepeat(int daysRepeat) {
    _data.DaysRepeat = daysRepeat;
    return *this;
}

NotificationDataBuilder& NotificationDataBuilder::SetCustomViewFactoryClassName(std::string className) {
    _data.CustomViewFactoryClassName = std::move(className);
    return *this;
}

// The result is a copy, so the builder can be changed and built again without touching earlier
// results.
NotificationData NotificationDataBuilder::Build() const {
    Require(_data.Key, "Key");
    Require(_data.Id, "Id");
    Require(_data.Title, "Title");
    return _data;
}

void ZmNotificationManager::Init() {
    // The values below follow the member order of `NativeLook`. The three names share a type, as
    // do the two colours, so a swapped pair would still compile.
    const ZmNotificationSettings& settings = ZmNotificationSettings::Instance();
    *look = {NameOf(settings.notificationIconTexture), NameOf(settings.viewIconTexture),
             NameOf(settings.viewBackgroundTexture), Color32Extension::ToInt(settings.titleColor),
             Color32Extension::ToInt(settings.descriptionColor)};
}

const ZmNotificationManager::NativeLook& ZmNotificationManager::Look() {
    return *look;
}

}  // namespace Modules::Notification::Obsolete
