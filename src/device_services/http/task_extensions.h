#pragma once

#include "base/task.h"

namespace TaskExtensions {

/// Runs an action in a later frame, on the thread that it belongs to.
using SynchronizationContext = void (*)(Base::Action action);

/// The calling thread's. Only the main thread has one: on any other this logs an error and throws.
SynchronizationContext GetSynchronizationContext();

/// Calls the action with these values in a later frame. An empty action does nothing.
template <class... Args, class... Values>
void PostToOnEngineThread(const Base::Callback<void(Args...)>& action, Values... values) {
    if (action) {
        GetSynchronizationContext()([action, values...] { action(values...); });
    }
}

/// A cancellation ends the pause early, and as a success.
Base::Task<> DelayWithoutException(int millisecondsTimeout, Base::CancellationToken token = {});

/// Asks the engine once a second, for as long as it takes.
Base::Task<> WaitForInternetReachableAsync(Base::CancellationToken token = {});

}  // namespace TaskExtensions
