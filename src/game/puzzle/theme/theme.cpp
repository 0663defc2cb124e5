/*
 * Chooses colours by the player's light mode and hooks components up to its changes. A switchable
 * joins the player's event on creation and leaves it on destruction, so the event keeps no handler
 * to a destroyed component. The palette and font functions hold no state and work anew on each
 * call.
 */
#include "game/puzzle/theme/theme.h"

#include "engine/assets/resources.h"
#include "engine/text/font.h"
#include "game/core/player.h"

namespace Kelvary {

void UIThemeSwitchable::Describe(Base::TypeBuilder<UIThemeSwitchable>& type) {
    type.Field("_normalColor", &UIThemeSwitchable::_normalColor)
        .Field("_nightColor", &UIThemeSwitchable::_nightColor);
}

const Engine::Color& UIThemeSwitchable::ThemeColor() const {
    return Player::Instance().LightMode() ? _normalColor : _nightColor;
}

void UIThemeSwitchable::HandleCreate() {
    Player::LightModeChanged->Add(this, &UIThemeSwitchable::Switch);
}

void UIThemeSwitchable::HandleDestroy() {
    Player::LightModeChanged->Remove(this, &UIThemeSwitchable::Switch);
}

Engine::Color Palette::ThemeColor() {
    // The names are crossed on purpose: light mode yields the dark colour, as foreground.
    return Player::Instance().LightMode() ? DarkColor : LightColor;
}

Engine::Color Palette::InvertedThemeColor() {
    return Player::Instance().LightMode() ? LightColor : DarkColor;
}

std::shared_ptr<Engine::Font> Fonts::PtSans_reg() {
    return Engine::Resources::Load<Engine::Font>("Fonts/PT_Sans-Regular");
}

std::shared_ptr<Engine::Font> Fonts::PtSans_bold() {
    return Engine::Resources::Load<Engine::Font>("Fonts/PT_Sans-Bold");
}

}  // namespace Kelvary
