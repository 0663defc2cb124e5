#pragma once

#include <memory>

#include "engine/render/camera.h"

/// Makes the camera beside it draw into a texture of the screen's size. While the component is enabled, the
/// picture gets coloured fringes that grow away from a centre; it disables itself when it starts.
class SphereAberrationColor : public Engine::Component, public Engine::IPostEffect {
public:
    static constexpr std::string_view SHADER_NAME = "Hidden/SphereAberrationColor";

    static void Describe(Base::TypeBuilder<SphereAberrationColor>& type);

    const std::shared_ptr<Engine::RenderTexture>& RenderTexture();
    const std::shared_ptr<Engine::Material>& Material();

    float AberrationFactor() const { return _aberrationFactor; }
    float AberrationFactorMultiplier() const { return _aberrationFactorMultiplier; }
    /// In texture coordinates.
    const Engine::Vector2& AberrationCenter() const { return _aberrationCenter; }
    void SetAberrationFactor(float factor) { Change(_aberrationFactor, factor); }
    void SetAberrationFactorMultiplier(float multiplier) { Change(_aberrationFactorMultiplier, multiplier); }
    void SetAberrationCenter(const Engine::Vector2& center) { Change(_aberrationCenter, center); }

    /// Does nothing in economy mode.
    void StartAbberation();

    std::shared_ptr<Engine::Material> PostEffectMaterial() override;

protected:
    void HandleStart() override;

private:
    template <class T>
    void Change(T& field, const T& value) {
        _uniformsDirty |= field != value;
        field = value;
    }

    std::shared_ptr<Engine::RenderTexture> _renderTexture;
    std::shared_ptr<Engine::Material> _material;
    bool _uniformsDirty = true;
    float _aberrationFactor = 0.15f;
    float _aberrationFactorMultiplier = 0.1f;
    Engine::Vector2 _aberrationCenter{0.5f, 0.5f};
};
