#include "framework/foundation/scheduler.h"

#include "base/errors.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Quorin {

void Scheduler::AddTask(std::shared_ptr<SchedulerTask> task) {
    if (!task) {
        throw Base::ArgumentNullError("task");
    }
    _scheduledTasks.Add(std::move(task));
}

void Scheduler::RemoveTask(const std::shared_ptr<SchedulerTask>& task) {
    _scheduledTasks.Remove(task);
}

void Scheduler::ProcessScheduledTasks() {
    _scheduledTasks.BeginEnum();
    std::shared_ptr<SchedulerTask> task;
    while (_scheduledTasks.NextItem(task)) {
        bool isFinished = true;
        Engine::Log::Guard([&] { isFinished = task->Invoke(); });
        if (isFinished) {
            _scheduledTasks.Remove(task);
        }
    }
    _scheduledTasks.EndEnum();
}

SchedulerActionTask::SchedulerActionTask(Base::Action callback, float delayTime)
    : _delegate(std::move(callback)), _delayTime(delayTime) {}

bool SchedulerActionTask::Invoke() {
    _delayTime -= Engine::Time::DeltaTime();
    if (_delayTime > 0) {
        return false;
    }
    _delegate();
    return true;
}

void SchedulerDynamicTask::CheckCount(std::size_t given, std::size_t expected) {
    if (given != expected) {
        throw Base::ArgumentError("The number of arguments does not match the callback.");
    }
}

std::shared_ptr<SchedulerTask> AddActionDelayedTask(Scheduler& scheduler, Base::Action callback,
                                                    float delayTime) {
    const auto task = std::make_shared<SchedulerActionTask>(std::move(callback), delayTime);
    scheduler.AddTask(task);
    return task;
}

std::shared_ptr<SchedulerTask> AddActionTask(Scheduler& scheduler, Base::Action callback) {
    return AddActionDelayedTask(scheduler, std::move(callback), 0);
}

}  // namespace Quorin
