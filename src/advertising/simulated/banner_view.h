#pragma once

#include "advertising/simulated/editor_settings.h"
#include "engine/core/application.h"
#include "engine/scene/component.h"

namespace Engine {
class RectTransform;
class Text;
}  // namespace Engine

namespace Modules::Advertising {

struct BannerViewSettings {
    Engine::Vector2 size;
    Engine::Vector2 anchor;
    /// From the anchor to the banner's centre.
    Engine::Vector2 positionShift;
};

/// A placeholder in the size and the place of a real banner.
class BannerView : public Engine::Component {
public:
    static constexpr const char* bannerDescription = "BANNER: {0}";

    static void Describe(Base::TypeBuilder<BannerView>& type);

    static BannerViewSettings GetBannerSettings(const CustomBannerSettings& settings);
    static int GetBannerSizeMultiplier(int dpi);
    static Engine::Vector2 GetNotchAreaSizeShift(
        const CustomBannerSettings& settings,
        Engine::ScreenOrientation orientation = Engine::Screen::Orientation());

    void Show(const CustomBannerSettings& settings, const std::string& placementName);
    void Hide();

private:
    Engine::Ref<Engine::RectTransform> viewRect;
    Engine::Ref<Engine::Text> viewText;
};

}  // namespace Modules::Advertising
