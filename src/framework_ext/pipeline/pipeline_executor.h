#pragma once

#include "framework_ext/pipeline/pipeline.h"

namespace Modules::Quorin::Pipeline {

template <class T>
class IPipelineExecutor : public virtual Base::Object {
public:
    virtual bool IsRunning() const = 0;
    virtual void Add(std::shared_ptr<T> pipeline) = 0;
};

/// Runs pipelines one at a time in the order they were added, however each ends. Must be owned by a
/// `std::shared_ptr`; it keeps itself alive while it runs.
class PipelineExecutor : public IPipelineExecutor<PipelineBase>,
                         public std::enable_shared_from_this<PipelineExecutor> {
public:
    static PipelineExecutor& Instance();

    bool IsRunning() const override { return _isRunning; }
    /// An idle executor starts the pipeline inside this call. Throws for one that was added or run before.
    void Add(std::shared_ptr<PipelineBase> pipeline) override;

private:
    void Execute();
    void ExecuteInternal();

    std::deque<std::shared_ptr<PipelineBase>> _queue;
    bool _isRunning = false;
};

}  // namespace Modules::Quorin::Pipeline
