/*
 * Drives one shader value through an endless cycle of two pulses and a rest. Each pulse feeds its
 * running time to the timed `SetGlow`, which picks an easing and passes the result to the plain
 * one.
 */
#include "presentation/controls/glow.h"

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/describe.h"
#include "framework/ease.h"

namespace {

constexpr std::string_view GLOW_VALUE = "_Alpha";

constexpr float EASE_IN_SHARE = 0.3f;
constexpr float RISE_SECONDS = 0.3f;
constexpr float PULSE_SECONDS = 0.7f;
constexpr float REST_SECONDS = 5;

}  // namespace

void BaseGlow::Describe(Base::TypeBuilder<BaseGlow>& type) {
    type.Extends<MaterialEffect>();
}

void BaseGlow::SetGlow(float time, float start, float change, float duration) {
    // With a duration of 0.3 s, the quartic ease covers the first 0.09 s and the quadratic one the
    // remainder.
    const auto ease = time <= duration * EASE_IN_SHARE ? Ease::Quart::EaseIn : Ease::Quad::EaseOut;
    SetGlow(ease(time, start, change, duration));
}

void BaseGlow::SetGlow(float value) {
    Material()->SetFloat(GLOW_VALUE, value);
}

Engine::Routine BaseGlow::StartEffect() {
    co_await Glow();
}

Engine::Routine BaseGlow::Glow() {
    while (true) {
        co_await Pulse();
        co_await Pulse();
        // A pulse runs for 0.7 s on a 0.3 s ease, so it stops at some leftover value that must be
        // cleared before the rest.
        SetGlow(0);
        for (float time = 0; time <= REST_SECONDS;) {
            time += Engine::Time::DeltaTime();
            co_await Engine::NextFrame();
        }
    }
}

Engine::Routine BaseGlow::Pulse() {
    for (float time = 0; time <= PULSE_SECONDS;) {
        SetGlow(time, 0, 1, RISE_SECONDS);
        time += Engine::Time::DeltaTime();
        co_await Engine::NextFrame();
    }
}
