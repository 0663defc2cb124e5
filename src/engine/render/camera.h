#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {

class Material;
class RenderTexture;

/// A component beside a camera whose material the camera's finished picture goes through, as its main
/// texture, while the component is enabled. The first such component counts. Where the camera clears a
/// texture to transparent, the material runs only on and near what was drawn.
class IPostEffect {
public:
    /// Asked before each pass; null leaves the picture as it is.
    virtual std::shared_ptr<Material> PostEffectMaterial() = 0;

protected:
    ~IPostEffect() = default;
};

/// An orthographic view from the object's position along +z; its rotation and scale play no part. Enabled
/// cameras draw in every frame: first those with a target texture, and each group by ascending depth.
class Camera : public Component {
public:
    enum class ClearMode { Color, Nothing };

    static constexpr std::uint32_t ALL_LAYERS = 0xffffffff;

    static void Describe(Base::TypeBuilder<Camera>& type);

    /// The enabled ones, in the order they were enabled.
    static const std::vector<Ref<Camera>>& AllEnabled();
    /// The first to draw on the screen; empty when there is none.
    static Ref<Camera> Main();

    bool IsOrthographic() const { return true; }
    /// Half the height of the view, in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float halfHeight) { _orthographicSize = halfHeight; }
    /// In degrees. Kept for whoever animates it; an orthographic view does not use it.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }

    /// Distances along z from the camera, which may be negative. A renderer wholly outside is left out.
    float NearPlane() const { return _nearPlane; }
    float FarPlane() const { return _farPlane; }
    void SetNearPlane(float distance) { _nearPlane = distance; }
    void SetFarPlane(float distance) { _farPlane = distance; }

    /// Bit n stands for layer n.
    std::uint32_t LayerMask() const { return _layerMask; }
    void SetLayerMask(std::uint32_t mask) { _layerMask = mask; }
    bool SeesLayer(int layer) const { return ((_layerMask >> layer) & 1) != 0; }

    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    ClearMode GetClearMode() const { return _clearMode; }
    void SetClearMode(ClearMode mode) { _clearMode = mode; }
    const Color& BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& color) { _backgroundColor = color; }

    /// Null for the screen.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return _targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _targetTexture = std::move(texture); }

    /// The part of the target that it draws on, from 0 to 1.
    const Rect& Viewport() const { return _viewport; }
    void SetViewport(const Rect& viewport) { _viewport = viewport; }
    /// The same in pixels.
    Rect PixelArea() const;
    /// Width over height.
    float Aspect() const;

    /// Viewport points run from 0 to 1, screen points are pixels; both start at the bottom left, and their
    /// z is the distance from the camera.
    Vector3 ViewportToWorld(const Vector3& point) const;
    Vector3 WorldToViewport(const Vector3& point) const;
    Vector3 ScreenToWorld(const Vector3& point) const;
    Vector3 WorldToScreen(const Vector3& point) const;

    /// Draws now, enabled or not.
    void Render();

protected:
    void HandleEnable() override;
    void HandleDisable() override;

private:
    float _orthographicSize = 960;
    float _fieldOfView = 60;
    float _nearPlane = -2000;
    float _farPlane = 2000;
    std::uint32_t _layerMask = ALL_LAYERS;
    float _depth = 0;
    ClearMode _clearMode = ClearMode::Color;
    Color _backgroundColor{0, 0, 0, 1};
    std::shared_ptr<RenderTexture> _targetTexture;
    Rect _viewport{0, 0, 1, 1};
};

}  // namespace Engine
