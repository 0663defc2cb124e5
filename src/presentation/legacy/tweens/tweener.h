#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/event.h"
#include "engine/math/curve.h"
#include "engine/scene/scene_object.h"

/// The older kind of animation: a component that moves one property while it is enabled.
namespace Modules::Legacy::Tweens {

enum class Method { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3 };
enum class Style { Once = 0, Loop = 1, PingPong = 2 };

class ITweener;
using TweenCallback = Base::Callback<void(ITweener& tw)>;
using WaitAction = Base::Callback<bool()>;

struct TimedCallback {
    TweenCallback callback;
    /// A factor, from 0 to 1.
    float time = 0;
};

class ITweenerMini : public virtual Base::Object {
public:
    /// It rests at that end.
    virtual bool IsBeginStateSet() const = 0;
    virtual bool IsEndStateSet() const = 0;
    /// These two run to that end, and `del` replaces all who listen for the finish. On an inactive object
    /// they jump there and call it at once.
    virtual void SetBeginState(float delay, TweenCallback del) = 0;
    virtual void SetEndState(float delay, TweenCallback del) = 0;
    /// These two neither start nor stop it.
    virtual void SetBeginStateImmediately() = 0;
    virtual void SetEndStateImmediately() = 0;
};

class ITweener : public ITweenerMini {
public:
    virtual void AddOnFinishedDelegate(TweenCallback del) = 0;
    virtual void RemoveOnFinishedDelegate(const TweenCallback& del) = 0;
    virtual void SetOnFinishedDelegate(TweenCallback del) = 0;
    virtual std::string TargetName() const = 0;
    virtual bool IsRun() const = 0;
};

/// A call that a scene can name: a message to a component, or else an action set by code.
struct InvokeData {
    static void Describe(Base::TypeBuilder<InvokeData>& type);

    /// Says whether there was anything to call. A message waits for the delay, and at least for a frame.
    bool Call(float delaySeconds = 0);
    void Reset();

    Engine::Ref<Engine::Component> script;
    Engine::Ref<Engine::Component> newScript;
    std::string method;
    float delay = 0;
    Base::Action toDo;
    /// A call that finds nothing to do then resets it.
    bool isTrigger = false;
};

/// A component with a clock of its own in real time, which restarts when it is enabled.
class IgnoreTimeScale : public Engine::Component {
public:
    float RealTime() const { return static_cast<float>(_realTime); }
    /// The seconds since the last call, at most one, in steps of 10 microseconds; the rest carries over.
    float UpdateRealDeltaTime();

protected:
    void HandleEnable() override;

private:
    double _realTime = 0;
    double _lastRealTime = 0;
    double _remainder = 0;
    bool _timeStarted = false;
};

/// Runs a factor between 0 and 1 and eases it; a derived class turns it into a property. It is created
/// disabled, and `Once` it disables itself again at the end.
class Tweener : public IgnoreTimeScale, public ITweener {
public:
    static constexpr float TWEEN_FACTOR_EPSILON = 0.001f;

    static void Describe(Base::TypeBuilder<Tweener>& type);

    /// The object's tween of that class, added if need be, with its factor back at 0.
    template <class T>
    static Engine::Ref<T> InitGO(Engine::SceneObject& go) {
        const Engine::Ref<T> tween = go.GetOrAddComponent<T>();
        static_cast<Tweener&>(*tween)._factor = 0;
        return tween;
    }

    template <class T>
    static Engine::Ref<T> InitGO(Engine::SceneObject& go, float seconds) {
        const Engine::Ref<T> tween = InitGO<T>(go);
        tween->duration = seconds;
        return tween;
    }

    /// Goes on from the current factor, without a new delay.
    void Play(bool forward);
    bool IsRun() const override { return IsEnabled(); }
    /// Counted from the next frame in which it runs.
    void SetDelay(float seconds);
    float Factor() const { return _factor; }
    bool IsReversed() const { return _isReversed; }
    void SetIsReversed(bool isReversed) { _isReversed = isReversed; }
    void Reverse() { _isReversed = !_isReversed; }
    /// The factor's change in a second.
    float AmountPerDelta();

