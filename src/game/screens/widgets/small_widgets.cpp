/*
 * Registers the fields of two small widgets and resets a screen view's offsets when banner
 * visibility changes.
 */
#include "game/screens/widgets/small_widgets.h"

#include "engine/scene/describe.h"
#include "presentation/legacy/localized.h"
#include "presentation/text/text_label.h"

namespace Kelvary {

void TextScaleButton::Describe(Base::TypeBuilder<TextScaleButton>& type) {
    type.Extends<ScaleButton>()
        .Field("Text", &TextScaleButton::Text)
        .Field("LocalizedText", &TextScaleButton::LocalizedText);
}

void AdMobBanner::Describe(Base::TypeBuilder<AdMobBanner>& type) {
    type.Field("_screenView", &AdMobBanner::_screenView);
}

// Keeps OffsetMax.x and zeroes the other three offsets; without a view it does nothing.
void AdMobBanner::OnBannerVisibilityChanged() {
    if (_screenView) {
        _screenView->SetOffsetMax({_screenView->OffsetMax().x, 0});
        _screenView->SetOffsetMin({0, 0});
    }
}

}  // namespace Kelvary
