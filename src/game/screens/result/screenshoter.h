#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace Engine {
class Camera;
class RenderTexture;
class Texture;
}  // namespace Engine

namespace Kelvary {

/// Photographs a square as high as its object's rectangle, through a camera of its own.
class Screenshoter : public Engine::Component {
public:
    /// In pixels.
    static constexpr int SIDE = 1080;

    static void Describe(Base::TypeBuilder<Screenshoter>& type);

    /// Always the same texture: each shot overwrites the last.
    std::shared_ptr<Engine::Texture> Take();

protected:
    void HandleDestroy() override;

private:
    void SetUp();

    Engine::Ref<Engine::Camera> _camera;
    std::shared_ptr<Engine::Texture> _texture;
    std::shared_ptr<Engine::RenderTexture> _renderTex;
};

}  // namespace Kelvary
