/*
 * Renders what a dedicated camera sees into an offscreen square and copies the pixels to a
 * texture, building both on the first shot and reusing them.
 */
#include "game/screens/result/screenshoter.h"

#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/scene/rect_transform.h"

namespace Kelvary {
namespace {

constexpr int SAMPLES = 4;

}

void Screenshoter::Describe(Base::TypeBuilder<Screenshoter>& type) {
    type.Field("_camera", &Screenshoter::_camera);
}

std::shared_ptr<Engine::Texture> Screenshoter::Take() {
    if (!_renderTex) {
        SetUp();
    }
    _camera->SetEnabled(true);
    auto previous = Engine::RenderTexture::Active();
    // ReadPixels reads the active target, so this one must stay active until the copy is done; the
    // previous one is then put back.
    Engine::RenderTexture::SetActive(_renderTex);
    _camera->Render();
    _texture->ReadPixels({0, 0, SIDE, SIDE});
    Engine::RenderTexture::SetActive(std::move(previous));
    _camera->SetEnabled(false);
    return _texture;
}

void Screenshoter::SetUp() {
    _renderTex = std::make_shared<Engine::RenderTexture>(SIDE, SIDE, SAMPLES);
    _texture = std::make_shared<Engine::Texture>(SIDE, SIDE);
    _texture->SetName("Screenshot");

    const Engine::Vector2 size = GetTransform().GetRect()->Size();
    // Half the height in world units: a rectangle 10 units high gives 5. It is measured once, at
    // the first shot.
    _camera->SetOrthographicSize(GetTransform().TransformVector({size.x, size.y, 0}).y / 2);
    _camera->SetTargetTexture(_renderTex);
}

void Screenshoter::HandleDestroy() {
    if (_renderTex) {
        _renderTex->Release();
    }
}

}  // namespace Kelvary
