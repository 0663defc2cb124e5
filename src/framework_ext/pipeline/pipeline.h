#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "base/task.h"
#include "engine/core/log.h"

/// Chains of asynchronous tasks that share one context and run strictly one after another, on the main
/// thread.
namespace Modules::Quorin::Pipeline {

enum class PipelineStatus { None, WaitingToRun, Running, Succeeded, Failed, Canceled };
enum class PipelineTaskStatus { None, Succeeded, Failed, Canceled };

/// Flags: after which mishaps a task still runs. While there has been none, every task runs, whatever its
/// flags.
enum class PipelineTaskRunCase { None = 0, OnSuccess = 1, OnFailure = 2, OnCancel = 4, Always = 7 };

constexpr PipelineTaskRunCase operator|(PipelineTaskRunCase first, PipelineTaskRunCase second) {
    return static_cast<PipelineTaskRunCase>(static_cast<int>(first) | static_cast<int>(second));
}

class IPipeline : public virtual Base::Object {
public:
    virtual PipelineStatus Status() const = 0;
    virtual bool IsCompleted() const = 0;
    virtual bool IsCancellationRequested() const = 0;
    virtual bool HasFailedTasks() const = 0;
    virtual void RegisterException(std::exception_ptr exception) = 0;
    /// Does not interrupt the running task. The pipeline ends as cancelled, even if tasks failed.
    virtual void Cancel() = 0;
};

template <class T>
class IPipelineOf : public virtual IPipeline {
public:
    virtual T& Context() const = 0;
};

class IExecutablePipeline : public virtual IPipeline {
public:
    /// Works once.
    virtual Base::Task<PipelineStatus> ExecuteAsync() = 0;
};

class IPipelineContext : public virtual Base::Object {};

class NullPipelineContext final : public IPipelineContext {};

template <class TPipeline, class TContext>
class IPipelineTaskFor : public virtual Base::Object {
public:
    virtual PipelineTaskRunCase RunCase() const = 0;
    /// For whoever watches the task; a pipeline goes by the result of `ExecuteAsync`.
    virtual PipelineTaskStatus Status() const = 0;
    /// All tasks are prepared before the first runs.
    virtual void Prepare(TPipeline& pipeline) = 0;
    virtual Base::Task<PipelineTaskStatus> ExecuteAsync(TPipeline& pipeline, TContext& context) = 0;
};

template <class TContext>
using IPipelineTask = IPipelineTaskFor<IPipeline, TContext>;

namespace PipelineUtilities {

bool ShouldRun(const IPipeline& pipeline, PipelineTaskRunCase runCase);

/// `None` for a task that is skipped. What a task throws is logged, registered with the pipeline and answered
/// with `Failed`. The arguments must outlive the run.
template <class TPipeline, class TContext>
Base::Task<PipelineTaskStatus> ExecuteTaskAsync(std::type_identity_t<TPipeline>& pipeline,
                                                IPipelineTaskFor<TPipeline, TContext>& task,
                                                std::type_identity_t<TContext>& context) {
    if (!ShouldRun(pipeline, task.RunCase())) {
        co_return PipelineTaskStatus::None;
    }
    try {
        co_return co_await task.ExecuteAsync(pipeline, context);
    } catch (...) {
        Engine::Log::Exception(std::current_exception());
        pipeline.RegisterException(std::current_exception());
    }
    co_return PipelineTaskStatus::Failed;
}

}  // namespace PipelineUtilities

/// Must be owned by a `std::shared_ptr`; it keeps itself alive while it runs.
class PipelineBase : public IExecutablePipeline, public std::enable_shared_from_this<PipelineBase> {
public:
    PipelineStatus Status() const override { return _status; }
    bool IsCompleted() const override { return _status > PipelineStatus::Running; }
    bool IsCancellationRequested() const override { return _isCancellationRequested; }
    bool HasFailedTasks() const override { return _hasFailedTasks; }
    void RegisterException(std::exception_ptr exception) override {
        _exceptions.push_back(std::move(exception));
    }
    void Cancel() override { _isCancellationRequested = true; }

    Base::AggregateError Exceptions() const { return Base::AggregateError(_exceptions); }

    /// False once it has been submitted or started.
    bool TrySetWaitingToRun();

protected:
    /// Throws for a second run.
    void BeginRun();
    void CountResult(PipelineTaskStatus result);
    PipelineStatus EndRun();

private:
    std::vector<std::exception_ptr> _exceptions;
    PipelineStatus _status = PipelineStatus::None;
    bool _isCancellationRequested = false;
    bool _hasFailedTasks = false;
};

template <class T>
class Pipeline : public PipelineBase, public IPipelineOf<T> {
public:
    using TaskPointer = std::shared_ptr<IPipelineTask<T>>;
    using TaskQueue = std::deque<TaskPointer>;

    /// Running empties this very queue.
    Pipeline(std::shared_ptr<T> context, std::shared_ptr<TaskQueue> tasks)
        : _context(std::move(context)), _tasks(std::move(tasks)) {}

    Pipeline(std::shared_ptr<T> context, const std::vector<TaskPointer>& tasks)
        : Pipeline(std::move(context), std::make_shared<TaskQueue>(tasks.begin(), tasks.end())) {}

    T& Context() const override { return *_context; }

    /// What `Prepare` throws fails the returned task, and the status stays `Running`.
    Base::Task<PipelineStatus> ExecuteAsync() override {
        const std::shared_ptr<PipelineBase> self = shared_from_this();
        BeginRun();
        for (const TaskPointer& task : TaskQueue(*_tasks)) {
            task->Prepare(*this);
        }
        while (!_tasks->empty()) {
            const TaskPointer task = std::move(_tasks->front());
            _tasks->pop_front();
            CountResult(co_await PipelineUtilities::ExecuteTaskAsync(*this, *task, *_context));
        }
        co_return EndRun();
    }

private:
    std::shared_ptr<T> _context;
    std::shared_ptr<TaskQueue> _tasks;
};

}  // namespace Modules::Quorin::Pipeline
