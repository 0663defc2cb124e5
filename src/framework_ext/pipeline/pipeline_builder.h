#pragma once

#include "framework_ext/pipeline/pipeline_executor.h"

namespace Modules::Quorin::Pipeline {

/// Serves for one pipeline, which shares its queue of tasks.
///
///     PipelineBuilder<>::Create(context).AddTask(download).AddTask(cleanUp).BuildAndSubmit();
template <class T = void>
class PipelineBuilder {
public:
    explicit PipelineBuilder(std::shared_ptr<T> context) : _context(std::move(context)) {}

    T& Context() const { return *_context; }
    /// Null stands for the shared one.
    const std::shared_ptr<PipelineExecutor>& Executor() const { return _executor; }

    PipelineBuilder& SetExecutor(std::shared_ptr<PipelineExecutor> executor) {
        _executor = std::move(executor);
        return *this;
    }

    PipelineBuilder& AddTask(std::shared_ptr<IPipelineTask<T>> task) {
        if (!task) {
            throw Base::ArgumentNullError("task");
        }
        _tasks->push_back(std::move(task));
        return *this;
    }

    std::shared_ptr<Pipeline<T>> Build() const { return std::make_shared<Pipeline<T>>(_context, _tasks); }

    std::shared_ptr<Pipeline<T>> BuildAndSubmit() const {
        const std::shared_ptr<Pipeline<T>> pipeline = Build();
        (_executor ? *_executor : PipelineExecutor::Instance()).Add(pipeline);
        return pipeline;
    }

private:
    using TaskQueue = typename Pipeline<T>::TaskQueue;

    std::shared_ptr<T> _context;
    std::shared_ptr<PipelineExecutor> _executor;
    std::shared_ptr<TaskQueue> _tasks = std::make_shared<TaskQueue>();
};

template <>
class PipelineBuilder<void> {
public:
    static PipelineBuilder<IPipelineContext> Create() {
        return Create<IPipelineContext>(std::make_shared<NullPipelineContext>());
    }

    template <class T>
    static PipelineBuilder<T> Create(std::shared_ptr<T> context = std::make_shared<T>()) {
        return PipelineBuilder<T>(std::move(context));
    }
};

}  // namespace Modules::Quorin::Pipeline
