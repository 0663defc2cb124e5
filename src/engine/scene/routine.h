#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace Engine {

struct RunningRoutine;

/// A coroutine that the engine steps, after each frame's `HandleFrame` pass. It does nothing until
/// `Component::StartRoutine` starts it or another routine awaits it.
///
/// A routine awaits a `Wait` or another `Routine`. Take arguments by value, and never make a capturing
/// lambda a routine: the captures die before it does.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        RunningRoutine* run = nullptr;
        std::exception_ptr failure;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    /// Awaiting runs this routine inside the waiting one, which goes on the moment this one ends.
    bool await_ready() const { return !_handle || _handle.done(); }
    void await_suspend(Handle waiting);
    void await_resume() const;

private:
    friend struct RunningRoutine;
    explicit Routine(Handle handle) : _handle(handle) {}

    Handle _handle;
};

/// Names a started routine, to stop it or to wait for it. Dropping the handle stops nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RunningRoutine> run) : _run(std::move(run)) {}

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

    /// A routine may stop itself: it then runs on to its next wait and ends there.
    void Stop() const;

    /// Two handles are equal when they name the same start of a routine, running or not.
    bool operator==(const RoutineHandle& other) const {
        return !_run.owner_before(other._run) && !other._run.owner_before(_run);
    }

private:
    std::weak_ptr<RunningRoutine> _run;
};

/// What a routine waits for. Every wait but `EndOfFrame` lasts at least until the next frame.
struct [[nodiscard]] Wait {
    enum class Kind { Seconds, RealSeconds, EndOfFrame };

    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const {}

    Kind kind = Kind::Seconds;
    float seconds = 0;
};

Wait NextFrame();
/// In scaled time.
Wait Seconds(float seconds);
Wait RealSeconds(float seconds);
/// After the frame's last step, when the screen can be read back.
Wait EndOfFrame();

}  // namespace Engine