    void SwitchOnCurve() { useCurve = true; }
    void SwitchOffCurve() { useCurve = false; }
    void ResetScaleDuration() { scaleDuration = 1; }
    /// Jumps to where a pass in the current direction begins.
    void ResetTween(bool isFinished = false) { JumpTo(_isReversed ? 1 : 0, isFinished); }
    /// Shows the property at a factor, without moving the tween there.
    void Sample(float value, bool isFinished);

    bool IsBeginStateSet() const override { return !IsEnabled() && _factor < TWEEN_FACTOR_EPSILON; }
    bool IsEndStateSet() const override { return !IsEnabled() && _factor > 1 - TWEEN_FACTOR_EPSILON; }
    void SetBeginState(float delay = 0, TweenCallback del = {}) override;
    void SetEndState(float delay = 0, TweenCallback del = {}) override;
    void SetBeginStateDefault() { SetBeginState(); }
    void SetEndStateDefault() { SetEndState(); }
    void SetBeginStateImmediately() override { JumpTo(0, true); }
    void SetEndStateImmediately() override { JumpTo(1, true); }

    void AddOnFinishedDelegate(TweenCallback del) override;
    void RemoveOnFinishedDelegate(const TweenCallback& del) override { _onFinished.Remove(del); }
    void SetOnFinishedDelegate(TweenCallback del) override;

    /// Called in a frame that takes the factor from below its time to above it. The first under a key stays.
    void AddTimedCallback(const std::string& key, TimedCallback timedCallback);
    void AddTimedCallback(const std::string& key, float time, TweenCallback call);
    void RemoveTimedCallback(const std::string& key);
    void ClearAllTimedCallbacks() { _timedCallbacks.clear(); }
    /// The same under a key of its own; an empty callback removes it.
    void SetTimedCallback(float time, TweenCallback call);

    /// In scaled time. Several timers may run, and each calls the action that was given last.
    void RunWaitTimer(float waitTime, WaitAction todo);
    void ResetWaitTimer();

    std::string TargetName() const override { return Owner().Name(); }
    Engine::Transform& CachedTransform() const { return GetTransform(); }

    /// For whoever waits for a screen's animations; the tween ignores it.
    bool NotUsedForScreenAnimatingCondition() const { return _notUsedForScreenAnimatingCondition; }
    void SetNotUsedForScreenAnimatingCondition(bool isUnused) {
        _notUsedForScreenAnimatingCondition = isUnused;
    }

    /// For tools that preview a factor.
    virtual void TweenUpdateEditor(float factor) { TweenUpdateRuntime(factor, false); }

    Method method = Method::Linear;
    Style style = Style::Once;
    /// Applied after the method, with `useCurve`.
    Engine::Curve animationCurve = Engine::Curve::Linear(0, 0, 1, 1);
    bool useCurve = false;
    bool ignoreTimeScale = true;
    float duration = 1;
    float scaleDuration = 1;
    bool steeperCurves = true;
    InvokeData invokeWhenFinished;
    bool shouldSetBeginStateAtStart = false;

protected:
    /// Overrides must call these two.
    void HandleCreate() override;
    void HandleFrame() override;

    /// A curve may take the factor outside 0 to 1.
    virtual void TweenUpdateRuntime(float factor, bool isFinished) = 0;

private:
    void JumpTo(float factor, bool isFinished);
    void RunToEnd(bool forward, float delay, TweenCallback del);
    void CallTimedCallbacks(float oldFactor);
    void PassEnd();
    float Eased(float value) const;
    Engine::Routine WaitAndDo(float wait);

    bool _notUsedForScreenAnimatingCondition = false;
    float _factor = 0;
    bool _isReversed = false;
    /// Turned round at each end of a ping-pong, and set anew when the duration or its scale changes.
    float _amountPerDelta = 1;
    std::pair<float, float> _cachedDuration{-1, -1};
    float _delay = 0;
    bool _started = false;
    double _startTime = 0;
    Base::Event<ITweener&> _onFinished;
    std::vector<std::pair<std::string, TimedCallback>> _timedCallbacks;
    WaitAction _waitAndDoCallback;
};

namespace AnimationCurveExtention {

/// Halves go to the even multiple.
float RoundTo(float x, float step);
/// Moves the first and the last key to these times, and rounds their values. A single key stays.
void RoundEdges(Engine::Curve& curve, float startTime, float endTime, float yStep);

}  // namespace AnimationCurveExtention

}  // namespace Modules::Legacy::Tweens
