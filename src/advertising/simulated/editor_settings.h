#pragma once

#include <vector>

#include "advertising/ad_service.h"
#include "engine/input/input.h"
#include "engine/math/vector.h"
#include "services/debug/inspector_attributes.h"
#include "services/scriptable_singleton.h"

namespace Base {
template <class T>
class TypeBuilder;
}

/// The settings of the simulated ad network. Times are in seconds, and sizes in screen pixels.
namespace Modules::Advertising {

/// A key that closes the ad on screen with a chosen result.
struct AdCloseStatusHotKey {
    static void Describe(Base::TypeBuilder<AdCloseStatusHotKey>& type);

    Engine::Key hotkey = Engine::Key::Escape;
    AdActionResultType closeResultType = AdActionResultType::Success;
};

struct AdModuleSettings {
    static void Describe(Base::TypeBuilder<AdModuleSettings>& type);

    virtual ~AdModuleSettings() = default;
    virtual AdModule ModuleType() const = 0;

    int firstLoadDelay = 1;
    /// From the closing of one ad until the next is loaded.
    int reloadDelay = 2;
    std::vector<AdCloseStatusHotKey> hotKeys{AdCloseStatusHotKey()};
};

struct InterstitialSettings : AdModuleSettings {
    static void Describe(Base::TypeBuilder<InterstitialSettings>& type);

    AdModule ModuleType() const override { return AdModule::Interstitial; }
};

struct RewardedVideoSettings : AdModuleSettings {
    static void Describe(Base::TypeBuilder<RewardedVideoSettings>& type);

    AdModule ModuleType() const override { return AdModule::RewardedVideo; }
};

enum class BannerSizeType {
    BannerType_320x50,
    BannerType_300x250,
    BannerType_728x90,
    BannerType_160x600,
    BannerType_Custom
};

enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

/// Each value but `None` and `Custom` is the density in dots per inch.
enum class DeviceDPI {
    None = 0,
    Iphone5 = 326,
    Iphone7Plus = 401,
    IphoneX = 463,
    IphoneXr = 324,
    IphoneXsMax = 456,
    SamsungS8 = 568,
    XiaomiRN5 = 403,
    Custom = 465
};

/// How the banner of some phone would look.
struct CustomBannerSettings : AdModuleSettings {
    static void Describe(Base::TypeBuilder<CustomBannerSettings>& type);

    AdModule ModuleType() const override { return AdModule::Banner; }
    float NotchAreaSize() const { return useNotchArea ? notchAreaSize : 0; }
    float HomeButtonAreaSize() const { return useHomeButtonArea ? homeButtonAreaSize : 0; }
    int CurrentDeviceDPI() const;

    BannerSizeType sizeType = BannerSizeType::BannerType_320x50;
    BannerPosition position = BannerPosition::Bottom;
    Engine::Vector2 customBannerSize;
    bool useNotchArea = true;
    float notchAreaSize = 63;
    bool useHomeButtonArea = true;
    float homeButtonAreaSize = 44;
    DeviceDPI currentDeviceDPI = DeviceDPI::IphoneX;
    int customDeviceDPI = 0;
};

/// For both kinds of full-screen ad.
struct VideoSettings {
    static void Describe(Base::TypeBuilder<VideoSettings>& type);

    float fullScreenAdDuration = 15;
    float interstitialCloseButtonDelay = 5;
    bool shouldUseUnscaledDeltaTime = false;
};

class AdvertisingEditorSettings : public ScriptableSingleton<AdvertisingEditorSettings> {
public:
    static void Describe(Base::TypeBuilder<AdvertisingEditorSettings>& type);

    /// The kinds in the singleton's `supportedModules`.
    static std::vector<AdModule> SupportedModules();

    AdModule supportedModules = AdModule::RewardedVideo | AdModule::Interstitial | AdModule::Banner;
    CustomBannerSettings customBannerSettings;
    VideoSettings videoSettings;
    InterstitialSettings interstitialModuleSettings;
    RewardedVideoSettings rewardedVideoModuleSettings;
};

/// Tells an editor to show a field only when one of these kinds is supported.
struct ModuleAttribute : PropertyAttribute {
    explicit ModuleAttribute(AdModule adModule) : AdModuleType(adModule) {}

    AdModule AdModuleType;
};

/// Tells an editor to show a field only for this density.
struct DeviceDpiAttribute : PropertyAttribute {
    explicit DeviceDpiAttribute(DeviceDPI dpiType) : DpiType(dpiType) {}

    DeviceDPI DpiType;
};

}  // namespace Modules::Advertising
