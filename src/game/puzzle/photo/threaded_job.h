#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/scene/routine.h"

namespace EngineThreads {

/// A thread that does one piece of work each time it is told to. Between `Go` and `IsDone` the work's data is
/// the thread's, and at all other times the caller's.
///
/// A derived class calls `Dispose` in its destructor, so that the thread has ended before its members go.
class ThreadedJob {
public:
    ThreadedJob() = default;
    ThreadedJob(const ThreadedJob&) = delete;
    ThreadedJob& operator=(const ThreadedJob&) = delete;
    virtual ~ThreadedJob() { Dispose(); }

    virtual void Start();
    /// Ends the thread for good, without waiting: a run that is under way still finishes.
    virtual void Abort();
    /// The same, but it waits for that run.
    void Dispose();

    void Go();
    /// From the end of a run until the next `Go`.
    bool IsDone() const;
    /// While it is done, each call runs `OnFinished` and says true.
    virtual bool Update();
    /// Calls `Update` once a frame until it says true. The job must outlive the routine.
    Engine::Routine WaitFor();

protected:
    /// On the thread. What it throws is logged, and the run counts as done.
    virtual void ThreadFunction() = 0;
    virtual void OnFinished() {}

private:
    void Run();

    mutable std::mutex _handle;
    std::condition_variable _ready;
    bool _isWanted = false;
    bool _isDone = false;
    bool _terminate = false;
    std::thread _thread;
};

}  // namespace EngineThreads
