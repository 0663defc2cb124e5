#pragma once

#include <memory>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace Engine {
class Font;
}

namespace Kelvary {

/// Base of whatever follows the light and the dark theme.
class UIThemeSwitchable : public Engine::Component {
public:
    /// Of a whole switch, in seconds.
    static constexpr float SWITCH_TIME = 1;

    static void Describe(Base::TypeBuilder<UIThemeSwitchable>& type);

    /// Recolours for the player's theme; called whenever that changes.
    virtual void Switch() {}

    /// `_normalColor` in the light theme, and `_nightColor` in the dark.
    const Engine::Color& ThemeColor() const;

    Engine::Color _normalColor = Engine::Color::Black();
    Engine::Color _nightColor = Engine::Color::White();

protected:
    /// Overrides must call these.
    void HandleCreate() override;
    void HandleDestroy() override;
};

namespace Palette {

constexpr Engine::Color WhiteTransparent{1, 1, 1, 0};
constexpr Engine::Color DarkBack{0.094f, 0.078f, 0.11f, 1};
constexpr Engine::Color DarkColor{0.004f, 0, 0.133f, 1};
constexpr Engine::Color LightColor{0.89f, 0.886f, 0.945f, 1};
constexpr Engine::Color DarkText{0.118f, 0.118f, 0.118f, 1};

/// The one of `DarkColor` and `LightColor` that stands out against the background, and the other.
Engine::Color ThemeColor();
Engine::Color InvertedThemeColor();

}  // namespace Palette

namespace Fonts {

std::shared_ptr<Engine::Font> PtSans_reg();
std::shared_ptr<Engine::Font> PtSans_bold();

}  // namespace Fonts

}  // namespace Kelvary
