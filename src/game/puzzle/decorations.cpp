/*
 * Animates the scenery: drifting backgrounds, confetti, a wave of distortion and a material's
 * progress value. A background moves its elements from `from` to `to` in each frame and picks new
 * goals when a move is over; its subclasses only supply the elements through `Targets`. The
 * confetti is a routine of timed waits that shifts its object between bursts. The wave follows its
 * curves frame by frame and rests until a restart is asked for.
 */
#include "game/puzzle/decorations.h"

#include "device_services/facades/vibration.h"
#include "engine/core/time.h"
#include "engine/effects/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "framework/ease.h"
#include "game/core/content/sound_manager.h"
#include "game/core/game.h"
#include "game/core/util/help.h"
#include "presentation/toolkit/vq_sprite.h"
#include "presentation/tween/targets.h"
#include "presentation/tween/tweens.h"
#include "services/extensions/scene_extensions.h"

using Engine::Ref;
using Engine::Vector3;
using QuorinTween::ITarget;

namespace {

/// A move to or from a place that many times as far out as home; each element goes further than the last.
struct Flight {
    Vector3 FarEnd(const Vector3& home, std::size_t index) const {
        // Scales the distance from the local origin. Flying in, the element at index 2 starts at
        // 1.5 + 2 * 0.05 = 1.6 times its home, so (100, 0) begins at (160, 0).
        return home * (spread + spreadStep * static_cast<float>(index));
    }

    float seconds;
    float spread;
    float spreadStep;
};

constexpr Flight FLY_IN{1.5f, 1.5f, 0.05f};
constexpr Flight FLY_AWAY{2.5f, 5, 0.3f};

}  // namespace

void FloatingBackground::Describe(Base::TypeBuilder<FloatingBackground>& type) {
    type.Field("MoveSize", &FloatingBackground::MoveSize).Field("MoveTime", &FloatingBackground::MoveTime);
}

void FloatingBackground::HandleCreate() {
    // The fly-in borrows `MoveTime`; `BeginNextMove` puts the authored value back.
    _moveTime = std::exchange(MoveTime, FLY_IN.seconds);
    // `Targets` is virtual and would not reach the subclass from a constructor, so the list is
    // built here.
    for (const Ref<ITarget>& target : Targets()) {
        const Vector3 home = target->LocalPosition();
        // The list's size before the insertion serves as the element's index. The authored
        // position is both home and the first goal; the element itself is not moved until
        // `HandleFrame` runs.
        _elements.push_back({target, home, FLY_IN.FarEnd(home, _elements.size()), home});
    }
}

Engine::Color FloatingBackground::GetColor() const {
    return _elements.empty() ? Engine::Color::White() : _elements.front().target->GetColor();
}

void FloatingBackground::SetColor(const Engine::Color& color) {
    for (const Element& element : _elements) {
        element.target->SetColor(element.target->GetColor().WithAlpha(color.a));
    }
}

void FloatingBackground::FlyAway() {
    _progress = 0;
    _last = true;
    MoveTime = FLY_AWAY.seconds;
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        // Starts from wherever the element is now, so cutting into a running move causes no jump.
        _elements[i].from = _elements[i].target->LocalPosition();
        _elements[i].to = FLY_AWAY.FarEnd(_elements[i].home, i);
    }
}

void FloatingBackground::HandleFrame() {
    if (_progress <= MoveTime) {
        // The time is passed as a fraction of the move, hence the duration of 1. The result is an
        // eased share from 0 to 1.
        const float share = Ease::Cubic::EaseInOut(_progress / MoveTime, 0, 1, 1);
        for (const Element& element : _elements) {
            element.target->SetLocalPosition(Vector3::Lerp(element.from, element.to, share));
        }
    } else if (_last) {
        // After the last move the progress stays beyond `MoveTime`, so the elements rest until
        // `FlyAway` sets it back to 0.
        return;
    } else {
        BeginNextMove();
    }
    _progress += Engine::Time::DeltaTime();
}

void FloatingBackground::BeginNextMove() {
    _progress = 0;
    MoveTime = _moveTime;
    // The upper end is left out, so a `MoveSize` of 10 gives whole numbers from -10 to 9.
    const auto stray = [this] { return static_cast<float>(Help::Random().Next(-MoveSize, MoveSize)); };
    for (Element& element : _elements) {
        // The old goal becomes the new start, which joins the moves together. The new goal is
        // measured from home, so the strays never add up.
        element.from = std::exchange(element.to, element.home + Vector3{stray(), stray(), 0});
    }
}

void BackMeshes::Describe(Base::TypeBuilder<BackMeshes>& type) {
    type.Extends<FloatingBackground>().Field("_meshes", &BackMeshes::_meshes);
}

std::vector<Ref<ITarget>> BackMeshes::Targets() const {
    return {_meshes.begin(), _meshes.end()};
}

void BackSprites::Describe(Base::TypeBuilder<BackSprites>& type) {
    type.Extends<FloatingBackground>().Field("_sprites", &BackSprites::_sprites);
}

