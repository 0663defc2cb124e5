#pragma once

#include "base/event.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {
class Collider;
class TapGesture;
class TransformGesture;
enum class GestureState;
}  // namespace Engine

namespace Kelvary {

/// Lets the player look closely at its object: a pinch or a tap zooms, and a drag pans within an elastic
/// border. The local scale is the zoom, and the local position the pan.
class TransformGestureTarget : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<TransformGestureTarget>& type);

    /// Halves the distance by which the object is beyond its border.
    void ClampPosition();

    Engine::Ref<Engine::TransformGesture> Touch;
    Engine::Ref<Engine::TapGesture> Tap;
    Engine::Ref<Engine::Collider> Collider;
    float MaxScale = 1;

    /// At the end of every gesture, once any has scaled, or moved, the object.
    Base::Event<> OnScaled;
    Base::Event<> OnMoved;

protected:
    void HandleStart() override;

private:
    void OnTouchStateChanged(Engine::GestureState state);
    void FollowFingers();
    void Release();
    void ToggleZoom();
    void MoveBy(const Engine::Vector3& step);
    Engine::Routine Glide(Engine::Vector3 force);

    Engine::Vector3 _prevDetlaPos;
    Engine::RoutineHandle _inertion;
    bool _wasScaled = false;
    bool _wasMoved = false;
};

}  // namespace Kelvary
