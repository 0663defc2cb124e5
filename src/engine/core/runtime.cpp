/*
 * Starts, steps and tears down a run of the engine. The constructor fills the run state that the
 * rest of the core reads. Each step advances the clocks, then walks a fixed table in which world
 * updates, routines and phase listeners take turns. The destructor undoes it all, and a new run
 * can follow.
 */
#include "engine/core/runtime.h"

#include <array>

#include "base/errors.h"
#include "base/files.h"
#include "base/main_thread.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/run_state.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/scene/running_routine.h"
#include "engine/scene/world.h"

namespace Engine {

namespace {

constexpr int PHASE_COUNT = static_cast<int>(FramePhase::Effects) + 1;

Base::Static<Detail::RunState> run;
Base::Static<std::array<Base::Event<>, PHASE_COUNT>> phases;
bool isRunning = false;

void LogException(std::exception_ptr error) {
    Log::Exception(error);
}

void RunPostedWork() {
    static const Base::Callback<void(std::exception_ptr)> onError = LogException;
    Base::MainThread::Pump(Time::RealTimeSinceStart(), onError);
}

template <FramePhase PHASE>
void RunPhase() {
    // One system's failure must not keep the others of its phase out of the frame.
    OnFramePhase(PHASE).RaiseEach(LogException);
}

// The order matters: a step sees what those above it did in the same frame, so components are
// stepped after the Input listeners and before the Animate ones.
constexpr void (*FRAME[])() = {
    RunPostedWork,
    [] { World::Current().RunSceneOperations(); },
    RunPhase<FramePhase::Input>,
    [] { World::Current().StepComponents(); },
    RunningRoutine::ResumeDue,
    RunPhase<FramePhase::Animate>,
    [] { World::Current().StepComponentsLate(); },
    [] { World::Current().DestroyWhatIsDue(); },
    RunPhase<FramePhase::Layout>,
    RunPhase<FramePhase::Effects>,
    RunningRoutine::ResumeAtEndOfFrame,
};

}  // namespace

Detail::RunState& Detail::CurrentRun() {
    return *run;
}

Base::Event<>& OnFramePhase(FramePhase phase) {
    return (*phases)[static_cast<int>(phase)];
}

Runtime::Runtime(RuntimeOptions options) {
    if (isRunning) {
        throw Base::InvalidOperationError("The engine is running already.");
    }
    Base::Files::CreateFolder(options.dataFolder);
    Random::Seed(options.randomSeed);
    run->options = std::move(options);
    // Set last, so a folder that cannot be made throws with no run marked, and another can be
    // tried.
    isRunning = true;
}

Runtime::~Runtime() {
    World::Current().TellQuit();
    World::Current().DestroyEverything();
    Base::MainThread::Shutdown();
    // Quit and destroy handlers can still write preferences, so the save follows them, and the
    // statics are reset after it.
    Prefs::Save();
    Base::ResetStatics();
    isRunning = false;
}

void Runtime::Step(double realSeconds) {
    SetPaused(false);
    Detail::AdvanceClocks(realSeconds);
    for (const auto step : FRAME) {
        // Repeated before every step, so a component made in one step can start before the next.
        World::Current().StartComponents();
        Log::Guard(step);
    }
}

void Runtime::SetPaused(bool isPaused) {
    // Only a change gets past here, so the call in each `Step` tells the components nothing unless
    // the game was paused.
    if (std::exchange(_isPaused, isPaused) == isPaused) {
        return;
    }
    World::Current().TellPause(isPaused);
    if (isPaused) {
        Prefs::Save();
    }
}

bool Runtime::IsQuitRequested() const {
    return run->isQuitRequested;
}

const RuntimeOptions& Runtime::Options() {
    return run->options;
}

}  // namespace Engine
