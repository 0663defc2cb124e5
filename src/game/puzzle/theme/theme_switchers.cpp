/*
 * Applies the theme to one kind of target per class. The base subscribes Switch to the player's
 * light mode event, and each override here pushes the current colour, or a sprite name, into its
 * target. The sprite, label and line classes find their target on the first Switch and keep it.
 * SpriteTheme also repaints in each frame while it is animatable.
 */
#include "game/puzzle/theme/theme_switchers.h"

#include "engine/effects/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "game/core/player.h"
#include "presentation/text/text_label.h"
#include "presentation/toolkit/vq_sprite.h"

namespace Kelvary {

namespace {

template <class T>
T& AuthoredOrOwn(Engine::Ref<T>& target, const Engine::Component& switcher) {
    // The component found is stored in the field, so later calls skip the lookup and
    // SpriteTheme::HandleFrame can use `_sprite` directly. Either an authored target or a
    // component of that type on the switcher's object must exist.
    target = target ? target : switcher.GetComponent<T>();
    return *target;
}

}  // namespace

void SpriteTheme::Describe(Base::TypeBuilder<SpriteTheme>& type) {
    type.Extends<UIThemeSwitchable>()
        .Field("_sprite", &SpriteTheme::_sprite)
        .Field("_animatable", &SpriteTheme::_animatable)
        .Field("_curentColor", &SpriteTheme::_curentColor);
}

void SpriteTheme::Switch() {
    AuthoredOrOwn(_sprite, *this).SetColor(ThemeColor());
}

void SpriteTheme::HandleFrame() {
    if (_animatable) {
        // Starts from the theme's colour, not the sprite's present one, so the product doesn't
        // build up from frame to frame.
        _sprite->SetColor(_curentColor * ThemeColor());
    }
}

void TextLabelTheme::Describe(Base::TypeBuilder<TextLabelTheme>& type) {
    type.Extends<UIThemeSwitchable>().Field("_label", &TextLabelTheme::_label);
}

void TextLabelTheme::Switch() {
    AuthoredOrOwn(_label, *this).SetColor(ThemeColor());
}

void LineRendererTheme::Describe(Base::TypeBuilder<LineRendererTheme>& type) {
    type.Extends<UIThemeSwitchable>().Field("_line", &LineRendererTheme::_line);
}

void LineRendererTheme::Switch() {
    Engine::LineRenderer& line = AuthoredOrOwn(_line, *this);
    line.SetStartColor(ThemeColor());
    line.SetEndColor(ThemeColor());
}

void BackgroundTheme::Describe(Base::TypeBuilder<BackgroundTheme>& type) {
    type.Extends<UIThemeSwitchable>()
        .Field("_camera", &BackgroundTheme::_camera)
        .Field("_postEffectMaterial", &BackgroundTheme::_postEffectMaterial);
}

void BackgroundTheme::Switch() {
    _camera->SetBackgroundColor(ThemeColor());
}

void BoxView::Describe(Base::TypeBuilder<BoxView>& type) {
    type.Extends<UIThemeSwitchable>().Field("_sprite", &BoxView::_sprite);
}

void BoxView::Switch() {
    // Swaps the picture by name, so the two colour fields of the base have no effect here.
    _sprite->SetSprite(Player::Instance().LightMode() ? "whiteThemeField" : "darkThemeField");
}

void MeshColorSwitch::Describe(Base::TypeBuilder<MeshColorSwitch>& type) {
    type.Extends<UIThemeSwitchable>().Field("meshFilter", &MeshColorSwitch::meshFilter);
}

void MeshColorSwitch::Switch() {
    if (meshFilter->SharedMesh()) {
        Engine::Mesh& mesh = *meshFilter->OwnMesh();
        // The list needs one entry per vertex: a mesh of four vertices gets four equal colours.
        mesh.SetColors(std::vector(mesh.Vertices().size(), ThemeColor()));
    }
}

void RendererColorSwitch::Describe(Base::TypeBuilder<RendererColorSwitch>& type) {
    type.Extends<UIThemeSwitchable>().Field("_renderer", &RendererColorSwitch::_renderer);
}

void RendererColorSwitch::Switch() {
    _renderer->SharedMaterial()->SetMainColor(ThemeColor());
}

}  // namespace Kelvary
