#pragma once

#include <string>

#include "engine/scene/rect_transform.h"
#include "presentation/controls/scale_button.h"

class Localized;
class TextLabel;
class vqSlicedSprite;

namespace Kelvary {

class GemsButton : public ScaleButton {};
class GemsLabel : public Engine::Component {};
class GemsPanel : public Engine::Component {};

/// A bubble that slides in, unfolds its text, stays, and leaves to the right.
class GemsHint : public Engine::Component {
public:
    static constexpr float W_MIN = 106;
    static constexpr float W_MAX = 820;

    static void Describe(Base::TypeBuilder<GemsHint>& type);

    /// `callback` is called when the bubble has left again.
    void Show(const std::string& key, float stayFor, Base::Action callback = {});
    void AnimateIn();
    void AnimateOut();

protected:
    void HandleCreate() override;

private:
    enum class State { Idle, In, Staying, Out };

    void HandleFrame() override;
    void Begin(State state);
    void StepIn();
    void StepOut();
    /// From 0, a disc without text, to 1.
    void Unfold(float share);

    Engine::Ref<vqSlicedSprite> _back;
    Engine::Ref<TextLabel> _textLabel;
    Engine::Ref<Localized> _localiser;
    Engine::Vector2 _moveBy{880, 0};

    Engine::Ref<Engine::RectTransform> _transform;
    State _state = State::Idle;
    float _animation = 0;
    float _stayFor = 0;
    Base::Action _callback;
    Engine::Vector2 _startedPos;
};

}  // namespace Kelvary
