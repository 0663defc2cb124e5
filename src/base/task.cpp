/*
 * Runs work on a few pool threads and brings whatever waits for a task back to the main thread.
 * `TaskState::Finish` hands a task's continuations to the `Dispatcher`, whose `Pump` collects due
 * timers and posted actions and then runs them one after another. A suspended coroutine stays with
 * the dispatcher under a ticket, and the action that resumes it holds that number alone.
 * `continuationLock` guards the state of tasks, and the dispatcher's `_lock` what other threads
 * may hand it; both are released before an action or a coroutine runs.
 */
#include "base/task.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "base/main_thread.h"
#include "base/statics.h"

namespace Base {

namespace {

constexpr std::size_t POOL_SIZE = 4;
/// Frame times add up inexactly, which must not cost a delay one more frame.
constexpr double CLOCK_TOLERANCE = 1e-6;

// Recorded during static initialisation, so the thread that runs that counts as the main one.
const std::thread::id mainThreadId = std::this_thread::get_id();

/// Guards the continuations of all tasks; it is held for a few instructions only.
std::mutex continuationLock;

class ThreadPool {
public:
    void Queue(Action work) {
        const std::lock_guard lock(_lock);
        _queue.push_back(std::move(work));
        // Each call starts one thread until there are `POOL_SIZE`. None is added during `Stop`,
        // which walks `_threads` without the lock.
        if (!_isStopping && _threads.size() < POOL_SIZE) {
            _threads.emplace_back([this] { Serve(); });
        }
        _changed.notify_one();
    }

    /// Lets running work end and drops the rest. The pool can be used again afterwards.
    void Stop() {
        std::unique_lock lock(_lock);
        _isStopping = true;
        _changed.notify_all();
        lock.unlock();
        // Joins without the lock, which the threads must take to see `_isStopping`.
        for (std::thread& thread : _threads) {
            thread.join();
        }
        _threads.clear();
        // Reset only after the joins, or a thread that wakes late would see false and go on
        // waiting.
        _isStopping = false;
        std::exchange(_queue, {});
    }

private:
    void Serve() {
        // An empty action from `NextWork` ends the thread. The work must catch its own exceptions:
        // one that left the thread function would call `std::terminate`.
        while (const Action work = NextWork()) {
            work();
        }
    }

    Action NextWork() {
        std::unique_lock lock(_lock);
        _changed.wait(lock, [this] { return _isStopping || !_queue.empty(); });
        if (_isStopping) {
            return {};
        }
        Action work = std::move(_queue.front());
        _queue.pop_front();
        return work;
    }

    std::mutex _lock;
    std::condition_variable _changed;
    std::deque<Action> _queue;
    std::vector<std::thread> _threads;
    bool _isStopping = false;
};

/// The calls of one `RunInParallel`, shared with the pool threads that help. One that comes to it after every
/// call has been taken only reads `_next`, and so never `_work`, which may be gone by then.
class ParallelCalls {
public:
    ParallelCalls(std::size_t count, const Callback<void(std::size_t)>& work) : _count(count), _work(&work) {}

    /// Makes calls until none is left to take.
    void Help() {
        // The atomic counter gives each index to one thread. With a count of 3, the threads draw
        // 0, 1 and 2 between them, and whoever draws 3 or more leaves.
        for (std::size_t index = _next++; index < _count; index = _next++) {
            std::exception_ptr error;
            try {
                (*_work)(index);
            } catch (...) {
                error = std::current_exception();
            }
            const std::lock_guard lock(_lock);
            // Keeps the first error to arrive, which need not be that of the lowest index. The
            // remaining calls are still made.
            if (!_error) {
                _error = error;
            }
            // Failed calls count as well, or `WaitForAll` would never return.
            if (++_ended == _count) {
                _allEnded.notify_all();
            }
        }
    }

    void WaitForAll() {
        std::unique_lock lock(_lock);
        _allEnded.wait(lock, [this] { return _ended == _count; });
        if (_error) {
            std::rethrow_exception(_error);
        }
    }

private:
    const std::size_t _count;
    const Callback<void(std::size_t)>* const _work;
    std::atomic<std::size_t> _next = 0;
    std::mutex _lock;
    std::condition_variable _allEnded;
    std::size_t _ended = 0;
    std::exception_ptr _error;
};

/// Owns everything that waits for the main thread.
class Dispatcher {
public:
    ~Dispatcher() { Shutdown(); }

