#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "base/cancellation.h"
#include "base/date_time.h"
#include "base/errors.h"

namespace Base {

enum class TaskStatus { Running, Succeeded, Faulted, Canceled };

template <class T = void>
class Task;

template <class T = void>
class CompletionSource;

namespace Detail {

/// How a task ended, and who waits for that.
class TaskState {
public:
    TaskStatus Status() const { return _status; }
    std::exception_ptr Error() const { return _status == TaskStatus::Running ? nullptr : _error; }
    void ThrowUnlessSucceeded() const;

    /// True for the one caller that may go on to `Finish`.
    bool Claim() { return !_isClaimed.exchange(true); }
    void Finish(std::exception_ptr error);
    void ContinueWith(Action continuation);
    void ResumeWhenFinished(std::coroutine_handle<> coroutine);
    void ReportFault();

private:
    std::atomic<bool> _isClaimed = false;
    std::atomic<TaskStatus> _status = TaskStatus::Running;
    bool _reportsFault = false;
    std::exception_ptr _error;
    std::vector<Action> _continuations;
};

template <class T>
struct TaskStateOf : TaskState {
    std::optional<T> result;
};

template <>
struct TaskStateOf<void> : TaskState {};

template <class T>
struct TaskPromise;

void QueueInPool(Action work);

}  // namespace Detail

/// Work that ends later with a result, an error or a cancellation (an `OperationCanceledError`). Copies
/// share the outcome, and dropping them all does not stop the work.
///
/// A coroutine that returns a task starts at once. Awaiting a finished task goes straight on; otherwise the
/// coroutine resumes on the main thread, in `MainThread::Pump`. It should take its arguments by value and
/// keep alive what it uses. Name a closure or an aggregate before the `co_await` that uses it: g++ 12
/// destroys one written inside that expression twice.
template <class T>
class Task {
public:
    using promise_type = Detail::TaskPromise<T>;

    /// No task yet; only assigning and `IsValid` are allowed.
    Task() = default;

    /// Takes no argument for `Task<void>`.
    template <class... Result>
    static Task FromResult(Result&&... result) {
        const CompletionSource<T> source;
        source.TrySetResult(std::forward<Result>(result)...);
        return source.GetTask();
    }

    static Task FromError(std::exception_ptr error) {
        const CompletionSource<T> source;
        source.TrySetError(std::move(error));
        return source.GetTask();
    }

    bool IsValid() const { return _state != nullptr; }
    TaskStatus Status() const { return _state->Status(); }
    /// In any of the three ways.
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    bool IsSucceeded() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    /// Null unless it faulted or was cancelled.
    std::exception_ptr Error() const { return _state->Error(); }

    /// Throws the task's error. Never waits: asking too early is an `InvalidOperationError`. A result that
    /// cannot be copied is moved out.
    T Result() const {
        _state->ThrowUnlessSucceeded();
        if constexpr (std::is_copy_constructible_v<T>) {
            return *_state->result;
        } else if constexpr (!std::is_void_v<T>) {
            return std::move(*_state->result);
        }
    }

    /// Runs on the main thread once the task has ended in any way, and never inside this call.
    void ContinueWith(Action continuation) const { _state->ContinueWith(std::move(continuation)); }

    /// For a task that nobody awaits: has the engine log its error, should it fault.
    void Forget() const { _state->ReportFault(); }

    bool await_ready() const { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> coroutine) const { _state->ResumeWhenFinished(coroutine); }
    T await_resume() const { return Result(); }

private:
    friend class CompletionSource<T>;

    std::shared_ptr<Detail::TaskStateOf<T>> _state;
};

/// Ends a task by hand, from any thread. Copies share the task. Only the first ending counts, and returns
/// true.
template <class T>
class CompletionSource {
public:
    CompletionSource() { _task._state = std::make_shared<Detail::TaskStateOf<T>>(); }

    Task<T> GetTask() const { return _task; }

    bool TrySetResult() const requires std::is_void_v<T> { return TrySetError(nullptr); }

    template <class Result = T>
    bool TrySetResult(Result&& result) const {
        T held(std::forward<Result>(result));
        if (!_task._state->Claim()) {
            return false;
        }
        _task._state->result.emplace(std::move(held));
        _task._state->Finish(nullptr);
        return true;
    }

    bool TrySetError(std::exception_ptr error) const {
        if (!_task._state->Claim()) {
            return false;
        }
        _task._state->Finish(std::move(error));
        return true;
    }

    bool TrySetCanceled() const { return TrySetError(std::make_exception_ptr(OperationCanceledError())); }

private:
    Task<T> _task;
};

namespace Detail {

template <class T>
struct TaskPromiseBase {
    // Not an aggregate, or the coroutine's arguments would initialise it.
    TaskPromiseBase() {}

    Task<T> get_return_object() const { return source.GetTask(); }
    std::suspend_never initial_suspend() const noexcept { return {}; }
    std::suspend_never final_suspend() const noexcept { return {}; }
    void unhandled_exception() const { source.TrySetError(std::current_exception()); }

    CompletionSource<T> source;
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    TaskPromise() {}
    void return_value(T result) const { this->source.TrySetResult(std::move(result)); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    TaskPromise() {}
    void return_void() const { source.TrySetResult(); }
};

}  // namespace Detail

inline Task<> CompletedTask() {
    return Task<>::FromResult();
}

/// Ends in the first `MainThread::Pump` at which that much real time has passed since the latest one, so
/// never at once. Cancelling the token cancels it.
Task<> Delay(TimeSpan time, CancellationToken token = {});

inline Task<> DelayMilliseconds(int milliseconds, CancellationToken token = {}) {
    return Delay(TimeSpan(milliseconds * TimeSpan::TICKS_PER_MILLISECOND), std::move(token));
}

/// Ends in the next `MainThread::Pump`.
inline Task<> Yield() {
    return Delay(TimeSpan());
}

/// Runs a plain function on one of a few pool threads. The function is kept once, however it is handed on.
template <class Function>
auto RunInPool(Function&& work) -> Task<std::invoke_result_t<std::decay_t<Function>&>> {
    using Work = std::decay_t<Function>;
    using Result = std::invoke_result_t<Work&>;
    const CompletionSource<Result> source;
    // Shared, so that moving the job moves no capture: one that is a constant would be copied each time.
    Detail::QueueInPool([source, kept = std::make_shared<Work>(std::forward<Function>(work))] {
        try {
            if constexpr (std::is_void_v<Result>) {
                (*kept)();
                source.TrySetResult();
            } else {
                source.TrySetResult((*kept)());
            }
        } catch (...) {
            source.TrySetError(std::current_exception());
        }
    });
    return source.GetTask();
}

/// Calls `work` with each number below `count`, spread over the calling thread and the pool, and returns once
/// every call has ended, throwing the first error. The calling thread makes every call that no pool thread
/// has begun, so it never waits for work queued behind other work, and may be a pool thread itself.
void RunInParallel(std::size_t count, const Callback<void(std::size_t)>& work);

}  // namespace Base
