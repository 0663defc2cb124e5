/*
 * Works out where a simulated banner lies and shows a labelled placeholder there. The chosen
 * position becomes an anchor on the screen, and the nominal size is multiplied by a whole number
 * taken from the density. A shift then leads from the anchor to the banner's centre, past the home
 * button and notch areas where they apply. `Show` computes all this anew at each call, so changed
 * settings count from the next show.
 */
#include "advertising/simulated/banner_view.h"

#include <cmath>

#include "base/text.h"
#include "engine/scene/describe.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/graphics.h"

namespace Modules::Advertising {

namespace {

using Engine::Vector2;

/// The density at which a banner has its nominal size.
constexpr float BASE_DPI = 160;

Vector2 BaseSize(const CustomBannerSettings& settings) {
    switch (settings.sizeType) {
        case BannerSizeType::BannerType_320x50:
            return {320, 50};
        case BannerSizeType::BannerType_300x250:
            return {300, 250};
        case BannerSizeType::BannerType_728x90:
            return {728, 90};
        case BannerSizeType::BannerType_160x600:
            return {160, 600};
        case BannerSizeType::BannerType_Custom:
            // Multiplied by the density factor like the fixed sizes: 100x20 at 463 dpi becomes
            // 300x60.
            return settings.customBannerSize;
    }
    return {};
}

// 0 is the left or bottom edge and 1 the right or top. The callers compare these values with `==`,
// so they must stay exact.
std::optional<Vector2> AnchorOf(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top:
            return Vector2(0.5f, 1);
        case BannerPosition::Bottom:
            return Vector2(0.5f, 0);
        case BannerPosition::TopLeft:
            return Vector2(0, 1);
        case BannerPosition::TopRight:
            return Vector2(1, 1);
        case BannerPosition::BottomLeft:
            return Vector2(0, 0);
        case BannerPosition::BottomRight:
            return Vector2(1, 0);
    }
    return std::nullopt;
}

}  // namespace

void BannerView::Describe(Base::TypeBuilder<BannerView>& type) {
    type.Field("viewRect", &BannerView::viewRect).Field("viewText", &BannerView::viewText);
}

BannerViewSettings BannerView::GetBannerSettings(const CustomBannerSettings& settings) {
    const Vector2 size =
        BaseSize(settings) * static_cast<float>(GetBannerSizeMultiplier(settings.CurrentDeviceDPI()));
    const std::optional<Vector2> anchor = AnchorOf(settings.position);
    if (!anchor) {
        return {size, {}, {}};
    }
    const float home = anchor->y == 0 ? settings.HomeButtonAreaSize() : 0;
    // Half the size towards the middle keeps the banner from hanging over its edge. With the
    // default settings in portrait, 320x50 at 463 dpi becomes 960x150, and the centre lies 75 + 44
    // = 119 above the bottom.
    const Vector2 inwards((0.5f - anchor->x) * size.x, (0.5f - anchor->y) * size.y + home);
    return {size, *anchor, inwards + GetNotchAreaSizeShift(settings)};
}

// 463 / 160 = 2.89 gives 3. In the default rounding mode a tie goes to the even number, so 400 /
// 160 = 2.5 gives 2.
int BannerView::GetBannerSizeMultiplier(int dpi) {
    return static_cast<int>(std::nearbyint(static_cast<float>(dpi) / BASE_DPI));
}

Vector2 BannerView::GetNotchAreaSizeShift(const CustomBannerSettings& settings,
                                          Engine::ScreenOrientation orientation) {
    // The fallback matches no edge, so a banner without an anchor is not shifted.
    const Vector2 anchor = AnchorOf(settings.position).value_or(Vector2(0.5f, 0.5f));
    const float notch = settings.NotchAreaSize();
    switch (orientation) {
        case Engine::ScreenOrientation::Portrait:
            return {0, anchor.y == 1 ? -notch : 0};
        case Engine::ScreenOrientation::PortraitUpsideDown:
            return {0, anchor.y == 0 ? notch : 0};
        case Engine::ScreenOrientation::LandscapeLeft:
            return {anchor.x == 1 ? -notch : 0, 0};
        case Engine::ScreenOrientation::LandscapeRight:
            return {anchor.x == 0 ? notch : 0, 0};
    }
    return {};
}

void BannerView::Show(const CustomBannerSettings& settings, const std::string& placementName) {
    const BannerViewSettings layout = GetBannerSettings(settings);
    viewRect->SetAnchors(layout.anchor, layout.anchor);
    viewRect->SetAnchoredPosition(layout.positionShift);
    viewRect->SetSize(layout.size);
    viewText->SetText(Base::Format(bannerDescription, placementName));
    Owner().SetActive(true);
}

void BannerView::Hide() {
    Owner().SetActive(false);
}

}  // namespace Modules::Advertising
