/*
 * Steps started routines, each run keeping a stack of nested coroutines whose top one executes.
 * Start lists a run and takes it to its first wait; ResumeDue and ResumeAtEndOfFrame later go
 * through the shared list and resume the runs whose wait is over. Awaiting a routine pushes it on
 * the stack, awaiting a Wait records when to go on, and Resume tells the two apart by whether the
 * top changed.
 */
#include "engine/scene/routine.h"

#include "base/statics.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/frame_by_frame.h"
#include "engine/scene/running_routine.h"

namespace Engine {

namespace {

/// Keeps a wait of a whole number of frames from lasting one more through rounding.
constexpr double TIME_TOLERANCE = 1e-5;

Base::Static<std::vector<std::shared_ptr<RunningRoutine>>> routines;

template <class Predicate>
void ResumeWhere(Predicate isReady) {
    // Routines started during the pass have only just begun to wait.
    const std::size_t count = routines->size();
    for (std::size_t i = 0; i < count; ++i) {
        RunningRoutine& run = *(*routines)[i];
        if (!run.isOver && isReady(run)) {
            run.Resume();
        }
    }
    // Finished runs leave the list only here, after the loop, so that indexes hold while routines
    // start and stop others.
    std::erase_if(*routines, [](const auto& run) { return run->isOver; });
}

/// Awaiting it gives a routine its own run, without suspending it.
struct OwnRun {
    bool await_ready() const { return false; }
    bool await_suspend(Routine::Handle asking) {
        run = asking.promise().run;
        return false;
    }
    RunningRoutine* await_resume() const { return run; }

    RunningRoutine* run = nullptr;
};

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    // The new handle is in place before the old coroutine is destroyed on return, and a routine
    // assigned to itself keeps its handle.
    const Routine old(std::exchange(_handle, std::exchange(other._handle, {})));
    return *this;
}

Routine::~Routine() {
    if (_handle) {
        _handle.destroy();
    }
}

void Routine::await_suspend(Handle waiting) {
    waiting.promise().run->Enter(_handle);
}

void Routine::await_resume() const {
    if (_handle && _handle.promise().failure) {
        std::rethrow_exception(_handle.promise().failure);
    }
}

bool RoutineHandle::IsRunning() const {
    const auto run = _run.lock();
    return run && !run->isOver;
}

void RoutineHandle::Stop() const {
    if (const auto run = _run.lock()) {
        run->Stop();
    }
}

void Wait::await_suspend(Routine::Handle waiting) const {
    waiting.promise().run->WaitFor(*this);
}

Wait NextFrame() {
    return {};
}

Wait Seconds(float seconds) {
    return {Wait::Kind::Seconds, seconds};
}

Wait RealSeconds(float seconds) {
    return {Wait::Kind::RealSeconds, seconds};
}

Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}

Routine FrameByFrame(Routine routine) {
    OwnRun ownRun;
    RunningRoutine* const run = co_await ownRun;
    // The flag sits on the run, so it also cuts the waits of routines nested deeper. Putting back
    // the earlier value keeps it set when one such call ends inside another.
    const bool wasFrameByFrame = std::exchange(run->isFrameByFrame, true);
    co_await routine;
    run->isFrameByFrame = wasFrameByFrame;
}

void RunningRoutine::Start(const std::shared_ptr<RunningRoutine>& run, Routine routine) {
    if (routine.await_ready()) {
        run->isOver = true;
        return;
    }
    routines->push_back(run);
    run->outermost = std::move(routine);
    run->Enter(run->outermost._handle);
    run->Resume();
}

void RunningRoutine::ResumeDue() {
    ResumeWhere([](const RunningRoutine& run) { return run.IsDue(); });
}

void RunningRoutine::ResumeAtEndOfFrame() {
    ResumeWhere([](const RunningRoutine& run) { return run.wait.kind == Wait::Kind::EndOfFrame; });
}

void RunningRoutine::Enter(Routine::Handle routine) {
    routine.promise().run = this;
    stack.push_back(routine);
}

void RunningRoutine::WaitFor(const Wait& newWait) {
    wait = isFrameByFrame ? NextFrame() : newWait;
    waitFrame = Time::FrameCount();
    const double now = wait.kind == Wait::Kind::RealSeconds ? Time::RealTimeSinceStart() : Time::Elapsed();
    // At 2.0 s, a wait of 0.5 s ends 1e-5 before 2.5 s. A wait of zero has already ended here, so
    // only waitFrame holds it until the next frame.
    waitEnd = now + wait.seconds - TIME_TOLERANCE;
}

bool RunningRoutine::IsDue() const {
    if (Time::FrameCount() == waitFrame) {
        return false;
    }
    switch (wait.kind) {
        case Wait::Kind::Seconds:
            return Time::Elapsed() >= waitEnd;
        case Wait::Kind::RealSeconds:
            return Time::RealTimeSinceStart() >= waitEnd;
        case Wait::Kind::EndOfFrame:
            break;
    }
    return false;
}

void RunningRoutine::Resume() {
    isExecuting = true;
    while (!isOver) {
        const Routine::Handle innermost = stack.back();
        innermost.resume();
        // A finished routine gives way to its waiter, which the next turn resumes. Stop may have
        // set isOver meanwhile, and that must not be lost.
        if (innermost.done()) {
            stack.pop_back();
            isOver = isOver || stack.empty();
        } else if (stack.back() == innermost) {
            break;
        }
    }
    isExecuting = false;
    if (isOver) {
        // Copied before Stop, which destroys the coroutine that holds it.
        const std::exception_ptr failure = outermost._handle.promise().failure;
        Stop();
        if (failure) {
            Log::Exception(failure);
        }
    }
}

void RunningRoutine::Stop() {
    isOver = true;
    // A coroutine must not be destroyed while it executes, so Resume calls this again once control
    // is back.
    if (!isExecuting) {
        stack.clear();
        outermost = {};
    }
}

}  // namespace Engine
