/*
 * Turns touch gestures into the zoom and pan of the object's transform. While fingers move, each
 * change scales and shifts the object, and the release hands the last steps to a routine that lets
 * it glide to rest. Both go through MoveBy, which applies the elastic border after each step. A
 * tap runs tweens instead, which a new touch stops.
 */
#include "game/puzzle/transform_gesture_target.h"

#include <cmath>

#include "engine/input/collider.h"
#include "engine/input/gestures.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "game/core/game.h"
#include "presentation/tween/tweens.h"

namespace Kelvary {

using namespace QuorinTween;
using Engine::Vector3;

namespace {

constexpr float BORDER_SCREEN_SHARE = 0.3f;
constexpr float BORDER_MARGIN = 100;
/// The share of a glide's force that comes from the step before the release.
constexpr float LAST_STEP_WEIGHT = 0.95f;
constexpr float GLIDE_DECAY_PER_FRAME = 0.86f;
constexpr float SMALLEST_GLIDE = 0.01f;
constexpr float SMALLEST_ZOOM_STEP = 0.5f;
constexpr float ZOOM_IN_SECONDS = 1;
constexpr float ZOOM_OUT_SECONDS = 0.25f;

// Returns the midpoint between the value and the limit on its side: with a limit of 100, 300
// becomes 200 and -300 becomes -200. Values within the limit are untouched.
float PullBack(float value, float limit) {
    return std::abs(value) > limit ? (value + std::copysign(limit, value)) / 2 : value;
}

}  // namespace

void TransformGestureTarget::Describe(Base::TypeBuilder<TransformGestureTarget>& type) {
    type.Field("Touch", &TransformGestureTarget::Touch)
        .Field("Tap", &TransformGestureTarget::Tap)
        .Field("Collider", &TransformGestureTarget::Collider)
        .Field("MaxScale", &TransformGestureTarget::MaxScale);
}

void TransformGestureTarget::HandleStart() {
    Touch->StateChanged.Add(this, &TransformGestureTarget::OnTouchStateChanged);
    Tap->Tapped.Add(this, &TransformGestureTarget::ToggleZoom);
}

void TransformGestureTarget::ClampPosition() {
    Engine::Transform& transform = GetTransform();
    // The border widens with the zoom: a screen width of 1000 at scale 2 gives 1000 * 0.3 * 2 +
    // 100 = 700. The same limit serves both axes.
    const float limit =
        Game::Instance()->ScreenCoords().width * BORDER_SCREEN_SHARE * transform.LocalScale().x +
        BORDER_MARGIN;
    const Vector3 position = transform.LocalPosition();
    transform.SetLocalPosition({PullBack(position.x, limit), PullBack(position.y, limit), position.z});
}

void TransformGestureTarget::OnTouchStateChanged(Engine::GestureState state) {
    if (state == Engine::GestureState::Began) {
        // A zoom tween still running would go on writing the scale and position that the fingers
        // now set.
        StopAllTweens(GetTransform());
    } else if (state == Engine::GestureState::Changed) {
        FollowFingers();
    } else if (state == Engine::GestureState::Ended) {
        Release();
    }
}

void TransformGestureTarget::FollowFingers() {
    _prevDetlaPos = Touch->DeltaPosition();
    _wasMoved |= _prevDetlaPos != Vector3::Zero();
    _wasScaled |= Touch->DeltaScale() != 1;
    // At scale 2 with a MaxScale of 2.5, a DeltaScale of 1.5 asks for 3 and gets 2.5. MaxScale
    // must be at least 1 for the range to hold.
    const float zoom =
        Engine::Math::Clamp(GetTransform().LocalScale().x * Touch->DeltaScale(), 1.0f, MaxScale);
    GetTransform().SetLocalScale({zoom, zoom, 1});
    MoveBy(_prevDetlaPos);
}

void TransformGestureTarget::Release() {
    // An older glide would add its steps to those of the new one.
    _inertion.Stop();
    // If the last step was 10 and the delta at release is 0, the force is 9.5, so lifting the
    // finger doesn't kill the glide.
    _inertion = StartRoutine(Glide(Vector3::Lerp(Touch->DeltaPosition(), _prevDetlaPos, LAST_STEP_WEIGHT)));
    if (_wasScaled) {
        OnScaled.Raise();
    }
    if (_wasMoved) {
        OnMoved.Raise();
    }
}

Engine::Routine TransformGestureTarget::Glide(Vector3 force) {
    while (std::abs(force.x) > SMALLEST_GLIDE || std::abs(force.y) > SMALLEST_GLIDE) {
        // Decays before moving, so a force of 10 moves the object by 8.6, then by about 7.4. The
        // rate is per frame, not per second.
        force *= GLIDE_DECAY_PER_FRAME;
        MoveBy(force);
        co_await Engine::NextFrame();
    }
}

void TransformGestureTarget::MoveBy(const Vector3& step) {
    GetTransform().SetLocalPosition(GetTransform().LocalPosition() + step);
    ClampPosition();
}

void TransformGestureTarget::ToggleZoom() {
    Engine::Transform& transform = GetTransform();
    StopAllTweens(transform);
    const float room = MaxScale - transform.LocalScale().x;
    // Close to the maximum counts as zoomed in: with a MaxScale of 3, a scale of 2.6 leaves 0.4,
    // and the tap zooms out and recentres.
    if (room < SMALLEST_ZOOM_STEP) {
        RunTween(transform,
                 Union{ScaleTo(1, ZOOM_OUT_SECONDS), PositionTo(Vector3::Zero(), ZOOM_OUT_SECONDS)});
        return;
    }
    const Vector3 tapped = Game::Instance()->WorldCamera->ScreenToWorld(Vector3::From(Tap->ScreenPosition()));
    // The shift makes up for the growth around the object's position. From scale 1 to 3, a tap 10
    // to its right moves it by -20, while the tapped point goes from 10 to 30 away, and so stays
    // in place.
    RunTween(transform,
             EaseExponentialOut(Union{ScaleTo(MaxScale, MaxScale, ZOOM_IN_SECONDS),
                                      PositionBy((transform.Position() - tapped) * room, ZOOM_IN_SECONDS)}));
}

}  // namespace Kelvary
