#include "framework_ext/pipeline/pipeline_executor.h"

namespace Modules::Quorin::Pipeline {

namespace {

Base::Static<std::shared_ptr<PipelineExecutor>> sharedExecutor;

}  // namespace

PipelineExecutor& PipelineExecutor::Instance() {
    if (!*sharedExecutor) {
        *sharedExecutor = std::make_shared<PipelineExecutor>();
    }
    return **sharedExecutor;
}

void PipelineExecutor::Add(std::shared_ptr<PipelineBase> pipeline) {
    if (!pipeline) {
        throw Base::ArgumentNullError("pipeline");
    }
    if (!pipeline->TrySetWaitingToRun()) {
        throw Base::InvalidOperationError("The pipeline is already added to another pipeline executor");
    }
    _queue.push_back(std::move(pipeline));
    Execute();
}

void PipelineExecutor::Execute() {
    if (_isRunning) {
        return;
    }
    Engine::Log::Info("Executor: Started.");
    _isRunning = true;
    ExecuteInternal();
}

void PipelineExecutor::ExecuteInternal() {
    if (_queue.empty()) {
        Engine::Log::Info("Executor: Finished.");
        _isRunning = false;
        return;
    }
    const std::shared_ptr<PipelineBase> pipeline = std::move(_queue.front());
    _queue.pop_front();
    pipeline->ExecuteAsync().ContinueWith([self = shared_from_this()] { self->ExecuteInternal(); });
}

}  // namespace Modules::Quorin::Pipeline
