#pragma once

#include "engine/render/camera.h"
#include "game/puzzle/theme/theme.h"

class TextLabel;
class vqBaseSprite;

namespace Engine {
class LineRenderer;
class MeshFilter;
class Renderer;
}  // namespace Engine

// The first three also colour their target when they start, and take their own object's when none is
// authored. The others wait for a switch, so they belong on objects that exist before the player's record is
// loaded.

namespace Kelvary {

class SpriteTheme : public UIThemeSwitchable {
public:
    static void Describe(Base::TypeBuilder<SpriteTheme>& type);

    void Switch() override;

    /// While set, the sprite is `_curentColor` times the theme's colour in every frame.
    bool _animatable = false;
    Engine::Color _curentColor = Engine::Color::White();

protected:
    void HandleStart() override { Switch(); }

private:
    void HandleFrame() override;

    Engine::Ref<vqBaseSprite> _sprite;
};

class TextLabelTheme : public UIThemeSwitchable {
public:
    static void Describe(Base::TypeBuilder<TextLabelTheme>& type);

    void Switch() override;

protected:
    void HandleStart() override { Switch(); }

private:
    Engine::Ref<TextLabel> _label;
};

class LineRendererTheme : public UIThemeSwitchable {
public:
    static void Describe(Base::TypeBuilder<LineRendererTheme>& type);

    void Switch() override;

protected:
    void HandleStart() override { Switch(); }

private:
    Engine::Ref<Engine::LineRenderer> _line;
};

/// Colours what a camera clears to, and passes the camera's picture through a material.
class BackgroundTheme : public UIThemeSwitchable, public Engine::IPostEffect {
public:
    static void Describe(Base::TypeBuilder<BackgroundTheme>& type);

    void Switch() override;
    std::shared_ptr<Engine::Material> PostEffectMaterial() override { return _postEffectMaterial; }

private:
    Engine::Ref<Engine::Camera> _camera;
    std::shared_ptr<Engine::Material> _postEffectMaterial;
};

/// Shows the light or the dark field sprite.
class BoxView : public UIThemeSwitchable {
public:
    static void Describe(Base::TypeBuilder<BoxView>& type);

    void Switch() override;

private:
    Engine::Ref<vqBaseSprite> _sprite;
};

/// Colours every vertex of the filter's own copy of its mesh.
class MeshColorSwitch : public UIThemeSwitchable {
public:
    static void Describe(Base::TypeBuilder<MeshColorSwitch>& type);

    void Switch() override;

private:
    Engine::Ref<Engine::MeshFilter> meshFilter;
};

/// Colours a shared material, and so everything that uses it.
class RendererColorSwitch : public UIThemeSwitchable {
public:
    static void Describe(Base::TypeBuilder<RendererColorSwitch>& type);

    void Switch() override;

private:
    Engine::Ref<Engine::Renderer> _renderer;
};

}  // namespace Kelvary