    ThreadPool& Pool() { return _pool; }

    void Post(Action action) {
        const std::lock_guard lock(_lock);
        _posted.push_back(std::move(action));
    }

    /// What ends on the main thread during a pump goes on in that pump, or each level of awaiting would
    /// cost a frame.
    void PostContinuation(Action action) {
        // The thread is checked first, because only the main thread may read `_isPumping`.
        if (MainThread::IsCurrent() && _isPumping) {
            _ready.push_back(std::move(action));
        } else {
            Post(std::move(action));
        }
    }

    void PostAfter(double seconds, Action action) {
        const std::lock_guard lock(_lock);
        // Counts from the time of the latest pump, not from the moment of this call: after a pump
        // at 10.0, half a second is due at 10.5. Actions due at the same time keep their order.
        _timers.emplace(_now + seconds, std::move(action));
    }

    /// Takes over a suspended coroutine, and gives the action that resumes it.
    Action Adopt(std::coroutine_handle<> coroutine) {
        // Unique across runs: an action that outlives one must find nothing in the next.
        static std::atomic<std::uint64_t> lastTicket;
        const std::uint64_t ticket = ++lastTicket;
        const std::lock_guard lock(_lock);
        _suspended[ticket] = coroutine;
        // Dropping this action does not destroy the coroutine, which stays in `_suspended` until
        // it is resumed or `Shutdown` destroys it.
        return [ticket] { Resume(ticket); };
    }

    void Pump(double realSeconds, const Callback<void(std::exception_ptr)>& onError) {
        CollectReady(realSeconds);
        _isPumping = true;
        while (!_ready.empty()) {
            // Taken out before it runs, because the action may add to `_ready`, and so that one
            // that throws is not run again.
            const Action action = std::move(_ready.front());
            _ready.pop_front();
            try {
                action();
            } catch (...) {
                // Without a handler the error leaves the pump, and the actions still in `_ready`
                // wait for the next one.
                if (!onError) {
                    _isPumping = false;
                    throw;
                }
                onError(std::current_exception());
            }
        }
        _isPumping = false;
    }

    void Shutdown() {
        // Whatever is dropped may queue more in its destructors.
        do {
            _pool.Stop();
            while (!_suspended.empty()) {
                // The entry leaves the map before the frame is destroyed, since destructors in the
                // frame may reach this dispatcher again. For the same reason `_lock` is not held:
                // posting would deadlock.
                _suspended.extract(_suspended.begin()).mapped().destroy();
            }
            std::exchange(_timers, {});
            std::exchange(_posted, {});
            std::exchange(_ready, {});
        } while (!_suspended.empty() || !_timers.empty() || !_posted.empty());
        _pool.Stop();
    }

private:
    static void Resume(std::uint64_t ticket);

    void CollectReady(double realSeconds) {
        const std::lock_guard lock(_lock);
        _now = realSeconds;
        // A timer due at 10.5 already runs in a pump at 10.4999995. Due timers go ahead of posted
        // actions, earliest first.
        while (!_timers.empty() && _timers.begin()->first <= _now + CLOCK_TOLERANCE) {
            _ready.push_back(std::move(_timers.extract(_timers.begin()).mapped()));
        }
        std::move(_posted.begin(), _posted.end(), std::back_inserter(_ready));
        _posted.clear();
    }

    ThreadPool _pool;

    std::mutex _lock;
    double _now = 0;
    std::vector<Action> _posted;
    std::multimap<double, Action> _timers;
    std::map<std::uint64_t, std::coroutine_handle<>> _suspended;

