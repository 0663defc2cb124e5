/*
 * Points a camera at a texture and switches the fringe material on the image that shows it.
 * HandleStart sets up the camera and then disables the component, so the fringes wait for
 * StartAbberation. The texture and the material are made on first use, and enabling or disabling
 * just changes which material the image has.
 */
#include "game/puzzle/sphere_aberration_color.h"

#include "engine/core/application.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/ui/graphics.h"
#include "game/core/game.h"
#include "game/core/player.h"
#include "game/puzzle/theme/theme.h"

void SphereAberrationColor::Describe(Base::TypeBuilder<SphereAberrationColor>& type) {
    type.Field("_aberrationFactor", &SphereAberrationColor::_aberrationFactor)
        .Field("_aberrationFactorMultiplier", &SphereAberrationColor::_aberrationFactorMultiplier)
        .Field("_aberrationCenter", &SphereAberrationColor::_aberrationCenter);
}

void SphereAberrationColor::HandleEnable() {
    DressImage(true);
}

void SphereAberrationColor::HandleStart() {
    const auto camera = GetComponent<Engine::Camera>();
    camera->SetBackgroundColor(Kelvary::Palette::InvertedThemeColor().WithAlpha(0));
    // The same size as the world camera's makes both cameras show the scene at one scale.
    camera->SetOrthographicSize(Game::Instance()->WorldCamera->OrthographicSize());
    camera->SetTargetTexture(RenderTexture());
    SetEnabled(false);
}

void SphereAberrationColor::HandleDisable() {
    DressImage(false);
}

const std::shared_ptr<Engine::RenderTexture>& SphereAberrationColor::RenderTexture() {
    constexpr int SAMPLES = 2;
    if (!_renderTexture) {
        // The screen's size is read once, at first use, and the texture is kept from then on.
        _renderTexture = std::make_shared<Engine::RenderTexture>(Engine::Screen::Width(),
                                                                 Engine::Screen::Height(), SAMPLES);
    }
    return _renderTexture;
}

const std::shared_ptr<Engine::Material>& SphereAberrationColor::Material() {
    if (!_material) {
        _material = std::make_shared<Engine::Material>(Engine::Shader::Find(SHADER_NAME));
        // Factors changed before the material existed had nowhere to go, so a new material
        // receives the current ones here.
        UpdateMaterial();
    }
    return _material;
}

void SphereAberrationColor::ShowOn(const Engine::Ref<Engine::RawImage>& image) {
    _image = image;
    _image->SetTexture(RenderTexture());
    // The image may arrive before or after the component is enabled, so it is matched to the
    // present state.
    DressImage(IsActiveAndEnabled());
}

void SphereAberrationColor::StartAbberation() {
    if (!Player::Instance().EcoMode) {
        SetEnabled(true);
    }
}

void SphereAberrationColor::UpdateMaterial() {
    if (_material) {
        // The defaults give 0.1 * 0.15 = 0.015.
        _material->SetFloat("_ChromaticAberration", _aberrationFactorMultiplier * _aberrationFactor);
        _material->SetVector("_Center", {_aberrationCenter.x, _aberrationCenter.y, 0, 0});
    }
}

void SphereAberrationColor::DressImage(bool withFringes) {
    // Without a material of its own the image draws the picture plainly.
    if (_image) {
        _image->SetSharedMaterial(withFringes ? Material() : nullptr);
    }
}
