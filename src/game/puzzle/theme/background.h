#pragma once

#include "engine/core/application.h"
#include "game/puzzle/theme/theme.h"

namespace Engine {
class Canvas;
class Graphic;
class MeshFilter;
class RectTransform;
}  // namespace Engine

class vqBaseSprite;

namespace Kelvary {

/// The gradient behind every screen. It eases the global shader value "_LightMode" between 0 (dark) and 1,
/// and tells the screens how large the canvas is. The bars that a window of another shape shows around the
/// screen continue its gradient, in either theme and through a fade.
class Background : public UIThemeSwitchable {
public:
    static constexpr float ReferenceAspect = 1.7777778f;

    static void Describe(Base::TypeBuilder<Background>& type);

    static Engine::Ref<Background> Instance();

    /// The ends of the gradient at that lightness, from 0 (dark) to 1, as the shader "Screen/Background"
    /// paints them.
    static Engine::Screen::SurroundCover GradientAt(float lightness);

    /// In canvas units, from the launch on: at least 1080 x 1920.
    float Width() const { return _width; }
    float Height() const { return _height; }
    /// Height over width.
    float Aspect() const { return _aspect; }
    Engine::Ref<Engine::RectTransform> RectTransform() const;

    /// No switch is running.
    bool ThemeIsStable() const { return !_switchRoutine; }
    void Switch() override;

    /// The background casts no shadow in this edition, so these do nothing.
    void SetShadowScaleFactor(float) {}
    template <class Ease>
    void SetShadowScaleFactor(float, float, float, const Ease&) {}

protected:
    void HandleCreate() override;
    void HandleEnable() override;
    void HandleDisable() override;

private:
    void OnLaunch();
    void CalculateSize();
    Engine::Routine FadeTo(bool isLight);

    Engine::Ref<Engine::Canvas> _canvas;
    Engine::Ref<Engine::MeshFilter> _meshFilter;
    float _width = 0;
    float _height = 0;
    float _aspect = 0;
    Engine::RoutineHandle _switchRoutine;
};

/// Lets the bars around the screen follow a graphic or a sprite that covers the whole screen, as it fades:
/// a shade in its colour, or one that paints the background's gradient, at its material's lightness or
/// else at the theme's.
class BarsCover : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<BarsCover>& type);

    /// Covers of a higher order lie over those of a lower one; the background's is 0.
    int _order = 1;
    Engine::Ref<Engine::Graphic> _graphic;
    Engine::Ref<vqBaseSprite> _sprite;
    bool _isGradient = false;

protected:
    void HandleEnable() override;
    void HandleDisable() override;

private:
    Engine::Screen::SurroundCover Colors() const;
};

}  // namespace Kelvary
