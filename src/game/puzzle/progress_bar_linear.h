#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Image;
}

class vqBaseSprite;

/// A horizontal bar that is never quite empty.
class ProgressBarLinear : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<ProgressBarLinear>& type);

    float FillAmount() const { return currentFillAmount; }
    /// Clamped to the range from the authored minimum to 1.
    void SetFillAmount(float amount);
    /// Shows the amount as it is, and does not remember it.
    void UpdateFill(float fillAmount);

    void Show(float duration) { Fade(1, duration); }
    void Hide(float duration) { Fade(0, duration); }

protected:
    void HandleStart() override { UpdateFill(minFillAmount); }

private:
    void Fade(float alpha, float duration);

    Engine::Ref<Engine::Image> fillImage;
    float minFillAmount = 0;
    Engine::Ref<vqBaseSprite> backSprite;
    float currentFillAmount = 0;
};
