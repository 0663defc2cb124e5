#pragma once

#include <memory>
#include <vector>

#include "base/callback.h"
#include "engine/math/curve.h"
#include "presentation/tween/tween_target.h"

namespace Engine {
class Material;
class SpriteRenderer;
}  // namespace Engine

class MeshTweenTarget;
class vqSprite;

/// Lets some elements fly in to their authored places and then wander around them. A colour tween on it
/// fades them all.
class FloatingBackground : public QuorinTween::TweenTarget {
public:
    static void Describe(Base::TypeBuilder<FloatingBackground>& type);

    /// That of the first element; white without one.
    Engine::Color GetColor() const override;
    /// Takes only the alpha.
    void SetColor(const Engine::Color& color) override;

    /// One last move, far outwards.
    void FlyAway();

    /// How far an element strays, on each axis.
    int MoveSize = 10;
    /// The seconds of one move.
    float MoveTime = 4;

protected:
    void HandleCreate() override;

private:
    struct Element {
        Engine::Ref<QuorinTween::ITarget> target;
        Engine::Vector3 home;
        Engine::Vector3 from;
        Engine::Vector3 to;
    };

    virtual std::vector<Engine::Ref<QuorinTween::ITarget>> Targets() const = 0;
    void HandleFrame() override;
    void BeginNextMove();

    std::vector<Element> _elements;
    float _progress = 0;
    /// The authored `MoveTime`, which the first and the last move replace.
    float _moveTime = 0;
    bool _last = false;
};

class BackMeshes : public FloatingBackground {
public:
    static void Describe(Base::TypeBuilder<BackMeshes>& type);

    std::vector<Engine::Ref<MeshTweenTarget>> _meshes;

private:
    std::vector<Engine::Ref<QuorinTween::ITarget>> Targets() const override;
};

class BackSprites : public FloatingBackground {
public:
    static void Describe(Base::TypeBuilder<BackSprites>& type);

    std::vector<Engine::Ref<vqSprite>> _sprites;

private:
    std::vector<Engine::Ref<QuorinTween::ITarget>> Targets() const override;
};

/// Three bursts of the particle system beside it, at three places.
class Confetti : public Engine::Component {
public:
    /// Above the middle of the screen; it outlasts the current scene.
    static Engine::Ref<Confetti> InvokeConfetti(float delay, Base::Action explosionAction);

    /// Only the first call counts. `explosionAction` is called at each burst.
    void Explode(float delay, Base::Action explosionAction);

private:
    Engine::Routine Bursts(float delay, Base::Action explosionAction);
    void MoveBy(const Engine::Vector3& step);

    bool _started = false;
};

/// A ring of distortion that spreads in real time.
class SlowmoCircleWave : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<SlowmoCircleWave>& type);

    /// Asks for one more wave after the current one.
    void Restart() { _isRestartNeeded = true; }

protected:
    void HandleStart() override;

private:
    void HandleFrame() override;

    Engine::Ref<Engine::SpriteRenderer> currentSpriteRenderer;
    float duration = 2;
    Engine::Curve scaleCurve;
    Engine::Vector3 scalePower{1, 1, 1};
    Engine::Curve progressCurve;
    float progressPower = 0.2f;
    Engine::Curve alphaCurve;
    Engine::Curve recorderScaleCurve;
    float recorderDuration = 2;

    float _time = 0;
    bool _isRestartNeeded = false;
};

/// Drives the value "_Value" of the material of the mesh renderer beside it.
class HexelsController : public Engine::Component {
public:
    float AnimationProgress() const;
    void SetAnimationProgress(float progress);

private:
    Engine::Material& Material() const;

    mutable std::shared_ptr<Engine::Material> _material;
};
