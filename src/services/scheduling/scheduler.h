#pragma once

#include <mutex>
#include <vector>

#include "engine/scene/component.h"
#include "services/scheduling/scheduler_task.h"

namespace Modules::General {

/// The tasks of a scheduler. Time passes for them only in `RunPass`.
class SchedulerTaskList : public Abstraction::IScheduler {
public:
    void ScheduleMethod(SchedulerTarget target, Base::Action selector, float pInterval,
                        bool isNeedUnscaledDeltaTime = false) override;
    void ScheduleMethod(SchedulerTarget target, Base::Action selector) override;
    std::shared_ptr<SchedulerTask> CallMethodWithDelay(SchedulerTarget target, Base::Action selector,
                                                       float delay,
                                                       bool isNeedUnscaledDeltaTime = false) override;
    void UnscheduleAllMethodForTarget(SchedulerTarget target) override;
    void UnscheduleMethod(SchedulerTarget target, const Base::Action& selector) override;
    void UnscheduleTask(std::shared_ptr<SchedulerTask> unTask) override;
    void PauseMethod(SchedulerTarget target, const Base::Action& selector) override;
    void UnpauseMethod(SchedulerTarget target, const Base::Action& selector) override;
    void PauseAllMethodForTarget(SchedulerTarget target) override;
    void UnpauseAllMethodForTarget(SchedulerTarget target) override;

    /// An exception from a task ends the pass; the tasks after it wait for the next.
    void RunPass(float deltaSeconds, float unscaledDeltaSeconds);

private:
    using Tasks = std::vector<std::shared_ptr<SchedulerTask>>;

    void Add(std::shared_ptr<SchedulerTask> task);
    /// The target's active and waiting tasks; with a selector, only those that call it.
    Tasks Find(const SchedulerTarget& target, const Base::Action* selector = nullptr);
    void Unschedule(const Tasks& tasks);
    bool IsUnscheduled(const std::shared_ptr<SchedulerTask>& task) const;
    void ApplyChanges();
    void Step(const std::shared_ptr<SchedulerTask>& task, float seconds);

    Tasks _schedulers;
    Tasks _removeList;
    Tasks _addList;
    std::mutex _addListMutex;
};

/// The game's frame timer, and the way back to the main thread:
///
///     Scheduler::Instance().CallMethodWithDelay(this, {this, &Door::Close}, 2);
class Scheduler : public Engine::Component, public SchedulerTaskList {
public:
    /// The registered scheduler, or else a new persistent one, and the same one from then on. The first call
    /// must come from the main thread. During shutdown it takes tasks that never run.
    static Abstraction::IScheduler& Instance();
    /// Null until `Instance` has been asked.
    static Abstraction::IScheduler* InstanceIfExist();

private:
    void HandleFrame() override;
};

}  // namespace Modules::General
