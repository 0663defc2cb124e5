/*
 * Keeps the thumb's place and the value in step: SetValue turns a value into a place, and
 * FollowDrag, called by the gesture, turns a place into a value.
 */
#include "game/puzzle/photo/slider.h"

#include "engine/input/gestures.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"

namespace Kelvary {

namespace {

constexpr float THUMB_DEPTH = -0.2f;
constexpr float SMALLEST_CHANGE = 0.01f;

}  // namespace

void Slider::Describe(Base::TypeBuilder<Slider>& type) {
    type.Field("_gesture", &Slider::_gesture);
}

void Slider::SetValue(float value) {
    _value = Engine::Math::Clamp01(value);
    GetTransform().SetLocalPosition({Engine::Math::Lerp(START_POS, END_POS, _value), 0, THUMB_DEPTH});
}

void Slider::HandleStart() {
    if (!_gesture) {
        _gesture = Owner().GetOrAddComponent<Engine::TransformGesture>();
    }
    _gesture->Transformed.Add(this, &Slider::FollowDrag);
}

void Slider::FollowDrag() {
    Engine::Vector3 position = GetTransform().LocalPosition();
    position.x = Engine::Math::Clamp(position.x + _gesture->DeltaPosition().x, START_POS, END_POS);
    GetTransform().SetLocalPosition(position);

    const float value = (position.x - START_POS) / LENGTH;
    // Compared with the last value raised, so slow drags add up: steps of 0.004 raise on the
    // third, at 0.012. The thumb itself moves every time.
    if (std::abs(value - _value) >= SMALLEST_CHANGE) {
        _value = value;
        ValueChanged.Raise(value);
    }
}

}  // namespace Kelvary
