#pragma once

#include <memory>

#include "engine/render/camera.h"

namespace Engine {
class RawImage;
}

/// Makes the camera beside it draw into a texture of the screen's size, which an image shows. While the
/// component is enabled, the image draws that picture with coloured fringes that grow away from a centre,
/// in the same pass; it disables itself when it starts.
class SphereAberrationColor : public Engine::Component {
public:
    static constexpr std::string_view SHADER_NAME = "Hidden/SphereAberrationColor";

    static void Describe(Base::TypeBuilder<SphereAberrationColor>& type);

    const std::shared_ptr<Engine::RenderTexture>& RenderTexture();
    const std::shared_ptr<Engine::Material>& Material();

    /// Makes `image` show the camera's picture, with the fringes whenever they are on.
    void ShowOn(const Engine::Ref<Engine::RawImage>& image);

    float AberrationFactor() const { return _aberrationFactor; }
    float AberrationFactorMultiplier() const { return _aberrationFactorMultiplier; }
    /// In texture coordinates.
    const Engine::Vector2& AberrationCenter() const { return _aberrationCenter; }
    void SetAberrationFactor(float factor) { Change(_aberrationFactor, factor); }
    void SetAberrationFactorMultiplier(float multiplier) { Change(_aberrationFactorMultiplier, multiplier); }
    void SetAberrationCenter(const Engine::Vector2& center) { Change(_aberrationCenter, center); }

    /// Does nothing in economy mode.
    void StartAbberation();

protected:
    void HandleEnable() override;
    void HandleStart() override;
    void HandleDisable() override;

private:
    template <class T>
    void Change(T& field, const T& value) {
        if (field != value) {
            field = value;
            UpdateMaterial();
        }
    }

    void UpdateMaterial();
    void DressImage(bool withFringes);

    std::shared_ptr<Engine::RenderTexture> _renderTexture;
    std::shared_ptr<Engine::Material> _material;
    Engine::Ref<Engine::RawImage> _image;
    float _aberrationFactor = 0.15f;
    float _aberrationFactorMultiplier = 0.1f;
    Engine::Vector2 _aberrationCenter{0.5f, 0.5f};
};
