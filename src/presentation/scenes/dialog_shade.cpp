/*
 * Fades the shade's sprite to its authored colour and back to zero alpha, starting only when the
 * base class reports a change.
 */
#include "presentation/scenes/dialog_shade.h"

#include "engine/scene/describe.h"
#include "presentation/toolkit/vq_sprite.h"
#include "presentation/tween/tweens.h"

using namespace QuorinTween;

void SolidColorShade::Describe(Base::TypeBuilder<SolidColorShade>& type) {
    type.Field("Shade", &SolidColorShade::Shade);
}

void SolidColorShade::HandleCreate() {
    _activeColor = Shade->color();
    _hidedColor = _activeColor;
    _hidedColor.a = 0;
    Shade->SetColor(_hidedColor);
}

bool SolidColorShade::Show() {
    if (!DialogShade::Show()) {
        return false;
    }
    // A fade-out still under way would end by switching the sprite off beneath an open dialog.
    StopTween(Shade, _transition);
    Shade->Owner().SetActive(true);
    _transition = RunTween(Shade, EaseExponentialOut(ColorTo(_activeColor, TRANSITION_TIME)));
    return true;
}

bool SolidColorShade::Hide() {
    if (!DialogShade::Hide()) {
        return false;
    }
    StopTween(Shade, _transition);
    // Switching off comes last in the sequence, or the fade would not be seen.
    _transition =
        RunTween(Shade, Sequence{EaseExponentialIn(ColorTo(_hidedColor, TRANSITION_TIME)),
                                 InvokeAction([sprite = Shade] { sprite->Owner().SetActive(false); })});
    return true;
}
