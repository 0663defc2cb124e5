/*
 * Fades the shade between a shown and a hidden colour, each in a light and a night variant. `Show`
 * and `Hide` first ask the base class and do nothing more when it refuses; both then go through
 * `Play`, which keeps a single transition running.
 */
#include "game/screens/widgets/dialog_shade_ext.h"

#include "engine/scene/describe.h"
#include "game/core/player.h"
#include "presentation/toolkit/vq_sprite.h"
#include "presentation/tween/tweens.h"

using namespace QuorinTween;

namespace Kelvary {

void DialogShadeExt::Describe(Base::TypeBuilder<DialogShadeExt>& type) {
    type.Extends<DialogShade>()
        .Field("Shade", &DialogShadeExt::Shade)
        .Field("_activeNormalColor", &DialogShadeExt::_activeNormalColor)
        .Field("_hidedNormalColor", &DialogShadeExt::_hidedNormalColor)
        .Field("_activeNightColor", &DialogShadeExt::_activeNightColor)
        .Field("_hidedNightColor", &DialogShadeExt::_hidedNightColor);
}

// Read when a transition starts, so a change of theme shows only with the next one.
Engine::Color DialogShadeExt::ActiveColor() const {
    return Player::Instance().LightMode() ? _activeNormalColor : _activeNightColor;
}

Engine::Color DialogShadeExt::HidedColor() const {
    return Player::Instance().LightMode() ? _hidedNormalColor : _hidedNightColor;
}

void DialogShadeExt::HandleCreate() {
    Shade->SetColor(HidedColor());
}

bool DialogShadeExt::Show() {
    if (!DialogShade::Show()) {
        return false;
    }
    // Has to be active before the fade, because `Hide` leaves it switched off.
    Shade->Owner().SetActive(true);
    Play(EaseExponentialIn(ColorTo(ActiveColor(), TRANSITION_TIME)));
    return true;
}

bool DialogShadeExt::Hide() {
    if (!DialogShade::Hide()) {
        return false;
    }
    // Runs only after the full fade. A `Show` in between stops the whole sequence, so the shade
    // stays on.
    const Base::Action switchOff{this, [this] { Shade->Owner().SetActive(false); }};
    Play(Sequence{EaseExponentialIn(ColorTo(HidedColor(), TRANSITION_TIME)), InvokeAction(switchOff)});
    return true;
}

void DialogShadeExt::Play(Tween transition) {
    StopTween(Shade, _transition);
    // Unscaled time lets the fade run even while the game's time is paused.
    _transition = RunTween(Shade, std::move(transition), TimeMode::UnscaledTime);
}

}  // namespace Kelvary
