#pragma once

#include <exception>

#include "base/callback.h"

/// The way back to the thread that started the program, from any other.
namespace Base::MainThread {

bool IsCurrent();

/// Runs the action in the next `Pump`, after those posted before it.
void Post(Action action);

/// For the engine, once a frame: ends the delays that are due at `realSeconds` since start-up, then runs
/// what was posted before this call, and the task continuations that follow from it. What an action throws
/// goes to `onError`; without one it leaves this call, and the remaining actions wait for the next.
void Pump(double realSeconds, const Callback<void(std::exception_ptr)>& onError = {});

/// Waits for the pool's running work, then drops all that is queued, delayed or suspended. `ResetStatics`
/// does so too, but the engine calls this first, so that no pool thread sees the other statics go.
void Shutdown();

}  // namespace Base::MainThread