std::vector<Ref<ITarget>> BackSprites::Targets() const {
    std::vector<Ref<ITarget>> targets;
    for (const Ref<vqSprite>& sprite : _sprites) {
        // The tween target sits on the sprite's own object; one that is already there is used
        // again.
        targets.emplace_back(sprite->Owner().GetOrAddComponent<QuorinTween::VqBaseSpriteTarget>());
    }
    return targets;
}

Ref<Confetti> Confetti::InvokeConfetti(float delay, Base::Action explosionAction) {
    constexpr Vector3 FROM_CENTER{0, 600, -13};
    const auto confetti = EngineClassesExtension::Instantiate<Confetti>("Confetti");
    confetti->Owner().MakePersistent();
    confetti->GetTransform().SetPosition(Vector3::From(Game::Instance()->ScreenCoords().Center()) +
                                         FROM_CENTER);
    confetti->Explode(delay, std::move(explosionAction));
    return confetti;
}

void Confetti::Explode(float delay, Base::Action explosionAction) {
    if (std::exchange(_started, true)) {
        return;
    }
    // The particle system gets the same delay as the routine, so that the particles start along
    // with the first sound.
    GetComponent<Engine::ParticleSystem>()->SetStartDelay(delay);
    StartRoutine(Bursts(delay, std::move(explosionAction)));
}

Engine::Routine Confetti::Bursts(float delay, Base::Action explosionAction) {
    // Each step is relative to the place before it. The second burst is at (-250, -120) from the
    // start and the third at (250, -90); the last step comes after all the bursts.
    static constexpr Vector3 STEPS[] = {{-250, -120, 0}, {500, 30, 0}, {-200, 100, 0}};
    constexpr float MOVE_DELAY = 0.1f;
    constexpr float PAUSE = 0.5f;
    for (const Vector3& step : STEPS) {
        // Only the first wait uses `delay`; `std::exchange` leaves the pause in it for the next
        // rounds. With the short wait before each move, a delay of 1 puts the bursts at 1, 1.6 and
        // 2.2 seconds.
        co_await Engine::Seconds(std::exchange(delay, PAUSE));
        SoundManager::Instance()->PlaySfx(SFX::Confetti);
        ZmVibrationManager::PlayVibration(VibrationType::ImpactLight);
        explosionAction();
        co_await Engine::Seconds(MOVE_DELAY);
        MoveBy(step);
    }
}

void Confetti::MoveBy(const Vector3& step) {
    GetTransform().SetPosition(GetTransform().Position() + step);
}

void SlowmoCircleWave::Describe(Base::TypeBuilder<SlowmoCircleWave>& type) {
    type.Field("currentSpriteRenderer", &SlowmoCircleWave::currentSpriteRenderer)
        .Field("duration", &SlowmoCircleWave::duration)
        .Field("scaleCurve", &SlowmoCircleWave::scaleCurve)
        .Field("scalePower", &SlowmoCircleWave::scalePower)
        .Field("progressCurve", &SlowmoCircleWave::progressCurve)
        .Field("progressPower", &SlowmoCircleWave::progressPower)
        .Field("alphaCurve", &SlowmoCircleWave::alphaCurve)
        .Field("recorderScaleCurve", &SlowmoCircleWave::recorderScaleCurve)
        .Field("recorderDuration", &SlowmoCircleWave::recorderDuration);
}

void SlowmoCircleWave::HandleStart() {
    currentSpriteRenderer->OwnMaterial()->SetKeyword("ENGINE_EDITOR", true);
    // A time equal to the duration means that no wave is running, so nothing spreads before
    // `Restart`.
    _time = duration;
}

void SlowmoCircleWave::HandleFrame() {
    if (_time >= duration) {
        // A restart is taken up only once the current wave is over. Reading the flag clears it, so
        // several requests during one wave give a single further wave.
        _time = std::exchange(_isRestartNeeded, false) ? 0 : _time;
        return;
    }
    const Vector3 scale = scalePower * scaleCurve.Evaluate(_time / duration);
    GetTransform().SetLocalScale(scale);
    // Dividing by the scale weakens the displacement as the ring grows: a power of 0.2, a curve
    // value of 1 and a scale of 4 give 0.05. The x scale must therefore not be zero while a wave
    // runs.
    currentSpriteRenderer->OwnMaterial()->SetFloat(
        "_DisplacementPower", progressPower * progressCurve.Evaluate(_time / duration) / scale.x);
    _time += Engine::Time::UnscaledDeltaTime();
}

float HexelsController::AnimationProgress() const {
    return Material().GetFloat("_Value");
}

void HexelsController::SetAnimationProgress(float progress) {
    Material().SetFloat("_Value", progress);
}

Engine::Material& HexelsController::Material() const {
    // The material is fetched on first use and then kept. That can happen inside the const
    // `AnimationProgress`, which is why the member is mutable.
    if (!_material) {
        _material = GetComponent<Engine::MeshRenderer>()->OwnMaterial();
    }
    return *_material;
}
