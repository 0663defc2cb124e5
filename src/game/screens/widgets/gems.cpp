/*
 * Drives the hint bubble as a small state machine: `Show` starts `In`, then come `Staying`, `Out`
 * and `Idle`. `HandleFrame` advances `_animation` from 0 to 1 in each moving state, and the two
 * step methods turn it into position and unfolding.
 */
#include "game/screens/widgets/gems.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/describe.h"
#include "framework/ease.h"
#include "game/core/game.h"
#include "presentation/legacy/localized.h"
#include "presentation/text/text_label.h"
#include "presentation/toolkit/vq_sprite.h"

namespace Kelvary {
namespace {

constexpr float ANIMATION_SECONDS = 0.5f;
constexpr float FOLDED_TEXT_SCALE = 0.1f;

}  // namespace

void GemsHint::Describe(Base::TypeBuilder<GemsHint>& type) {
    type.Field("_back", &GemsHint::_back)
        .Field("_textLabel", &GemsHint::_textLabel)
        .Field("_localiser", &GemsHint::_localiser)
        .Field("_moveBy", &GemsHint::_moveBy);
}

void GemsHint::HandleCreate() {
    _transform = GetTransform().GetRect();
}

// A call before the last bubble has left replaces its callback, which is then not called.
void GemsHint::Show(const std::string& key, float stayFor, Base::Action callback) {
    _localiser->SetLocalizationKey(key);
    _stayFor = stayFor;
    _callback = std::move(callback);
    AnimateIn();
}

void GemsHint::AnimateIn() {
    Unfold(0);
    Begin(State::In);
}

void GemsHint::AnimateOut() {
    Begin(State::Out);
}

// Takes the present position as the start, so each move goes on from where the bubble stands.
void GemsHint::Begin(State state) {
    _state = state;
    _animation = 0;
    _startedPos = _transform->AnchoredPosition();
}

void GemsHint::HandleFrame() {
    if (_state == State::Staying) {
        _stayFor -= Engine::Time::DeltaTime();
        // With a stay of zero or less the bubble leaves on the first frame after its arrival.
        // `AnimateOut` changes the state, so the first step out follows in this same frame.
        if (_stayFor <= 0) {
            AnimateOut();
        }
    }
    if (_state == State::Idle || _state == State::Staying) {
        return;
    }
    // A frame of 0.05 s adds 0.1; the cap makes the last step land exactly on 1.
    _animation = std::min(1.0f, _animation + Engine::Time::DeltaTime() / ANIMATION_SECONDS);
    if (_state == State::In) {
        StepIn();
    } else {
        StepOut();
    }
}

void GemsHint::StepIn() {
    // The text unfolds only in the second half of the slide: 0.5 still gives 0, and 0.75 gives
    // 0.5.
    const float secondHalf = std::max(0.0f, 2 * _animation - 1);
    Unfold(Ease::Cubic::EaseOut(secondHalf, 0, 1, 1));
    _transform->SetAnchoredPosition(_startedPos + _moveBy * Ease::Cubic::EaseOut(_animation, 0, 1, 1));
    if (_animation >= 1) {
        _state = State::Staying;
    }
}

void GemsHint::StepOut() {
    // The mirror image: at 0.25 this is 0.5, and from 0.5 on the bubble is folded while it slides
    // on.
    const float firstHalf = std::min(1.0f, 2 * _animation);
    Unfold(Ease::Cubic::EaseIn(firstHalf, 1, -1, 1));
    const float distance = Game::Instance()->ScreenCoords().XMax();
    _transform->SetAnchoredPosition(
        {Ease::Cubic::EaseIn(_animation, _startedPos.x, distance, 1), _startedPos.y});
    if (_animation >= 1) {
        // Idle first: the callback may show the next hint.
        _state = State::Idle;
        _callback();
    }
}

// Half open, the width is 106 + 714 * 0.5 = 463, the text's horizontal scale 0.55 and its alpha
// 0.5.
void GemsHint::Unfold(float share) {
    _back->SetDimensions({W_MIN + (W_MAX - W_MIN) * share, _back->dimensions().y});
    _textLabel->GetTransform().SetLocalScale({FOLDED_TEXT_SCALE + (1 - FOLDED_TEXT_SCALE) * share, 1, 1});
    _textLabel->SetColor(_textLabel->GetColor().WithAlpha(share));
}

}  // namespace Kelvary
