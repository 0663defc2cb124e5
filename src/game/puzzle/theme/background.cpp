#include "game/puzzle/theme/background.h"

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/describe.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "game/core/game.h"
#include "game/core/player.h"

namespace Kelvary {

using namespace Engine;

namespace {

constexpr const char* LIGHT_MODE = "_LightMode";
constexpr Vector2 REFERENCE_SIZE{1080, 1920};

/// The ends of the gradient that the shader "Screen/Background" paints, in either theme.
constexpr Color LIGHT_TOP{0xFB / 255.0f, 0xF7 / 255.0f, 0xF1 / 255.0f, 1};
constexpr Color LIGHT_BOTTOM{0xED / 255.0f, 0xE6 / 255.0f, 0xE2 / 255.0f, 1};
constexpr Color DARK_TOP{0x25 / 255.0f, 0x2C / 255.0f, 0x48 / 255.0f, 1};
constexpr Color DARK_BOTTOM{0x14 / 255.0f, 0x18 / 255.0f, 0x27 / 255.0f, 1};

Base::Static<Ref<Background>> instance;

}  // namespace

void Background::Describe(Base::TypeBuilder<Background>& type) {
    type.Extends<UIThemeSwitchable>()
        .Field("_canvas", &Background::_canvas)
        .Field("_meshFilter", &Background::_meshFilter);
}

Ref<Background> Background::Instance() {
    return *instance;
}

Ref<Engine::RectTransform> Background::RectTransform() const {
    return GetTransform().GetRect();
}

void Background::HandleCreate() {
    UIThemeSwitchable::HandleCreate();
    // A second core object destroys itself, and must not take the first one's place meanwhile.
    *instance = *instance ? *instance : this;
    Owner().MakePersistent();
}

void Background::HandleEnable() {
    Game::Launch->Add(this, &Background::OnLaunch);
}

void Background::HandleDisable() {
    Game::Launch->Remove(this, &Background::OnLaunch);
}

void Background::OnLaunch() {
    CalculateSize();
    const auto quad = std::make_shared<Mesh>();
    quad->SetQuad({-_width / 2, -_height / 2}, {_width / 2, _height / 2});
    _meshFilter->SetSharedMesh(quad);
    _canvas->SetCamera(Game::Instance()->WorldCamera);
    _canvas->SetPlaneDistance(1);
}

void Background::CalculateSize() {
    _aspect = Screen::Size().y / Screen::Size().x;
    _width = _aspect < ReferenceAspect ? REFERENCE_SIZE.y / _aspect : REFERENCE_SIZE.x;
    _height = _aspect > ReferenceAspect ? REFERENCE_SIZE.x * _aspect : REFERENCE_SIZE.y;
}

void Background::Switch() {
    _switchRoutine.Stop();
    _switchRoutine = StartRoutine(FadeTo(Player::Instance().LightMode()));
}

Routine Background::FadeTo(bool isLight) {
    for (float t = Shader::Globals().GetFloat(LIGHT_MODE); isLight ? t < 1 : t > 0;) {
        t += (isLight ? 1 : -1) * Time::DeltaTime() / SWITCH_TIME;
        const float lightness = std::sqrt(Math::Clamp01(t));
        Shader::Globals().SetFloat(LIGHT_MODE, lightness);
        _currentColor = isLight ? Color::Lerp(_currentColor, _normalColor, lightness)
                                : Color::Lerp(_nightColor, _currentColor, lightness);
        ColourTheBars();
        co_await NextFrame();
    }
    // Also for a switch that had nothing to fade.
    ColourTheBars();
}

void Background::ColourTheBars() const {
    const float lightness = Math::Clamp01(Shader::Globals().GetFloat(LIGHT_MODE));
    Screen::SetSurroundColors(Color::Lerp(DARK_TOP, LIGHT_TOP, lightness),
                              Color::Lerp(DARK_BOTTOM, LIGHT_BOTTOM, lightness));
}

}  // namespace Kelvary
