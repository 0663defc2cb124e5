/*
 * Passes an authored-minimum-bounded amount to one image and fades that image together with the
 * sprite behind it.
 */
#include "game/puzzle/progress_bar_linear.h"

#include "engine/scene/describe.h"
#include "engine/ui/graphics.h"
#include "presentation/toolkit/vq_sprite.h"
#include "presentation/tween/tweens.h"

using namespace QuorinTween;

void ProgressBarLinear::Describe(Base::TypeBuilder<ProgressBarLinear>& type) {
    type.Field("fillImage", &ProgressBarLinear::fillImage)
        .Field("minFillAmount", &ProgressBarLinear::minFillAmount)
        .Field("backSprite", &ProgressBarLinear::backSprite);
}

void ProgressBarLinear::SetFillAmount(float amount) {
    currentFillAmount = Engine::Math::Clamp(amount, minFillAmount, 1.0f);
    UpdateFill(currentFillAmount);
}

void ProgressBarLinear::UpdateFill(float fillAmount) {
    fillImage->SetFillAmount(fillAmount);
}

void ProgressBarLinear::Fade(float alpha, float duration) {
    // The backing sprite is first set to the opposite alpha, so showing takes it from 0 to 1 and
    // hiding from 1 to 0.
    backSprite->SetColor(backSprite->color().WithAlpha(1 - alpha));
    RunTween(backSprite, OpacityTo(alpha, duration));
    RunTween(fillImage, OpacityTo(alpha, duration));
}
