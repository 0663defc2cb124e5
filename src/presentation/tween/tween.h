#pragma once

#include <limits>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/ref.h"
#include "presentation/shared.h"

namespace QuorinTween {

class BaseTween;
class TweenFiniteTime;
class TweenInterval;

using Tween = Presentation::Shared<BaseTween>;
using FiniteTween = Presentation::Shared<TweenFiniteTime>;
using IntervalTween = Presentation::Shared<TweenInterval>;

enum class TimeMode { Default, ScaledTime, UnscaledTime };

/// What a tween animates. Only components may implement it. Rotations are Euler angles in degrees.
class ITarget : public virtual Base::Object {
public:
    virtual Engine::Vector3 Scale() const = 0;
    virtual void SetScale(const Engine::Vector3& scale) = 0;
    virtual Engine::Vector3 Position() const = 0;
    virtual void SetPosition(const Engine::Vector3& position) = 0;
    virtual Engine::Vector3 LocalPosition() const = 0;
    virtual void SetLocalPosition(const Engine::Vector3& position) = 0;
    virtual Engine::Vector3 Rotation() const = 0;
    virtual void SetRotation(const Engine::Vector3& degrees) = 0;
    virtual Engine::Vector3 LocalRotation() const = 0;
    virtual void SetLocalRotation(const Engine::Vector3& degrees) = 0;
    virtual Engine::Color GetColor() const = 0;
    virtual void SetColor(const Engine::Color& color) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool isVisible) = 0;

    /// Starts the tween at once, and returns it for a later `StopTween`.
    virtual Tween RunTween(Tween tween, TimeMode timeMode = TimeMode::Default);
    /// A tween that is empty or not running here is ignored.
    void StopTween(const Tween& tween);
    /// Stops only the first that has the tag.
    void StopTween(int tag);
    void StopAllTweens();

    Engine::Ref<ITarget> AsRef();
};

/// An animation. It may be run again once it has stopped, but on one target at a time.
class BaseTween {
public:
    static constexpr int NO_TAG = std::numeric_limits<int>::max();

    virtual ~BaseTween() = default;

    /// Empty while the tween is not running, and once its target is destroyed.
    const Engine::Ref<ITarget>& Target() const { return _target; }

    virtual bool Done() const { return true; }
    virtual void Start(ITarget& target);
    virtual void Stop();
    virtual void Step(float deltaSeconds) = 0;
    /// Shows the state at a progress from 0 to 1. An ease may go beyond both ends.
    virtual void Update(float progress) = 0;

    int Tag = NO_TAG;

protected:
    Engine::Ref<ITarget> _target;
};

class TweenFiniteTime : public BaseTween {
public:
    virtual float Duration() const { return _duration; }

protected:
    float _duration = 0;
};

/// A tween that takes time. Its first step shows progress 0, and time counts from the second.
class TweenInterval : public TweenFiniteTime {
public:
    static constexpr float SHORTEST_DURATION = std::numeric_limits<float>::denorm_min();

    /// A duration of 0 or less becomes the shortest one, and so takes two steps.
    explicit TweenInterval(float duration);

    float Elapsed() const { return _elapsed; }

    bool Done() const override { return _duration <= _elapsed; }
    void Start(ITarget& target) override;
    void Step(float deltaSeconds) override;

private:
    float _elapsed = 0;
    bool _firstTick = true;
};

/// A tween that is over with its first step.
class TweenInstant : public TweenFiniteTime {
public:
    void Step(float /*deltaSeconds*/) override { Update(1); }
};

/// Labels a tween, so that `StopTween` finds it by number.
Tween Tagged(int tag, Tween tween);

}  // namespace QuorinTween
