/*
 * Describes the fields of the simulated network's settings to the type system and works out the
 * two values that are not read directly, the density and the list of supported kinds. The three
 * kinds of ad extend a common description, so they share its delays and hot keys. A field added to
 * a struct needs an entry here as well to be part of its description.
 */
#include "advertising/simulated/editor_settings.h"

#include "engine/scene/describe.h"

namespace Modules::Advertising {

void AdCloseStatusHotKey::Describe(Base::TypeBuilder<AdCloseStatusHotKey>& type) {
    type.Field("hotkey", &AdCloseStatusHotKey::hotkey)
        .Field("closeResultType", &AdCloseStatusHotKey::closeResultType);
}

void AdModuleSettings::Describe(Base::TypeBuilder<AdModuleSettings>& type) {
    type.Field("firstLoadDelay", &AdModuleSettings::firstLoadDelay)
        .Field("reloadDelay", &AdModuleSettings::reloadDelay)
        .Field("hotKeys", &AdModuleSettings::hotKeys);
}

void InterstitialSettings::Describe(Base::TypeBuilder<InterstitialSettings>& type) {
    type.Extends<AdModuleSettings>();
}

void RewardedVideoSettings::Describe(Base::TypeBuilder<RewardedVideoSettings>& type) {
    type.Extends<AdModuleSettings>();
}

void CustomBannerSettings::Describe(Base::TypeBuilder<CustomBannerSettings>& type) {
    using Self = CustomBannerSettings;
    // Some fields count only along with another: `customBannerSize` with the custom size type, the
    // two area sizes while their switches are on, and `customDeviceDPI` when no listed device is
    // chosen.
    type.Extends<AdModuleSettings>()
        .Field("sizeType", &Self::sizeType)
        .Field("position", &Self::position)
        .Field("customBannerSize", &Self::customBannerSize)
        .Field("useNotchArea", &Self::useNotchArea)
        .Field("notchAreaSize", &Self::notchAreaSize)
        .Field("useHomeButtonArea", &Self::useHomeButtonArea)
        .Field("homeButtonAreaSize", &Self::homeButtonAreaSize)
        .Field("currentDeviceDPI", &Self::currentDeviceDPI)
        .Field("customDeviceDPI", &Self::customDeviceDPI);
}

// `None` and `Custom` are markers, so the 465 of `Custom` is not used as a density. Both take
// `customDeviceDPI`, say 320, and if that is 0 they fall back to the 463 of `IphoneX`.
int CustomBannerSettings::CurrentDeviceDPI() const {
    if (currentDeviceDPI != DeviceDPI::Custom && currentDeviceDPI != DeviceDPI::None) {
        return static_cast<int>(currentDeviceDPI);
    }
    return customDeviceDPI != 0 ? customDeviceDPI : static_cast<int>(DeviceDPI::IphoneX);
}

void VideoSettings::Describe(Base::TypeBuilder<VideoSettings>& type) {
    // With the defaults of 15 and 5, an interstitial can be skipped with the button from second 5
    // and counts as watched from second 15.
    type.Field("fullScreenAdDuration", &VideoSettings::fullScreenAdDuration)
        .Field("interstitialCloseButtonDelay", &VideoSettings::interstitialCloseButtonDelay)
        .Field("shouldUseUnscaledDeltaTime", &VideoSettings::shouldUseUnscaledDeltaTime);
}

void AdvertisingEditorSettings::Describe(Base::TypeBuilder<AdvertisingEditorSettings>& type) {
    using Self = AdvertisingEditorSettings;
    type.Field("supportedModules", &Self::supportedModules)
        .Field("customBannerSettings", &Self::customBannerSettings)
        .Field("videoSettings", &Self::videoSettings)
        .Field("interstitialModuleSettings", &Self::interstitialModuleSettings)
        .Field("rewardedVideoModuleSettings", &Self::rewardedVideoModuleSettings);
}

std::vector<AdModule> AdvertisingEditorSettings::SupportedModules() {
    std::vector<AdModule> modules{AdModule::Banner, AdModule::Interstitial, AdModule::RewardedVideo};
    // Each kind is tested as a flag: `Banner | RewardedVideo` drops the interstitial, and `None`
    // leaves the list empty. The order is that of the list above, whatever the flags, and the
    // service creates and starts its modules in it.
    std::erase_if(modules,
                  [](AdModule module) { return (Instance().supportedModules & module) == AdModule::None; });
    return modules;
}

}  // namespace Modules::Advertising
