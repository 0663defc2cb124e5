#include "framework_ext/pipeline/pipeline.h"

namespace Modules::Quorin::Pipeline {

bool PipelineUtilities::ShouldRun(const IPipeline& pipeline, PipelineTaskRunCase runCase) {
    const auto allows = [runCase](PipelineTaskRunCase flag) { return (runCase | flag) == runCase; };
    return (!pipeline.HasFailedTasks() || allows(PipelineTaskRunCase::OnFailure)) &&
           (!pipeline.IsCancellationRequested() || allows(PipelineTaskRunCase::OnCancel));
}

bool PipelineBase::TrySetWaitingToRun() {
    if (_status != PipelineStatus::None) {
        return false;
    }
    _status = PipelineStatus::WaitingToRun;
    return true;
}

void PipelineBase::BeginRun() {
    if (_status >= PipelineStatus::Running) {
        throw Base::InvalidOperationError("The pipeline is already awaiting execution.");
    }
    _status = PipelineStatus::Running;
}

void PipelineBase::CountResult(PipelineTaskStatus result) {
    _hasFailedTasks |= result == PipelineTaskStatus::Failed;
}

PipelineStatus PipelineBase::EndRun() {
    if (_isCancellationRequested) {
        _status = PipelineStatus::Canceled;
    } else {
        _status = _hasFailedTasks ? PipelineStatus::Failed : PipelineStatus::Succeeded;
    }
    return _status;
}

}  // namespace Modules::Quorin::Pipeline
