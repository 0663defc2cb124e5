/*
 * Keeps the list of enabled cameras, describes a camera's fields for the scene, and converts
 * points between world, viewport and screen. HandleEnable and HandleDisable change the list, while
 * Main and the drawing code read it. PixelArea turns the viewport into pixels of the target
 * texture or the screen, and the conversions build on it, so they follow the current size of
 * either.
 */
#include "engine/render/camera.h"

#include "base/statics.h"
#include "engine/assets/asset.h"
#include "engine/core/application.h"
#include "engine/render/draw.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

constexpr int LAYER_COUNT = 32;

Base::Static<std::vector<Ref<Camera>>> enabledCameras;

// With `isSeen` false this lists the layers that the camera leaves out. The full mask gives 32
// numbers for "layers" and none for "hiddenLayers".
template <bool isSeen>
std::vector<int> ListLayers(const Camera& camera) {
    std::vector<int> layers;
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        if (camera.SeesLayer(layer) == isSeen) {
            layers.push_back(layer);
        }
    }
    return layers;
}

// Both properties write the same mask, so the one that is set last decides. Hidden layers {0, 2}
// collect the bits 5, which are stored as 0xfffffffa.
template <bool isSeen>
void ChooseLayers(Camera& camera, const std::vector<int>& layers) {
    std::uint32_t mask = 0;
    for (const int layer : layers) {
        // Checked before the shift, which is undefined for a negative count or for 32 and more.
        // The throw also comes before SetLayerMask, so a bad list leaves the camera's mask as it
        // was.
        if (layer < 0 || layer >= LAYER_COUNT) {
            throw AssetError("layers run from 0 to 31");
        }
        mask |= 1u << layer;
    }
    camera.SetLayerMask(isSeen ? mask : ~mask);
}

}  // namespace

void Camera::Describe(Base::TypeBuilder<Camera>& type) {
    type.Extends<Component>()
        .Field("orthographicSize", &Camera::_orthographicSize)
        .Field("fieldOfView", &Camera::_fieldOfView)
        .Field("nearPlane", &Camera::_nearPlane)
        .Field("farPlane", &Camera::_farPlane)
        .Field("depth", &Camera::_depth)
        .Field("clear", &Camera::_clearMode)
        .Field("backgroundColor", &Camera::_backgroundColor)
        .Field("viewport", &Camera::_viewport)
        .Property("layers", &ListLayers<true>, &ChooseLayers<true>)
        .Property("hiddenLayers", &ListLayers<false>, &ChooseLayers<false>);
}

const std::vector<Ref<Camera>>& Camera::AllEnabled() {
    return *enabledCameras;
}

Ref<Camera> Camera::Main() {
    Ref<Camera> first;
    for (const Ref<Camera>& camera : *enabledCameras) {
        // The strict comparison lets the camera that was enabled first win among equal depths, as
        // it does in the painting order.
        if (!camera->_targetTexture && (!first || camera->_depth < first->_depth)) {
            first = camera;
        }
    }
    return first;
}

Rect Camera::PixelArea() const {
    const float width = _targetTexture ? _targetTexture->Width() : Screen::Width();
    const float height = _targetTexture ? _targetTexture->Height() : Screen::Height();
    return {_viewport.x * width, _viewport.y * height, _viewport.width * width, _viewport.height * height};
}

float Camera::Aspect() const {
    const Rect area = PixelArea();
    // An area without height gives 1 rather than a division by zero.
    return area.height > 0 ? area.width / area.height : 1;
}

Vector3 Camera::ViewportToWorld(const Vector3& point) const {
    const Rect area = PixelArea();
    const float height = 2 * _orthographicSize;
    // Multiplied before it is divided, so that a screen of 9 : 16 is exactly 1080 units wide.
    const float width = area.height > 0 ? height * area.width / area.height : height;
    return GetTransform().Position() + Vector3{(point.x - 0.5f) * width, (point.y - 0.5f) * height, point.z};
}

Vector3 Camera::WorldToViewport(const Vector3& point) const {
    const Vector3 offset = point - GetTransform().Position();
    const float height = 2 * _orthographicSize;
    return {offset.x / (height * Aspect()) + 0.5f, offset.y / height + 0.5f, offset.z};
}

Vector3 Camera::ScreenToWorld(const Vector3& point) const {
    const Rect area = PixelArea();
    return ViewportToWorld({(point.x - area.x) / area.width, (point.y - area.y) / area.height, point.z});
}

Vector3 Camera::WorldToScreen(const Vector3& point) const {
    const Rect area = PixelArea();
    const Vector3 inViewport = WorldToViewport(point);
    return {area.x + inViewport.x * area.width, area.y + inViewport.y * area.height, inViewport.z};
}

void Camera::Render() {
    DrawCamera(*this);
}

void Camera::HandleEnable() {
    enabledCameras->emplace_back(this);
}

void Camera::HandleDisable() {
    std::erase(*enabledCameras, Ref(this));
}

}  // namespace Engine
