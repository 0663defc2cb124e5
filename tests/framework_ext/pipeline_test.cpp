/*
 * Checks which tasks of a pipeline run after a failure or a cancellation, what becomes of thrown
 * errors, and how an executor works through its queue. Tasks share a string as their context and
 * write into it, so the final string shows what was prepared and run, and in which order. Builders
 * either return a pipeline that the test executes itself or submit it to an executor, which then
 * advances as the test steps the engine.
 */
#include <gmock/gmock.h>

#include "framework_ext/pipeline/pipeline_builder.h"
#include "support/engine_test.h"

namespace Modules::Quorin::Pipeline {
namespace {

using enum PipelineTaskRunCase;
using Result = Base::Task<PipelineTaskStatus>;
using Body = Base::Callback<Result(IPipeline&)>;

/// Writes its name into the context when it runs.
struct NamedTask : IPipelineTask<std::string> {
    NamedTask(char letter, PipelineTaskRunCase when, Body work) : name(letter), runCase(when), body(work) {}

    PipelineTaskRunCase RunCase() const override { return runCase; }
    PipelineTaskStatus Status() const override { return PipelineTaskStatus::None; }
    // The dots in a trace show that preparation is finished before anything runs: six tasks give
    // six dots ahead of the first letter. The cast throws if the pipeline's context is not a
    // string.
    void Prepare(IPipeline& pipeline) override {
        dynamic_cast<IPipelineOf<std::string>&>(pipeline).Context() += '.';
    }

    Result ExecuteAsync(IPipeline& pipeline, std::string& context) override {
        context += name;
        // A task without a body succeeds at once.
        return body ? body(pipeline) : Result::FromResult(PipelineTaskStatus::Succeeded);
    }

    char name;
    PipelineTaskRunCase runCase;
    Body body;
};

std::shared_ptr<NamedTask> MakeTask(char name, PipelineTaskRunCase runCase, Body body = {}) {
    return std::make_shared<NamedTask>(name, runCase, body);
}

using PipelineTest = Testing::EngineTest;

TEST_F(PipelineTest, MishapsDecideWhichLaterTasksRun) {
    // The first task decides the rest. Failed leaves f and a to run, cancelling the pipeline
    // leaves c and a, and both together leave only a, with Canceled as the final status. A task
    // that merely returns Canceled stops nothing: the trace is the same as after a success.
    const struct {
        PipelineTaskStatus first;
        bool cancels;
        const char* trace;
        PipelineStatus status;
    } cases[] = {
        {PipelineTaskStatus::Succeeded, false, "......1nsfca", PipelineStatus::Succeeded},
        {PipelineTaskStatus::Canceled, false, "......1nsfca", PipelineStatus::Succeeded},
        {PipelineTaskStatus::Failed, false, "......1fa", PipelineStatus::Failed},
        {PipelineTaskStatus::Succeeded, true, "......1ca", PipelineStatus::Canceled},
        {PipelineTaskStatus::Failed, true, "......1a", PipelineStatus::Canceled},
    };
    for (const auto& each : cases) {
        const auto first = MakeTask('1', None, [&](IPipeline& pipeline) {
            if (each.cancels) {
                pipeline.Cancel();
            }
            return Result::FromResult(each.first);
        });
        auto builder = PipelineBuilder<>::Create<std::string>();
        builder.AddTask(first).AddTask(MakeTask('n', None)).AddTask(MakeTask('s', OnSuccess));
        builder.AddTask(MakeTask('f', OnFailure))
            .AddTask(MakeTask('c', OnCancel))
            .AddTask(MakeTask('a', Always));
        const auto pipeline = builder.Build();

        EXPECT_EQ(pipeline->ExecuteAsync().Result(), each.status) << each.trace;
        EXPECT_EQ(pipeline->Context(), each.trace);
        EXPECT_TRUE(pipeline->IsCompleted());
        // A pipeline runs once. The second attempt reports its error through the returned task,
        // even though the first one succeeded.
        EXPECT_THROW(pipeline->ExecuteAsync().Result(), Base::InvalidOperationError);
    }
}

TEST_F(PipelineTest, WhatTasksThrowIsLoggedAndKept) {
    const Base::CompletionSource<PipelineTaskStatus> later;
    const auto pipeline =
        PipelineBuilder<>::Create<std::string>()
            .AddTask(MakeTask('1', None, [](IPipeline&) -> Result { throw Base::Error("now"); }))
            .AddTask(MakeTask('2', Always, [&](IPipeline&) { return later.GetTask(); }))
            .BuildAndSubmit();
    later.TrySetError(std::make_exception_ptr(Base::Error("later")));
    Step();
    EXPECT_EQ(pipeline->Status(), PipelineStatus::Failed);
    EXPECT_THAT(pipeline->Exceptions().what(), testing::EndsWith("(now) (later)"));
    EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(PipelineTest, AnExecutorRunsOneAtATimeAndOutlastsARefusedRun) {
    const Base::CompletionSource<PipelineTaskStatus> slow;
    const auto executor = std::make_shared<PipelineExecutor>();
    PipelineBuilder<>::Create<std::string>()
        .SetExecutor(executor)
        .AddTask(MakeTask('1', None, [&](IPipeline&) { return slow.GetTask(); }))
        .BuildAndSubmit();
    const auto stolen = PipelineBuilder<>::Create().SetExecutor(executor).BuildAndSubmit();
    const auto last = PipelineBuilder<>::Create().SetExecutor(executor).BuildAndSubmit();
    // A pipeline that is already waiting cannot be queued a second time.
    EXPECT_THROW(executor->Add(last), Base::InvalidOperationError);
    // Runs the queued pipeline behind the executor's back. When its turn comes it can no longer be
    // run, and the executor has to go on to last all the same.
    stolen->ExecuteAsync();
    Step(3);
    // The first pipeline still waits for slow, so three steps bring the queue no further.
    EXPECT_EQ(last->Status(), PipelineStatus::WaitingToRun);
    // The shared executor is not involved, since these builders were given one of their own.
    EXPECT_FALSE(PipelineExecutor::Instance().IsRunning());

    slow.TrySetResult(PipelineTaskStatus::Succeeded);
    EXPECT_TRUE(StepUntil([&] { return !executor->IsRunning(); }));
    EXPECT_EQ(last->Status(), PipelineStatus::Succeeded);
    EXPECT_TRUE(WasLogged("Executor: Finished."));
}

}  // namespace
}  // namespace Modules::Quorin::Pipeline
