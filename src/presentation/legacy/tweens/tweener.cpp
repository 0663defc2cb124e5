/*
 * Drives a factor between 0 and 1 while the component is enabled and lets a derived class show it
 * as a property. `HandleFrame` waits out the delay, advances the factor by `AmountPerDelta` and
 * calls the timed callbacks; then it samples the factor or, past an end, leaves it to `PassEnd`,
 * which wraps, turns back or finishes by style. Sampling clamps, eases and applies the optional
 * curve before `TweenUpdateRuntime` gets the value. Beside this stand the call made at the finish,
 * a real-time clock and helpers that round curve keys.
 */
#include "presentation/legacy/tweens/tweener.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/scalar.h"
#include "engine/scene/describe.h"
#include "engine/scene/messages.h"
#include "services/scheduling/scheduler.h"

namespace Modules::Legacy::Tweens {

namespace Math = Engine::Math;
namespace Time = Engine::Time;

namespace {

constexpr double CLOCK_STEPS_PER_SECOND = 100000;
/// The rate of a tween without a duration.
constexpr float INSTANT_RATE = 10000;
constexpr const char* DEFAULT_CALLBACK_KEY = "oldVersionDefaultKey";
constexpr const char* WAIT_ROUTINE = "WaitAndDo";

// Also right below zero, because the floor goes down: 1.2 gives 0.2 and -0.2 gives 0.8.
float Fraction(float value) {
    return value - std::floor(value);
}

/// Rises steeply from 0 and levels off at 1.
float Steepened(float value) {
    return 1 - (1 - value) * (1 - value);
}

}  // namespace

void InvokeData::Describe(Base::TypeBuilder<InvokeData>& type) {
    type.Field("script", &InvokeData::script)
        .Field("newScript", &InvokeData::newScript)
        .Field("method", &InvokeData::method)
        .Field("delay", &InvokeData::delay)
        .Field("isTrigger", &InvokeData::isTrigger);
}

bool InvokeData::Call(float delaySeconds) {
    if (script && !method.empty()) {
        // A path such as "Door" may lead to any of the object's components, so all of them are asked.
        const auto send = [receiver = script, name = method] {
            Engine::DeliverMessage(receiver->Owner(), name);
        };
        General::Scheduler::Instance().CallMethodWithDelay(script, send, delaySeconds);
        return true;
    }
    if (toDo) {
        toDo();
        return true;
    }
    if (isTrigger) {
        Reset();
    }
    return false;
}

void InvokeData::Reset() {
    script = newScript = {};
    method.clear();
    toDo = {};
}

float IgnoreTimeScale::UpdateRealDeltaTime() {
    _realTime = Time::RealTimeSinceStart();
    // The exchange stores the new time while yielding the old one, and the maximum keeps a clock
    // that steps back from giving a negative delta.
    const double passed = std::max(0.0, _realTime - std::exchange(_lastRealTime, _realTime)) + _remainder;
    // The first call on a clock that was never enabled has no earlier time to measure from, so it
    // only sets the start.
    if (!std::exchange(_timeStarted, true)) {
        return 0;
    }
    // If 0.016678 seconds passed, 0.01667 is returned and 0.000008 is kept for the next call. The
    // remainder is taken before the cap, so time beyond one second is dropped, not carried over.
    const double delta = std::trunc(passed * CLOCK_STEPS_PER_SECOND) / CLOCK_STEPS_PER_SECOND;
    _remainder = passed - delta;
    return std::min(static_cast<float>(delta), 1.0f);
}

void IgnoreTimeScale::HandleEnable() {
    _timeStarted = true;
    _lastRealTime = Time::RealTimeSinceStart();
}

void Tweener::Describe(Base::TypeBuilder<Tweener>& type) {
    type.Field("method", &Tweener::method)
        .Field("style", &Tweener::style)
        .Field("animationCurve", &Tweener::animationCurve)
        .Field("useCurve", &Tweener::useCurve)
        .Field("ignoreTimeScale", &Tweener::ignoreTimeScale)
        .Field("duration", &Tweener::duration)
        .Field("scaleDuration", &Tweener::scaleDuration)
        .Field("steeperCurves", &Tweener::steeperCurves)
        .Field("invokeWhenFinished", &Tweener::invokeWhenFinished)
        .Field("shouldSetBeginStateAtStart", &Tweener::shouldSetBeginStateAtStart)
        .Field("notUsedForScreenAnimatingCondition", &Tweener::_notUsedForScreenAnimatingCondition);
}

void Tweener::Play(bool forward) {
    _isReversed = !forward;
    SetEnabled(true);
}

void Tweener::SetDelay(float seconds) {
    _delay = seconds;
    // Makes the next `HandleFrame` work out the start time again. Without this a tween that has
    // already started would ignore the new delay.
    _started = false;
}

// The rate is cached because `PassEnd` flips its sign for a ping-pong, and working it out each
// frame would lose that. A duration of 2 with a scale of 0.5 gives 1 per second. A duration of
// zero gives 10000, so a frame of 0.016 seconds adds 160 and passes the end at once.
float Tweener::AmountPerDelta() {
    if (_cachedDuration != std::pair(duration, scaleDuration)) {
        _cachedDuration = {duration, scaleDuration};
        const float seconds = duration * scaleDuration;
        _amountPerDelta = seconds > 0 ? 1 / seconds : INSTANT_RATE;
    }
    return _isReversed ? -_amountPerDelta : _amountPerDelta;
}

void Tweener::Sample(float value, bool isFinished) {
    const float eased = Eased(Math::Clamp01(value));
    // The curve comes after the clamp, so its result may leave 0 to 1.
    TweenUpdateRuntime(useCurve && !animationCurve.IsEmpty() ? animationCurve.Evaluate(eased) : eased,
                       isFinished);
}

float Tweener::Eased(float value) const {
    switch (method) {
        case Method::EaseIn: {
            // Halfway, this gives about 0.29, and about 0.09 when steeper.
            const float eased = 1 - std::sin((1 - value) * Math::PI / 2);
            return steeperCurves ? eased * eased : eased;
        }
        case Method::EaseOut: {
            // Halfway, this gives about 0.71, and about 0.91 when steeper.
            const float eased = std::sin(value * Math::PI / 2);
            return steeperCurves ? Steepened(eased) : eased;
        }
        case Method::EaseInOut: {
            const float eased = value - std::sin(value * 2 * Math::PI) / (2 * Math::PI);
            // Measured from the middle as -1 to 1, so that both halves steepen alike and the sign
            // is put back afterwards. A value of 0.25 eases to about 0.091 and steepens to about
            // 0.0165.
            const float fromMiddle = 2 * eased - 1;
            return steeperCurves ? (Math::Sign(fromMiddle) * Steepened(std::abs(fromMiddle)) + 1) / 2 : eased;
        }
        default:
            return value;
    }
}

void Tweener::JumpTo(float factor, bool isFinished) {
    _factor = factor;
    Sample(factor, isFinished);
}

void Tweener::SetBeginState(float delay, TweenCallback del) {
    RunToEnd(false, delay, std::move(del));
}

void Tweener::SetEndState(float delay, TweenCallback del) {
    RunToEnd(true, delay, std::move(del));
}

void Tweener::RunToEnd(bool forward, float delay, TweenCallback del) {
    // On an inactive object the listeners already registered, the delay and the enabled state stay
    // as they were; only `del` is called.
    if (!Owner().IsActive()) {
        forward ? SetEndStateImmediately() : SetBeginStateImmediately();
        del(*this);
        return;
    }
    SetDelay(delay);
    SetOnFinishedDelegate(std::move(del));
    Play(forward);
}

void Tweener::AddOnFinishedDelegate(TweenCallback del) {
    if (del) {
        _onFinished.Add(std::move(del));
    }
}

void Tweener::SetOnFinishedDelegate(TweenCallback del) {
    // An empty `del` therefore just removes the listeners. `invokeWhenFinished` is separate and
    // stays.
    _onFinished.Clear();
    AddOnFinishedDelegate(std::move(del));
}

// An empty callback, an empty key or a key in use is ignored without notice.
void Tweener::AddTimedCallback(const std::string& key, TimedCallback timedCallback) {
    const bool isTaken =
        std::ranges::any_of(_timedCallbacks, [&](const auto& entry) { return entry.first == key; });
    if (timedCallback.callback && !key.empty() && !isTaken) {
        _timedCallbacks.emplace_back(key, std::move(timedCallback));
    }
}

void Tweener::AddTimedCallback(const std::string& key, float time, TweenCallback call) {
    AddTimedCallback(key, {std::move(call), time});
}

void Tweener::RemoveTimedCallback(const std::string& key) {
    std::erase_if(_timedCallbacks, [&](const auto& entry) { return entry.first == key; });
}

void Tweener::SetTimedCallback(float time, TweenCallback call) {
    if (call) {
        // Since the first under a key stays, another callback takes effect only after an empty one
        // has removed the old.
        AddTimedCallback(DEFAULT_CALLBACK_KEY, time, std::move(call));
    } else {
        RemoveTimedCallback(DEFAULT_CALLBACK_KEY);
    }
}

void Tweener::RunWaitTimer(float waitTime, WaitAction todo) {
    _waitAndDoCallback = std::move(todo);
    StartRoutine(WaitAndDo(waitTime), WAIT_ROUTINE);
}

void Tweener::ResetWaitTimer() {
    _waitAndDoCallback = {};
    // Stops every timer under this name, not just the latest.
    StopRoutines(WAIT_ROUTINE);
}

Engine::Routine Tweener::WaitAndDo(float wait) {
    // A wait of zero or less skips the loop and calls the action without waiting for a frame.
    for (const double start = Time::Elapsed(); Time::Elapsed() - start < wait;) {
        co_await Engine::NextFrame();
    }
    _waitAndDoCallback();
}

void Tweener::HandleCreate() {
    // Keeps a new tween still until `Play` enables it.
    SetEnabled(false);
    if (shouldSetBeginStateAtStart) {
        SetBeginStateImmediately();
    }
}

void Tweener::HandleFrame() {
    const double now = ignoreTimeScale ? Time::UnscaledElapsed() : Time::Elapsed();
    if (!std::exchange(_started, true)) {
        // With a delay of 0.5 and a first frame at 10.0, the factor starts to move in the first
        // frame at or after 10.5. Until then nothing is sampled.
        _startTime = now + _delay;
    }
    if (now < _startTime) {
        return;
    }
    const float oldFactor = _factor;
    _factor += (ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * AmountPerDelta();
    // Called before `PassEnd` folds the factor back, so a step from 0.95 to 1.05 still reaches a
    // callback at 1.
    CallTimedCallbacks(oldFactor);
    if (_factor < 0 || _factor > 1) {
        PassEnd();
    } else {
        Sample(_factor, false);
    }
}

void Tweener::CallTimedCallbacks(float oldFactor) {
    // Collected first, since a callback may add or remove others.
    std::vector<TweenCallback> due;
    for (const auto& [key, timed] : _timedCallbacks) {
        // Holds only while the factor rises, so a pass towards 0 calls none.
        if (oldFactor < timed.time && timed.time < _factor) {
            due.push_back(timed.callback);
        }
    }
    // These are copies, so a callback removed by an earlier one in this list still runs in this
    // frame.
    for (const TweenCallback& callback : due) {
        callback(*this);
    }
}

void Tweener::PassEnd() {
    switch (style) {
        case Style::Loop:
            // The overshoot is kept, so the loop stays in time: 1.2 goes on from 0.2, and in
            // reverse -0.2 goes on from 0.8.
            JumpTo(Fraction(_factor), false);
            break;
        case Style::PingPong:
            // Flips the cached rate and not `_isReversed`. The overshoot is reflected: 1.2 becomes
            // 0.8 and -0.2 becomes 0.2.
            _amountPerDelta = -_amountPerDelta;
            JumpTo(_factor > 1 ? 1 - Fraction(_factor) : Fraction(-_factor), false);
            break;
        case Style::Once:
            JumpTo(Math::Clamp01(_factor), true);
            // Disabled before the listeners run, so they see the end state as set, and one that
            // calls `Play` leaves the tween enabled. Only this style reports a finish.
            SetEnabled(false);
            _onFinished.Raise(*this);
            invokeWhenFinished.Call();
            break;
    }
}

float AnimationCurveExtention::RoundTo(float x, float step) {
    // The step must not be zero. With a step of 0.5, 1.25 is 2.5 steps, which rounds to 2 and
    // gives 1.0.
    return std::nearbyint(x / step) * step;
}

void AnimationCurveExtention::RoundEdges(Engine::Curve& curve, float startTime, float endTime, float yStep) {
    std::vector<Engine::Keyframe> keys = curve.Keys();
    if (keys.size() < 2) {
        return;
    }
    // The keys between stay where they are, so the new times must still enclose them to keep the
    // keys in order.
    keys.front().time = startTime;
    keys.front().value = RoundTo(keys.front().value, yStep);
    keys.back().time = endTime;
    keys.back().value = RoundTo(keys.back().value, yStep);
    curve = Engine::Curve(std::move(keys));
}

}  // namespace Modules::Legacy::Tweens
