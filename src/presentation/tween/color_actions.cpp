/*
 * Moves the chosen channels of a target's colour from the value read at the start by a delta
 * scaled with progress; ColorTo works out that delta from an end colour and reuses the update of
 * ColorBy.
 */
#include "presentation/tween/color_actions.h"

namespace QuorinTween {
namespace {

using Engine::Color;

constexpr struct {
    ColorChannels flag;
    float Color::*value;
} CHANNELS[] = {
    {ColorChannels::R, &Color::r},
    {ColorChannels::G, &Color::g},
    {ColorChannels::B, &Color::b},
    {ColorChannels::A, &Color::a},
};

}  // namespace

ColorBy::ColorBy(const Color& change, float duration)
    : TweenInterval(duration), _delta(change), _channels(ColorChannels::None) {
    for (const auto& [flag, value] : CHANNELS) {
        if (change.*value != 0) {
            _channels = _channels | flag;
        }
    }
}

void ColorBy::Start(ITarget& target) {
    TweenInterval::Start(target);
    _startValue = target.GetColor();
}

void ColorBy::Update(float progress) {
    // A union goes on updating its children after one of them has stopped it.
    if (!_target) {
        return;
    }
    // Read anew on each update, so that channels outside the mask keep what others wrote.
    Color color = _target->GetColor();
    for (const auto& [flag, value] : CHANNELS) {
        // True when the mask already holds the flag: for RGB, 7 | 4 is 7, but 7 | 8 is 15, so
        // alpha is skipped.
        if ((_channels | flag) == _channels) {
            color.*value = _startValue.*value + _delta.*value * progress;
        }
    }
    _target->SetColor(color);
}

ColorTo::ColorTo(const Color& color, float duration, ColorChannels channels)
    : ColorBy(Color(), duration), _endValue(color) {
    // The base found no channels in its zero change, so the mask is set here.
    _channels = channels;
}

void ColorTo::Start(ITarget& target) {
    // Has to come first, as it reads the start value: from 0.25 to 1 the delta is 0.75, and half
    // way gives 0.625.
    ColorBy::Start(target);
    for (const auto& [flag, value] : CHANNELS) {
        _delta.*value = _endValue.*value - _startValue.*value;
    }
}

}  // namespace QuorinTween
