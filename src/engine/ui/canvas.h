#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {

class Camera;

/// Makes its object's rectangle cover a camera's view, by setting its size, scale and position when it is
/// enabled and when a setting changes. What draws the contents is decided by their layers, as everywhere.
/// A canvas inside another one does nothing.
class Canvas : public Component {
public:
    static void Describe(Base::TypeBuilder<Canvas>& type);

    /// Without one, the main camera's view is covered.
    const Ref<Camera>& GetCamera() const { return _camera; }
    void SetCamera(const Ref<Camera>& camera);

    /// Along z from the camera; it may be negative.
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance);

    /// Screen pixels to a canvas unit.
    float ScaleFactor() const;

    void Fit();

protected:
    void HandleEnable() override { Fit(); }
    void HandleParentChange() override { Fit(); }

private:
    Ref<Camera> _camera;
    float _planeDistance = 0;
};

/// Sets the unit of the canvas beside it. Without one, a unit is a pixel.
class CanvasScaler : public Component {
public:
    /// `Expand` makes the canvas at least as large as the reference resolution in both directions.
    enum class Mode { ConstantPixelSize, Expand };

    static void Describe(Base::TypeBuilder<CanvasScaler>& type);

    void SetMode(Mode mode);
    void SetReferenceResolution(const Vector2& resolution);

    float ScaleFactor() const;

protected:
    void HandleEnable() override { FitCanvas(); }

private:
    void FitCanvas() const;

    Mode _mode = Mode::Expand;
    Vector2 _referenceResolution{1080, 1920};
};

/// Anchors its rectangle, whose parent covers the screen, to the screen's safe area.
class SafeArea : public Component {
protected:
    void HandleEnable() override;
};

}  // namespace Engine
