/*
 * Fits a canvas to what its camera sees. `Canvas::Fit` divides the screen's size by the scaler's
 * factor to get the size in canvas units, then scales the object so that this size fills the view.
 * Setters on either component end in `Fit`, so the rectangle follows a changed setting at once.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "engine/scene/rect_transform.h"

namespace Engine {

void Canvas::Describe(Base::TypeBuilder<Canvas>& type) {
    type.Field("camera", &Canvas::_camera).Field("planeDistance", &Canvas::_planeDistance);
}

void Canvas::SetCamera(const Ref<Camera>& camera) {
    _camera = camera;
    Fit();
}

void Canvas::SetPlaneDistance(float distance) {
    _planeDistance = distance;
    Fit();
}

float Canvas::ScaleFactor() const {
    const Ref<CanvasScaler> scaler = GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactor() : 1;
}

void Canvas::Fit() {
    const SceneObject* const parent = Owner().Parent();
    // The search starts at the parent, so the canvas doesn't find itself.
    if (parent && parent->GetComponentInParent<Canvas>()) {
        return;
    }
    const Ref<Camera> camera = _camera ? _camera : Camera::Main();
    const Vector2 size = Screen::Size() / ScaleFactor();
    const Vector3 eye = camera ? camera->GetTransform().Position() : Vector3();

    const Ref<RectTransform> rect = Owner().GetOrAddComponent<RectTransform>();
    // An orthographic camera sees twice its size in height. With a size of 5 and a canvas 2000
    // units high, the scale is 10 / 2000 = 0.005.
    GetTransform().SetLocalScale(Vector3::One() * (camera ? 2 * camera->OrthographicSize() / size.y : 1));
    GetTransform().SetPosition(eye + Vector3::Forward() * _planeDistance);
    rect->SetSize(size);
}

void CanvasScaler::Describe(Base::TypeBuilder<CanvasScaler>& type) {
    type.Field("mode", &CanvasScaler::_mode)
        .Field("referenceResolution", &CanvasScaler::_referenceResolution);
}

void CanvasScaler::SetMode(Mode mode) {
    _mode = mode;
    FitCanvas();
}

void CanvasScaler::SetReferenceResolution(const Vector2& resolution) {
    _referenceResolution = resolution;
    FitCanvas();
}

float CanvasScaler::ScaleFactor() const {
    if (_mode == Mode::ConstantPixelSize) {
        return 1;
    }
    // The smaller ratio gives the larger canvas. With a reference of 1080 by 1920, a screen of
    // 1440 by 1920 gives min(1.33, 1) = 1, so the canvas is 1440 units wide.
    return std::min(Screen::Size().x / _referenceResolution.x, Screen::Size().y / _referenceResolution.y);
}

void CanvasScaler::FitCanvas() const {
    if (const Ref<Canvas> canvas = GetComponent<Canvas>()) {
        canvas->Fit();
    }
}

void SafeArea::HandleEnable() {
    const Rect area = Screen::SafeArea();
    const Vector2 screen = Screen::Size();
    const Ref<RectTransform> rect = Owner().GetOrAddComponent<RectTransform>();
    // Anchors are shares of the parent: an area from 100 to 1900 on a screen 2000 high gives 0.05
    // and 0.95. The zero offsets below then put the edges exactly on them.
    rect->SetAnchors({area.x / screen.x, area.y / screen.y},
                     {area.XMax() / screen.x, area.YMax() / screen.y});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

}  // namespace Engine
