/*
 * Plays a short light effect by changing shader values and the object's scale over several frames.
 * The base class holds the coroutines and writes the resting values on enabling, while the derived
 * class counts time in its frame handler and starts them. Shine and glare write different values
 * of the same material copy, so they can overlap.
 */
#include "presentation/controls/glare.h"

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/describe.h"

namespace {

constexpr std::string_view OFFSET_VALUE = "_Offset";
constexpr std::string_view SHINE_VALUE = "_Shine";

constexpr float GLARE_DELAY = 0.1f;
constexpr float SPEED = 6;
constexpr float SWELL = 1.0f / 6;
constexpr float FIRST_OFFSET = 1;
constexpr float RESTING_OFFSET = -1;

}  // namespace

void BaseGlare::Describe(Base::TypeBuilder<BaseGlare>& type) {
    type.Extends<MaterialEffect>();
}

Engine::Routine BaseGlare::StartEffect() {
    StartRoutine(Shine());
    // The shine takes about 1/6 s at speed 6, so it is still running when the glare begins after
    // 0.1 s.
    co_await Engine::Seconds(GLARE_DELAY);
    co_await Glare();
}

Engine::Routine BaseGlare::Shine() {
    for (float progress = 0; progress < 1;) {
        const float strength = std::sin(progress * Engine::Math::PI);
        GetTransform().SetLocalScale(Engine::Vector3::One() * (1 + strength * SWELL));
        Material()->SetFloat(SHINE_VALUE, strength);
        progress += SPEED * Engine::Time::DeltaTime();
        co_await Engine::NextFrame();
    }
    // The loop ends without a write for a progress of 1, so the scale and the shine are put back
    // here.
    GetTransform().SetLocalScale(Engine::Vector3::One());
    Material()->SetFloat(SHINE_VALUE, 0);
}

Engine::Routine BaseGlare::Glare() {
    for (float offset = FIRST_OFFSET; offset > RESTING_OFFSET;) {
        Material()->SetFloat(OFFSET_VALUE, offset);
        offset -= SPEED * Engine::Time::DeltaTime();
        co_await Engine::NextFrame();
    }
    Material()->SetFloat(OFFSET_VALUE, RESTING_OFFSET);
}

void BaseGlare::HandleEnable() {
    Material()->SetFloat(OFFSET_VALUE, RESTING_OFFSET);
    Material()->SetFloat(SHINE_VALUE, 0);
}

void LabelGlare::Describe(Base::TypeBuilder<LabelGlare>& type) {
    type.Extends<BaseGlare>()
        .Field("isOneTime", &LabelGlare::isOneTime)
        .Field("isPlayOnStart", &LabelGlare::isPlayOnStart)
        .Field("period", &LabelGlare::period);
}

void LabelGlare::HandleFrame() {
    if (!_isNeedPlay) {
        return;
    }
    // Without `isPlayOnStart`, the first glare also waits until more than `period` seconds have
    // been counted.
    if (isPlayOnStart || _time > period) {
        StartRoutine(StartEffect());
        _time = 0;
        _isNeedPlay = !isOneTime;
    }
    if (!isPlayOnStart) {
        _time += Engine::Time::DeltaTime();
    }
}
