/*
 * Runs ThreadFunction on a worker that sleeps on _ready between runs. Go and Abort set flags under
 * _handle and wake it; the caller learns of the end by polling IsDone, directly or through Update.
 */
#include "game/puzzle/photo/threaded_job.h"

#include "engine/core/log.h"

namespace EngineThreads {

void ThreadedJob::Start() {
    if (!_thread.joinable()) {
        _thread = std::thread(&ThreadedJob::Run, this);
    }
}

void ThreadedJob::Abort() {
    const std::lock_guard lock(_handle);
    _terminate = true;
    _ready.notify_one();
}

void ThreadedJob::Dispose() {
    // Named in full to bypass virtual dispatch, as destructors call this. A second call finds
    // nothing left to join.
    ThreadedJob::Abort();
    if (_thread.joinable()) {
        _thread.join();
    }
}

void ThreadedJob::Go() {
    const std::lock_guard lock(_handle);
    _isDone = false;
    _isWanted = true;
    _ready.notify_one();
}

bool ThreadedJob::IsDone() const {
    const std::lock_guard lock(_handle);
    return _isDone;
}

bool ThreadedJob::Update() {
    if (!IsDone()) {
        return false;
    }
    OnFinished();
    return true;
}

Engine::Routine ThreadedJob::WaitFor() {
    while (!Update()) {
        co_await Engine::NextFrame();
    }
}

void ThreadedJob::Run() {
    std::unique_lock lock(_handle);
    while (true) {
        _ready.wait(lock, [this] { return _isWanted || _terminate; });
        if (_terminate) {
            return;
        }
        _isWanted = false;
        // Unlocked during the work, so that Go, Abort and IsDone need not wait for it.
        lock.unlock();
        Engine::Log::Guard([this] { ThreadFunction(); });
        lock.lock();
        // After a `Go` in mid-run, the data stays the thread's for another run.
        _isDone = !_isWanted;
    }
}

}  // namespace EngineThreads
