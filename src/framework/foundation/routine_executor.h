#pragma once

#include <any>
#include <coroutine>
#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace Quorin {

/// Long work cut into steps by `co_yield`. Unlike an `Engine::Routine`, it leaves it to its caller how many
/// steps to take in a frame. It may yield any value, or another `SteppedRoutine` to be run in its place.
/// Copies share one coroutine.
class SteppedRoutine {
public:
    struct promise_type {
        SteppedRoutine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(std::any value);
        void return_void() {}
        void unhandled_exception() { throw; }

        std::any current;
    };

    /// A routine without steps.
    SteppedRoutine() = default;

    /// Runs to the next `co_yield`; false when the routine has ended instead.
    bool MoveNext();
    std::any Current() const;

private:
    using Handle = std::coroutine_handle<promise_type>;

    std::shared_ptr<promise_type> _promise;
};

/// Flattens a routine and those nested in it into one sequence of steps. Entering and leaving a nested
/// routine each take a step.
class RoutineExecutor {
public:
    explicit RoutineExecutor(SteppedRoutine routine) : _stack{std::move(routine)} {}

    bool MoveNext();
    std::any Current() const;

    /// Drops the work that is left.
    void Reset() { _stack.clear(); }

private:
    /// The active routine is last, after those that wait for it.
    std::vector<SteppedRoutine> _stack;
};

namespace RoutineHelper {

/// Runs all steps now, ignoring what they yield.
void ExecuteRoutineSynchronously(SteppedRoutine routine);

/// Takes at least one step each frame, and more until `executionTimeThreshold` real seconds are used up.
Engine::Routine RoutineWithTimeThreshold(SteppedRoutine routine, float executionTimeThreshold);

Engine::RoutineHandle StartRoutine(Engine::Component& target, SteppedRoutine routine,
                                   float executionTimeThreshold);

}  // namespace RoutineHelper

}  // namespace Quorin
