#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace Engine {
class Canvas;
class Image;
}  // namespace Engine

/// The curtain between scenes. A new fade does not stop one that is running: both call back.
class TransactionScreen : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<TransactionScreen>& type);

    /// Covers the screen.
    void Show(Base::Action callback = {});
    /// Uncovers it.
    void Hide(Base::Action callback = {});
    /// From a call to cover the screen until the next call to uncover it. What the curtain then hides is not
    /// yet for the player.
    bool IsDrawn() const { return _isDrawn; }

    Engine::Ref<Engine::Image> fadeSprite;
    Engine::Color showColor;
    Engine::Color hideColor;
    /// Seconds for one fade.
    float time = 0.5f;
    Engine::Ref<Engine::Canvas> mainCanvas;

protected:
    void HandleEnable() override;
    void HandleDisable() override;

private:
    void FadeTo(const Engine::Color& color, Base::Action callback);
    void OnLaunch();

    bool _isDrawn = false;
};
