/*
 * Animates two button decorations from frame time. `ButtonWaiter` starts its dots one after
 * another and sends each along a line again and again, with `Place` turning progress into
 * position, angle and opacity. `ButtonWaveAnimation` starts a routine at intervals that drives one
 * material value from zero upwards. `Invoke` starts the same wave on demand and leaves the
 * interval timer alone.
 */
#include "presentation/controls/button_effects.h"

#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "presentation/toolkit/vq_sprite.h"

void ButtonWaiter::Describe(Base::TypeBuilder<ButtonWaiter>& type) {
    type.Field("Dots", &ButtonWaiter::Dots)
        .Field("Curve", &ButtonWaiter::Curve)
        .Field("Delay", &ButtonWaiter::Delay)
        .Field("Width", &ButtonWaiter::Width)
        .Field("AnimationTime", &ButtonWaiter::AnimationTime)
        .Field("Rotation", &ButtonWaiter::Rotation);
}

int ButtonWaiter::Layer() const {
    return Owner().Layer();
}

void ButtonWaiter::SetLayer(int layer) {
    Owner().SetLayer(layer);
    for (const auto& dot : Dots) {
        dot->Owner().SetLayer(layer);
    }
}

// The alpha given here lasts only until `Place` next moves the dot.
void ButtonWaiter::SetColor(const Engine::Color& color) {
    for (const auto& dot : Dots) {
        dot->SetColor(color);
    }
}

void ButtonWaiter::SetScale(const Engine::Vector3& scale) {
    for (const auto& dot : Dots) {
        dot->SetScale(scale);
    }
}

void ButtonWaiter::HandleStart() {
    for (const auto& dot : Dots) {
        dot->GetTransform().SetLocalRotation({});
        // Progress 0 means the left end and full transparency, so a dot stays invisible until its
        // timer starts.
        Place(*dot, 0);
    }
}

void ButtonWaiter::HandleFrame() {
    const float deltaSeconds = Engine::Time::DeltaTime();
    // The timer at index i belongs to the dot at index i. At most one is added per frame, and the
    // leftover of `_delay` carries over to keep the spacing even.
    if (_timers.size() < Dots.size()) {
        _delay -= deltaSeconds;
        if (_delay <= 0) {
            _delay += Delay;
            _timers.push_back(0);
        }
    }
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        _timers[i] += deltaSeconds;
        // The curve may overshoot; clamping keeps the dot on its line and the opacity between 0
        // and 1.
        Place(*Dots.at(i), Engine::Math::Clamp01(Curve.Evaluate(_timers[i] / AnimationTime)));
        // Keeps the part beyond a full run: with a time of 2, a timer at 2.1 goes on from 0.1. A
        // time of 0 is kept away from `fmod`, which would give NaN.
        _timers[i] = AnimationTime > 0 ? std::fmod(_timers[i], AnimationTime) : 0;
    }
}

void ButtonWaiter::Place(vqSprite& dot, float along) const {
    // Centred on the parent: a width of 100 runs from -50 to 50.
    dot.GetTransform().SetLocalPosition({Width * (along - 0.5f), 0, 0});
    if (Rotation != 0) {
        dot.GetTransform().SetLocalEulerAngles({0, 0, Rotation * along});
    }
    // Opacity rises to the middle and falls again: 0 at the start, 0.5 at a quarter, 1 at half
    // way, 0 at the end.
    dot.SetColor(dot.color().WithAlpha(1 - std::abs(2 * along - 1)));
}

void ButtonWaveAnimation::Describe(Base::TypeBuilder<ButtonWaveAnimation>& type) {
    type.Field("Speed", &ButtonWaveAnimation::Speed)
        .Field("Period", &ButtonWaveAnimation::Period)
        .Field("EnabledWave", &ButtonWaveAnimation::EnabledWave)
        .Field("_renderer", &ButtonWaveAnimation::_renderer);
}

void ButtonWaveAnimation::Invoke() {
    StartRoutine(Wave());
}

void ButtonWaveAnimation::HandleStart() {
    if (!_renderer) {
        _renderer = GetComponent<Engine::MeshRenderer>();
    }
    _material = _renderer->OwnMaterial();
}

void ButtonWaveAnimation::HandleFrame() {
    // The interval timer also stops while the wave is off, and continues from the same value
    // afterwards.
    if (!EnabledWave) {
        return;
    }
    if (_time >= Period) {
        Invoke();
        _time = 0;
    }
    _time += Engine::Time::DeltaTime();
}

Engine::Routine ButtonWaveAnimation::Wave() {
    // `Speed` is in waves per second, so 2 makes a wave last half a second. It must be above 0 for
    // the loop to end.
    for (float progress = 0; progress < 1;) {
        // `Invoke` may come before `HandleStart` has fetched the material; progress then advances
        // without being shown.
        if (_material) {
            _material->SetFloat("_Progress", progress * WAVE_MAX);
        }
        progress += Engine::Time::DeltaTime() * Speed;
        co_await Engine::NextFrame();
    }
}
