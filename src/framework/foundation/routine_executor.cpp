#include "framework/foundation/routine_executor.h"

#include "engine/core/time.h"

namespace Quorin {

SteppedRoutine SteppedRoutine::promise_type::get_return_object() {
    SteppedRoutine routine;
    routine._promise.reset(this, [](promise_type* promise) { Handle::from_promise(*promise).destroy(); });
    return routine;
}

std::suspend_always SteppedRoutine::promise_type::yield_value(std::any value) {
    current = std::move(value);
    return {};
}

bool SteppedRoutine::MoveNext() {
    if (!_promise) {
        return false;
    }
    const Handle handle = Handle::from_promise(*_promise);
    if (!handle.done()) {
        handle.resume();
    }
    return !handle.done();
}

std::any SteppedRoutine::Current() const {
    return _promise ? _promise->current : std::any();
}

bool RoutineExecutor::MoveNext() {
    if (_stack.empty()) {
        return false;
    }
    // A copy, because the step may reset this executor.
    SteppedRoutine active = _stack.back();
    const bool hasYielded = active.MoveNext();
    if (_stack.empty()) {
        return false;
    }
    if (!hasYielded) {
        _stack.pop_back();
        return !_stack.empty();
    }
    const std::any yielded = active.Current();
    if (const auto* nested = std::any_cast<SteppedRoutine>(&yielded)) {
        _stack.push_back(*nested);
    }
    return true;
}

std::any RoutineExecutor::Current() const {
    return _stack.empty() ? std::any() : _stack.back().Current();
}

void RoutineHelper::ExecuteRoutineSynchronously(SteppedRoutine routine) {
    RoutineExecutor executor(std::move(routine));
    while (executor.MoveNext()) {
    }
}

Engine::Routine RoutineHelper::RoutineWithTimeThreshold(SteppedRoutine routine,
                                                        float executionTimeThreshold) {
    RoutineExecutor executor(std::move(routine));
    double start = Engine::Time::RealTimeNow();
    while (executor.MoveNext()) {
        if (Engine::Time::RealTimeNow() - start >= executionTimeThreshold) {
            co_await Engine::NextFrame();
            start = Engine::Time::RealTimeNow();
        }
    }
}

Engine::RoutineHandle RoutineHelper::StartRoutine(Engine::Component& target, SteppedRoutine routine,
                                                  float executionTimeThreshold) {
    return target.StartRoutine(RoutineWithTimeThreshold(std::move(routine), executionTimeThreshold));
}

}  // namespace Quorin
