/*
 * Sizes a gradient quad to the screen once the game launches, and supplies the colours for the
 * bars around the screen. The global shader value "_LightMode" links the parts: a theme switch
 * fades it frame by frame, and the cover callbacks read it whenever they are asked, so nobody has
 * to notify them. Background and BarsCover both register their callback on enable and take it off
 * on disable, and both mix gradient colours through GradientAt.
 */
#include "game/puzzle/theme/background.h"

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/describe.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "game/core/game.h"
#include "game/core/player.h"
#include "presentation/toolkit/vq_sprite.h"

namespace Kelvary {

using namespace Engine;

namespace {

// Names both the global value that the fade writes and the value of the same name that a material
// may carry for itself.
constexpr const char* LIGHT_MODE = "_LightMode";
constexpr Vector2 REFERENCE_SIZE{1080, 1920};

constexpr const char* GRADIENT_SHADER = "Screen/Background";
/// Its colours at the top and the bottom, in either theme.
constexpr const char* LIGHT_TOP = "_LightTop";
constexpr const char* LIGHT_BOTTOM = "_LightBottom";
constexpr const char* DARK_TOP = "_DarkTop";
constexpr const char* DARK_BOTTOM = "_DarkBottom";
/// Lies under every other cover.
constexpr int BACKGROUND_ORDER = 0;

Base::Static<Ref<Background>> instance;
/// Looked up once: the bars ask for the gradient at every frame, and a look-up builds names.
Base::Static<std::shared_ptr<Shader>> gradientShader;

}  // namespace

void Background::Describe(Base::TypeBuilder<Background>& type) {
    type.Extends<UIThemeSwitchable>()
        .Field("_canvas", &Background::_canvas)
        .Field("_meshFilter", &Background::_meshFilter);
}

Ref<Background> Background::Instance() {
    return *instance;
}

Screen::SurroundCover Background::GradientAt(float lightness) {
    if (!*gradientShader) {
        *gradientShader = Shader::Find(GRADIENT_SHADER);
    }
    // The colours come from the shader's own defaults, so they are not repeated here. A lightness
    // of 0.25 gives three parts dark to one part light; values outside 0 to 1 are clamped.
    const ShaderValues& colors = (*gradientShader)->Defaults();
    const float t = Math::Clamp01(lightness);
    return {Color::Lerp(colors.GetColor(DARK_TOP), colors.GetColor(LIGHT_TOP), t),
            Color::Lerp(colors.GetColor(DARK_BOTTOM), colors.GetColor(LIGHT_BOTTOM), t)};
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
    // Asked at each frame, the bars follow "_LightMode" from the first frame on, and through every switch.
    Screen::AddSurroundCover(this, BACKGROUND_ORDER,
                             [] { return GradientAt(Shader::Globals().GetFloat(LIGHT_MODE)); });
}

void Background::HandleDisable() {
    Game::Launch->Remove(this, &Background::OnLaunch);
    Screen::RemoveSurroundCover(this);
}

void Background::OnLaunch() {
    // Has to come first: the quad's corners are taken from _width and _height, which are 0 until
    // then.
    CalculateSize();
    const auto quad = std::make_shared<Mesh>();
    quad->SetQuad({-_width / 2, -_height / 2}, {_width / 2, _height / 2});
    _meshFilter->SetSharedMesh(quad);
    _canvas->SetCamera(Game::Instance()->WorldCamera);
    _canvas->SetPlaneDistance(1);
}

// Keeps the reference size on one side and extends the other. A 1536 x 2048 screen has aspect
// 1.333, giving 1440 x 1920; a 1080 x 2400 one has 2.222, giving 1080 x 2400.
void Background::CalculateSize() {
    _aspect = Screen::Size().y / Screen::Size().x;
    _width = _aspect < ReferenceAspect ? REFERENCE_SIZE.y / _aspect : REFERENCE_SIZE.x;
    _height = _aspect > ReferenceAspect ? REFERENCE_SIZE.x * _aspect : REFERENCE_SIZE.y;
}

void Background::Switch() {
    // Two fades running at once would both write the global value, so the old one ends first.
    _switchRoutine.Stop();
    _switchRoutine = StartRoutine(FadeTo(Player::Instance().LightMode()));
}

Routine Background::FadeTo(bool isLight) {
    // Starts from the value now shown; if that is already the target, nothing is written. The last
    // step may carry t past the end, and the clamp makes the final value exactly 0 or 1.
    for (float t = Shader::Globals().GetFloat(LIGHT_MODE); isLight ? t < 1 : t > 0;) {
        t += (isLight ? 1 : -1) * Time::DeltaTime() / SWITCH_TIME;
        Shader::Globals().SetFloat(LIGHT_MODE, std::sqrt(Math::Clamp01(t)));
        co_await NextFrame();
    }
}

void BarsCover::Describe(Base::TypeBuilder<BarsCover>& type) {
    type.Field("_order", &BarsCover::_order)
        .Field("_graphic", &BarsCover::_graphic)
        .Field("_sprite", &BarsCover::_sprite)
        .Field("_isGradient", &BarsCover::_isGradient);
}

void BarsCover::HandleEnable() {
    // The callback holds a bare pointer to this component, so it must be removed in HandleDisable.
    Screen::AddSurroundCover(this, _order, [this] { return Colors(); });
}

void BarsCover::HandleDisable() {
    Screen::RemoveSurroundCover(this);
}

Screen::SurroundCover BarsCover::Colors() const {
    // The graphic takes precedence when both are set; with neither, the cover counts as hidden.
    const bool isShown = _graphic ? _graphic->IsActiveAndEnabled() : _sprite && _sprite->IsActiveAndEnabled();
    if (!isShown) {
        // A hidden cover stays registered but adds only transparent colours.
        return {Color::Clear(), Color::Clear()};
    }
    const Color tint = _graphic ? _graphic->GetColor() : _sprite->color();
    if (!_isGradient) {
        return {tint, tint};
    }
    const Material* material = _graphic ? _graphic->SharedMaterial().get() : nullptr;
    // A graphic whose material has its own lightness can differ from the theme; a sprite always
    // follows the global value.
    const bool hasOwnLightness = material && material->HasValue(LIGHT_MODE);
    Screen::SurroundCover gradient = Background::GradientAt(
        hasOwnLightness ? material->GetFloat(LIGHT_MODE) : Shader::Globals().GetFloat(LIGHT_MODE));
    // The shader takes only the alpha of its tint.
    gradient.top.a = gradient.bottom.a = tint.a;
    return gradient;
}

}  // namespace Kelvary
