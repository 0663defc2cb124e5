#pragma once

#include "base/event.h"
#include "engine/scene/component.h"

namespace Engine {
class TransformGesture;
}

namespace Kelvary {

/// The thumb of a horizontal slider, whose track is centred on the thumb's parent.
class Slider : public Engine::Component {
public:
    static constexpr float START_POS = -330;
    static constexpr float END_POS = 330;
    static constexpr float LENGTH = END_POS - START_POS;

    static void Describe(Base::TypeBuilder<Slider>& type);

    /// From 0 to 1. Setting it moves the thumb, and raises nothing.
    float Value() const { return _value; }
    void SetValue(float value);

    /// A drag has changed the value by a hundredth or more.
    Base::Event<float> ValueChanged;

protected:
    void HandleStart() override;

private:
    void FollowDrag();

    /// The one on this object, unless set.
    Engine::Ref<Engine::TransformGesture> _gesture;
    float _value = 0;
};

}  // namespace Kelvary
