#pragma once

#include <memory>
#include <type_traits>

#include "base/callback.h"
#include "engine/scene/ref.h"

namespace Modules::General {

/// The owner that a task is filed under, usually `this`. Tasks of a component, or of any other
/// `Base::Tracked`, end with it. Tasks of a null owner never run.
class SchedulerTarget {
public:
    SchedulerTarget(std::nullptr_t = nullptr) {}

    template <class T>
    SchedulerTarget(T* owner) : _address(owner) {
        if constexpr (std::is_polymorphic_v<T>) {
            _address = dynamic_cast<const void*>(owner);
        }
        if constexpr (std::is_base_of_v<Base::Tracked, T>) {
            _lifetime = owner ? owner->GetLifetime() : Base::Lifetime();
        }
    }

    template <class T>
    SchedulerTarget(const Engine::Ref<T>& owner) : SchedulerTarget(owner.Get()) {
        _lifetime = owner.GetLifetime();
    }

    /// For a call that must happen even if whoever asks for it is gone by then.
    static SchedulerTarget Lasting();

    bool IsNull() const { return _address == nullptr; }
    bool IsGone() const { return !_lifetime.IsEmpty() && !_lifetime.IsAlive(); }
    bool operator==(const SchedulerTarget& other) const { return _address == other._address; }

private:
    const void* _address = nullptr;
    Base::Lifetime _lifetime;
};

/// One scheduled call. Times are in seconds.
struct SchedulerTask {
    SchedulerTask(SchedulerTarget target, Base::Action method, float interval,
                  bool isNeedUseUnscaledDeltaTime, bool autoRemove = false);

    float GetRemainingTime() const;

    SchedulerTarget Target;
    Base::Action Method;
    float Interval;
    float Elapsed = 0;
    /// True for a single call.
    bool AutoRemove;
    bool Paused = false;
    bool IsNeedUnscaledDeltaTime;
};

namespace Abstraction {

/// Calls back on the main thread, at most once a frame for each task. New tasks join, and cancelled ones
/// leave, at the start of the next pass, so a task cancelled during a pass may still run in it.
class IScheduler : public virtual Base::Object {
public:
    /// Repeats the call. Scheduling the same pair again only restarts it with the new interval.
    virtual void ScheduleMethod(SchedulerTarget target, Base::Action selector, float pInterval,
                                bool isNeedUnscaledDeltaTime = false) = 0;
    /// Calls in every frame.
    virtual void ScheduleMethod(SchedulerTarget target, Base::Action selector) = 0;
    /// Calls once; with no delay, in the next pass. The one operation that any thread may use.
    virtual std::shared_ptr<SchedulerTask> CallMethodWithDelay(SchedulerTarget target, Base::Action selector,
                                                               float delay,
                                                               bool isNeedUnscaledDeltaTime = false) = 0;

    virtual void UnscheduleAllMethodForTarget(SchedulerTarget target) = 0;
    virtual void UnscheduleMethod(SchedulerTarget target, const Base::Action& selector) = 0;
    virtual void UnscheduleTask(std::shared_ptr<SchedulerTask> unTask) = 0;

    /// A paused task keeps the time it has gathered.
    virtual void PauseMethod(SchedulerTarget target, const Base::Action& selector) = 0;
    virtual void UnpauseMethod(SchedulerTarget target, const Base::Action& selector) = 0;
    virtual void PauseAllMethodForTarget(SchedulerTarget target) = 0;
    virtual void UnpauseAllMethodForTarget(SchedulerTarget target) = 0;
};

}  // namespace Abstraction

}  // namespace Modules::General
