#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/routine.h"

namespace Engine {

/// A started routine, with the routines that it is running inside itself. Internal to the engine.
struct RunningRoutine {
    /// Adds it to the frame's list and runs it up to its first wait.
    static void Start(const std::shared_ptr<RunningRoutine>& run, Routine routine);
    static void ResumeDue();
    static void ResumeAtEndOfFrame();

    void Enter(Routine::Handle routine);
    void WaitFor(const Wait& wait);
    bool IsDue() const;
    void Resume();
    void Stop();

    std::string name;
    Routine outermost;
    /// From the outermost routine to the one that waits.
    std::vector<Routine::Handle> stack;
    Wait wait;
    int waitFrame = 0;
    double waitEnd = 0;
    bool isFrameByFrame = false;
    bool isExecuting = false;
    bool isOver = false;
};

}  // namespace Engine