    // These two are the main thread's alone.
    std::deque<Action> _ready;
    bool _isPumping = false;
};

Static<Dispatcher> dispatcher;

// Does nothing when `Shutdown` has already destroyed the coroutine. Extracting the entry lets it
// be resumed only once per ticket, and the lock is released first because the coroutine may await
// again and so come back to `Adopt`.
void Dispatcher::Resume(std::uint64_t ticket) {
    std::unique_lock lock(dispatcher->_lock);
    const auto entry = dispatcher->_suspended.extract(ticket);
    lock.unlock();
    if (entry) {
        entry.mapped().resume();
    }
}

// An `exception_ptr` does not show its type, so the error is thrown again to tell a cancellation
// from a fault.
TaskStatus StatusAfter(const std::exception_ptr& error) {
    if (!error) {
        return TaskStatus::Succeeded;
    }
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledError&) {
        return TaskStatus::Canceled;
    } catch (...) {
        return TaskStatus::Faulted;
    }
}

// Throws inside an action of its own, so that `Pump` catches the error and passes it to `onError`.
void ThrowInPump(std::exception_ptr error) {
    dispatcher->PostContinuation([error] { std::rethrow_exception(error); });
}

}  // namespace

namespace Detail {

void TaskState::ThrowUnlessSucceeded() const {
    if (_status == TaskStatus::Running) {
        throw InvalidOperationError("The task has not ended yet.");
    }
    if (_error) {
        std::rethrow_exception(_error);
    }
}

// To be called once, by whoever won `Claim`, and with any result already stored.
void TaskState::Finish(std::exception_ptr error) {
    const TaskStatus status = StatusAfter(error);
    std::unique_lock lock(continuationLock);
    _error = error;
    // Set after `_error`, because `Error` and `ThrowUnlessSucceeded` take no lock: once they see
    // an ended status, the error must be in place.
    _status = status;
    const bool reportsFault = _reportsFault;
    std::vector<Action> continuations = std::move(_continuations);
    lock.unlock();

    for (Action& continuation : continuations) {
        dispatcher->PostContinuation(std::move(continuation));
    }
    if (reportsFault && status == TaskStatus::Faulted) {
        ThrowInPump(error);
    }
}

void TaskState::ContinueWith(Action continuation) {
    // `Finish` sets the status and takes the list under this same lock, so a continuation is
    // either in that list or posted below, never lost or run twice. Posted during a pump, it waits
    // for the next one.
    if (const std::lock_guard lock(continuationLock); _status == TaskStatus::Running) {
        _continuations.push_back(std::move(continuation));
        return;
    }
    dispatcher->Post(std::move(continuation));
}

void TaskState::ResumeWhenFinished(std::coroutine_handle<> coroutine) {
    ContinueWith(dispatcher->Adopt(coroutine));
}

void TaskState::ReportFault() {
    // If the task is still running, `Finish` reads the flag and reports the fault. On a task that
    // has succeeded or was cancelled, the flag has no effect.
    if (const std::lock_guard lock(continuationLock); _status != TaskStatus::Faulted) {
        _reportsFault = true;
        return;
    }
    ThrowInPump(_error);
}

void QueueInPool(Action work) {
    dispatcher->Pool().Queue(std::move(work));
}

}  // namespace Detail

void RunInParallel(std::size_t count, const Callback<void(std::size_t)>& work) {
    const auto calls = std::make_shared<ParallelCalls>(count, work);
    // The calling thread is one of the workers, so a count of 3 queues two helpers, and a count of
    // 100 queues four.
    for (std::size_t helper = 1; helper < std::min(count, POOL_SIZE + 1); ++helper) {
        dispatcher->Pool().Queue([calls] { calls->Help(); });
    }
    calls->Help();
    calls->WaitForAll();
}

Task<> Delay(TimeSpan time, CancellationToken token) {
    const CompletionSource<> source;
    const Action cancel = [source] { source.TrySetCanceled(); };
    token.Register(cancel);
    // Timer and cancellation race for the task, and the later one's `TrySet` call changes nothing.
    // The timer of a cancelled delay stays in the dispatcher until it is due.
    dispatcher->PostAfter(time.TotalSeconds(), [source, token, cancel] {
        token.Unregister(cancel);
        source.TrySetResult();
    });
    return source.GetTask();
}

bool MainThread::IsCurrent() {
    return std::this_thread::get_id() == mainThreadId;
}

void MainThread::Post(Action action) {
    dispatcher->Post(std::move(action));
}

void MainThread::Pump(double realSeconds, const Callback<void(std::exception_ptr)>& onError) {
    dispatcher->Pump(realSeconds, onError);
}

void MainThread::Shutdown() {
    if (dispatcher.Exists()) {
        dispatcher->Shutdown();
    }
}

}  // namespace Base
