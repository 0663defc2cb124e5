/*
 * Runs callbacks after a delay or at intervals, driven once a frame. New tasks wait in _addList
 * and cancelled ones in _removeList; RunPass first applies both to _schedulers and then steps each
 * task, so callbacks can schedule and cancel without changing the list being walked. The mutex
 * guards _addList alone; the other two lists belong to the main thread. Scheduler's static
 * accessors choose one instance and keep it for the run.
 */
#include "services/scheduling/scheduler.h"

#include <algorithm>

#include "base/statics.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "services/custom_debug.h"
#include "services/extensions/numeric_extension.h"
#include "services/service_registration.h"

namespace Modules::General {

namespace {

/// The scheduler that `Instance` chose.
struct Choice {
    std::shared_ptr<Abstraction::IScheduler> scheduler;
    // Stands in once the chosen scheduler is destroyed, so that Instance still has something to
    // refer to. Nothing calls RunPass on it.
    SchedulerTaskList afterShutdown;
};

Base::Static<Choice> choice;

// The choice is final: a scheduler registered after this has made its own is not picked up.
void Choose() {
    choice->scheduler = Services::GetService<Abstraction::IScheduler>();
    if (!choice->scheduler) {
        const auto object = Engine::SceneObject::Create("Scheduler");
        object->MakePersistent();
        choice->scheduler = Quorin::Ioc::BorrowService(object->AddComponent<Scheduler>());
    }
}

void SetPaused(const std::vector<std::shared_ptr<SchedulerTask>>& tasks, bool isPaused) {
    for (const auto& task : tasks) {
        task->Paused = isPaused;
    }
}

}  // namespace

// A non-null address with an empty lifetime is neither null nor gone. All lasting tasks share this
// one address, so cancelling or pausing everything for this target reaches all of them.
SchedulerTarget SchedulerTarget::Lasting() {
    static constexpr char OWNER = 0;
    return &OWNER;
}

SchedulerTask::SchedulerTask(SchedulerTarget target, Base::Action method, float interval,
                             bool isNeedUseUnscaledDeltaTime, bool autoRemove)
    : Target(std::move(target)),
      Method(std::move(method)),
      Interval(interval),
      AutoRemove(autoRemove),
      IsNeedUnscaledDeltaTime(isNeedUseUnscaledDeltaTime) {}

// Elapsed can exceed Interval when calls lag behind: with an interval of 0.1 and 0.25 gathered,
// the difference is -0.15 and the result 0.
float SchedulerTask::GetRemainingTime() const {
    return NumericExtension::Clamp(Interval - Elapsed, 0.0f, Interval);
}

void SchedulerTaskList::ScheduleMethod(SchedulerTarget target, Base::Action selector, float pInterval,
                                       bool isNeedUnscaledDeltaTime) {
    Tasks scheduled = Find(target, &selector);
    // A task already cancelled leaves at the next pass, so restarting it would lose the call.
    // Dropped here, it is replaced by a new task below.
    std::erase_if(scheduled, [this](const auto& task) { return IsUnscheduled(task); });
    for (const auto& task : scheduled) {
        CustomDebug::LogFormat("Scheduler: update interval for method {0} from: {1} to: {2}", "Action",
                               task->Interval, pInterval);
        task->Interval = pInterval;
        task->Elapsed = 0;
    }
    if (scheduled.empty()) {
        Add(std::make_shared<SchedulerTask>(target, std::move(selector), pInterval, isNeedUnscaledDeltaTime));
    }
}

void SchedulerTaskList::ScheduleMethod(SchedulerTarget target, Base::Action selector) {
    ScheduleMethod(target, std::move(selector), 0);
}

std::shared_ptr<SchedulerTask> SchedulerTaskList::CallMethodWithDelay(SchedulerTarget target,
                                                                      Base::Action selector, float delay,
                                                                      bool isNeedUnscaledDeltaTime) {
    auto task =
        std::make_shared<SchedulerTask>(target, std::move(selector), delay, isNeedUnscaledDeltaTime, true);
    Add(task);
    return task;
}

void SchedulerTaskList::UnscheduleAllMethodForTarget(SchedulerTarget target) {
    Unschedule(Find(target));
}

void SchedulerTaskList::UnscheduleMethod(SchedulerTarget target, const Base::Action& selector) {
    Unschedule(Find(target, &selector));
}

void SchedulerTaskList::UnscheduleTask(std::shared_ptr<SchedulerTask> unTask) {
    _removeList.push_back(std::move(unTask));
}

void SchedulerTaskList::PauseMethod(SchedulerTarget target, const Base::Action& selector) {
    SetPaused(Find(target, &selector), true);
}

void SchedulerTaskList::UnpauseMethod(SchedulerTarget target, const Base::Action& selector) {
    SetPaused(Find(target, &selector), false);
}

void SchedulerTaskList::PauseAllMethodForTarget(SchedulerTarget target) {
    SetPaused(Find(target), true);
}

void SchedulerTaskList::UnpauseAllMethodForTarget(SchedulerTarget target) {
    SetPaused(Find(target), false);
}

void SchedulerTaskList::RunPass(float deltaSeconds, float unscaledDeltaSeconds) {
    ApplyChanges();
    for (const auto& task : _schedulers) {
        Step(task, task->IsNeedUnscaledDeltaTime ? unscaledDeltaSeconds : deltaSeconds);
    }
}

void SchedulerTaskList::Add(std::shared_ptr<SchedulerTask> task) {
    const std::lock_guard lock(_addListMutex);
    _addList.push_back(std::move(task));
}

SchedulerTaskList::Tasks SchedulerTaskList::Find(const SchedulerTarget& target,
                                                 const Base::Action* selector) {
    // Needed for _addList, which other threads may append to. The result holds its own pointers,
    // so callers use it after the lock is released, and ScheduleMethod can go on to Add, which
    // takes the same non-recursive mutex.
    const std::lock_guard lock(_addListMutex);
    Tasks found;
    for (const Tasks* tasks : {&_schedulers, &_addList}) {
        for (const auto& task : *tasks) {
            // A new owner may have the address of one that is gone.
            const bool isOwned = task->Target == target && !task->Target.IsGone();
            if (isOwned && (!selector || task->Method == *selector)) {
                found.push_back(task);
            }
        }
    }
    return found;
}

void SchedulerTaskList::Unschedule(const Tasks& tasks) {
    _removeList.insert(_removeList.end(), tasks.begin(), tasks.end());
}

bool SchedulerTaskList::IsUnscheduled(const std::shared_ptr<SchedulerTask>& task) const {
    return std::find(_removeList.begin(), _removeList.end(), task) != _removeList.end();
}

void SchedulerTaskList::ApplyChanges() {
    {
        // Additions come before removals, so a task both scheduled and cancelled since the last
        // pass goes before it ever runs. The lock ends with this block, before any task is freed.
        const std::lock_guard lock(_addListMutex);
        _schedulers.insert(_schedulers.end(), _addList.begin(), _addList.end());
        _addList.clear();
    }
    for (const auto& task : _schedulers) {
        if (task->Target.IsGone() || task->Method.IsOrphaned()) {
            _removeList.push_back(task);
        }
    }
    // Freed last: what a task has captured may use the scheduler as it goes.
    const Tasks leaving = std::exchange(_removeList, {});
    for (const auto& task : leaving) {
        std::erase(_schedulers, task);
    }
}

void SchedulerTaskList::Step(const std::shared_ptr<SchedulerTask>& task, float seconds) {
    // The owner is checked again because an earlier task in the same pass may have destroyed it.
    // Returning before the addition is what stops the clock of a paused task.
    if (task->Target.IsNull() || task->Target.IsGone() || !task->Method || task->Paused) {
        return;
    }
    task->Elapsed += seconds;
    if (task->Elapsed >= task->Interval) {
        // Keeps the overshoot: with an interval of 2, 1.9 gathered and a step of 0.3, the task
        // runs at 2.2 and goes on from 0.2. After a long frame the calls still due are made one a
        // pass.
        task->Elapsed -= task->Interval;
        if (task->AutoRemove) {
            // Listed before the call, so that the task leaves even if the call throws, and so that
            // a ScheduleMethod for the same pair from inside the call makes a new task.
            _removeList.push_back(task);
        }
        task->Method();
    }
}

Abstraction::IScheduler& Scheduler::Instance() {
    if (!choice->scheduler) {
        Choose();
    }
    return *InstanceIfExist();
}

Abstraction::IScheduler* Scheduler::InstanceIfExist() {
    return Quorin::Ioc::IsDestroyed(choice->scheduler) ? &choice->afterShutdown : choice->scheduler.get();
}

void Scheduler::HandleFrame() {
    RunPass(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime());
}

}  // namespace Modules::General
