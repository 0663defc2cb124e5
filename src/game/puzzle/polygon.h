#pragma once

#include <limits>
#include <memory>
#include <string_view>

#include "engine/scene/component.h"
#include "game/puzzle/polygon_data.h"

namespace Engine {
class Mesh;
class TransformGesture;
}  // namespace Engine

namespace Kelvary {

/// A loose piece: one triangle of an artwork, which keeps facing the player however its sphere turns.
class Polygon : public Engine::Component {
public:
    static constexpr std::string_view SHADER = "Geometry/Polygon";
    static constexpr std::string_view SHADOW_KEYWORD = "DRAW_SHADOW";
    /// Off screen: where a new piece waits for the sphere.
    static constexpr Engine::Vector3 ZERO_POSITION{-1700, 1500, 0};
    /// The room that a piece takes on the belt.
    static constexpr float WIDTH = 220;
    static constexpr float HEIGHT = 350;

    static void Describe(Base::TypeBuilder<Polygon>& type);

    static void SetGlobalShadow(bool enabled);

    /// Builds the mesh, once. A dark piece gets a light outline if the theme is dark at that moment.
    void Init(const PolygonData& data, float maxScale, const Engine::Ref<Engine::Transform>& centerTransform);

    int Idx() const { return _data.Idx; }
    Engine::Transform& CachedTransform() const { return GetTransform(); }
    const std::shared_ptr<Engine::Mesh>& Mesh() const { return _mesh; }

    // The measures of the belt's arc.
    const Engine::Vector2& Size() const { return _size; }
    Engine::Vector2 ScaledSize() const { return _size * _scale; }
    float LeftScaledWidth() const { return (_size.x / 2 - _center.x) * _scale; }
    float RightScaledWidth() const { return (_size.x / 2 + _center.x) * _scale; }
    bool BindPosition() const { return _bindPosition; }
    void SetBindPosition(bool isBound);

    /// Only the first plan counts.
    void PlanShiningIfNeed(float delay);
    void Shine();

    /// Its place on the belt's arc; the object is not moved there.
    Engine::Vector3 Position = ZERO_POSITION;
    Engine::Ref<Engine::TransformGesture> Gesture;

protected:
    void HandleCreate() override;
    void HandleEnable() override;
    void HandleDisable() override;

private:
    static constexpr float NO_SHINE = std::numeric_limits<float>::max();

    PolygonData _data;
    std::shared_ptr<Engine::Mesh> _mesh;
    Engine::Vector2 _size;
    Engine::Vector2 _center;
    float _scale = 1;
    float _appearingDelay = NO_SHINE;
    bool _blinked = true;
    bool _bindPosition = true;
};

}  // namespace Kelvary
