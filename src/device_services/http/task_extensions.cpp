/*
 * Supplies pauses and waits as tasks, and the main thread's way to post actions to a later frame.
 */
#include "device_services/http/task_extensions.h"

#include "base/main_thread.h"
#include "engine/core/application.h"
#include "engine/core/log.h"

namespace TaskExtensions {

SynchronizationContext GetSynchronizationContext() {
    if (!Base::MainThread::IsCurrent()) {
        const std::string message = "Current SynchronizationContext is null.";
        Engine::Log::Error(message);
        throw Base::NullReferenceError(message);
    }
    return &Base::MainThread::Post;
}

Base::Task<> DelayWithoutException(int millisecondsTimeout, Base::CancellationToken token) {
    if (token.IsCancellationRequested()) {
        co_return;
    }
    // A cancelled pause throws, and the catch turns that into a normal end, so callers that care
    // must look at the token themselves.
    try {
        const Base::Task<> pause = Base::DelayMilliseconds(millisecondsTimeout, token);
        co_await pause;
    } catch (const Base::Error&) {
        // However the pause ended, it is over.
    }
}

Base::Task<> WaitForInternetReachableAsync(Base::CancellationToken token) {
    constexpr int POLL_MILLISECONDS = 1000;
    // The test precedes the first pause, so a reachable network costs no delay. A cancelled pause
    // is not caught here and ends the wait.
    while (Engine::Application::Reachability() == Engine::NetworkReachability::NotReachable) {
        const Base::Task<> pause = Base::DelayMilliseconds(POLL_MILLISECONDS, token);
        co_await pause;
    }
}

}  // namespace TaskExtensions
