#pragma once

#include "engine/scene/rect_transform.h"
#include "presentation/controls/scale_button.h"

class Localized;
class TextLabel;

namespace Kelvary {

class TextScaleButton : public ScaleButton {
public:
    static void Describe(Base::TypeBuilder<TextScaleButton>& type);

    Engine::Ref<TextLabel> Text;
    Engine::Ref<Localized> LocalizedText;
};

/// Fits a screen's view to the room that a banner leaves, which is all of it.
class AdMobBanner : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<AdMobBanner>& type);

    void OnBannerVisibilityChanged();

protected:
    void HandleStart() override { OnBannerVisibilityChanged(); }

private:
    Engine::Ref<Engine::RectTransform> _screenView;
};

}  // namespace Kelvary
