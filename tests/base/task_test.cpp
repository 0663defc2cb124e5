#include "base/task.h"

#include <gmock/gmock.h>

#include <atomic>
#include <functional>
#include <thread>

#include "base/main_thread.h"
#include "base/statics.h"

namespace Base {
namespace {

using testing::ElementsAre;

class Tasks : public testing::Test {
protected:
    ~Tasks() override { ResetStatics(); }

    void Pump(double realSeconds = 0) {
        MainThread::Pump(realSeconds, [this](std::exception_ptr error) { log.push_back(MessageOf(error)); });
    }

    std::vector<std::string> log;
};

Task<int> PlusOne(Task<int> input) {
    co_return co_await input + 1;
}

TEST_F(Tasks, FinishedAwaitsGoOnInlineAndOthersInOnePump) {
    EXPECT_EQ(PlusOne(PlusOne(Task<int>::FromResult(1))).Result(), 3);

    const CompletionSource<int> source;
    const Task<int> task = PlusOne(PlusOne(PlusOne(source.GetTask())));
    EXPECT_TRUE(source.TrySetResult(10));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_THROW(task.Result(), InvalidOperationError);
    Pump();
    EXPECT_EQ(task.Result(), 13);
}

TEST_F(Tasks, ErrorsReachTheAwaiterOrTheLog) {
    const CompletionSource<int> failing;
    const CompletionSource<int> canceled;
    const Task<int> afterFailing = PlusOne(failing.GetTask());
    const Task<int> afterCanceled = PlusOne(canceled.GetTask());
    afterFailing.Forget();
    afterCanceled.Forget();
    failing.TrySetError(std::make_exception_ptr(IoError("late")));
    canceled.TrySetCanceled();
    Task<>::FromError(std::make_exception_ptr(IoError("early"))).Forget();
    Pump();

    EXPECT_THROW(afterFailing.Result(), IoError);
    EXPECT_TRUE(afterCanceled.IsCanceled());
    EXPECT_THAT(log, ElementsAre("early", "late"));
}

TEST_F(Tasks, WhatIsPostedInAPumpWaitsForTheNext) {
    MainThread::Post([this] {
        MainThread::Post([this] { log.push_back("third"); });
        throw Error("first");
    });
    MainThread::Post([this] { log.push_back("second"); });
    Pump();
    EXPECT_THAT(log, ElementsAre("first", "second"));
    Pump();
    EXPECT_THAT(log, ElementsAre("first", "second", "third"));
}

TEST_F(Tasks, DelaysFollowThePumpsClockAndTheirToken) {
    Pump(10);
    const CancellationSource cancellation;
    const Task<> brief = DelayMilliseconds(100, cancellation.Token());
    const Task<> lengthy = DelayMilliseconds(5000, CancellationSource::Linked(cancellation.Token()).Token());
    Pump(10.09);
    EXPECT_FALSE(brief.IsCompleted());
    Pump(10.1);
    cancellation.Cancel();
    EXPECT_TRUE(brief.IsSucceeded());
    EXPECT_TRUE(lengthy.IsCanceled());
    EXPECT_TRUE(DelayMilliseconds(1, cancellation.Token()).IsCanceled());
}

Task<bool> IsBackOnMainThreadAfter(Task<bool> ranInPool) {
    const bool wasInPool = co_await ranInPool;
    co_return wasInPool&& MainThread::IsCurrent();
}

TEST_F(Tasks, PoolWorkResumesOnTheMainThread) {
    std::vector<Task<bool>> tasks;
    for (int count = 0; count < 200; ++count) {
        tasks.push_back(IsBackOnMainThreadAfter(RunInPool([] { return !MainThread::IsCurrent(); })));
    }
    for (const Task<bool>& task : tasks) {
        while (!task.IsCompleted()) {
            Pump();
            std::this_thread::yield();
        }
        EXPECT_TRUE(task.Result());
    }
}

/// Counts the copies made of it.
struct Counted {
    explicit Counted(std::atomic<int>& copies) : copies(&copies) {}
    Counted(const Counted& other) : copies(other.copies) { ++*copies; }
    std::atomic<int>* copies;
};

TEST_F(Tasks, AClosureIsStoredOnceWhereverItIsHandedOn) {
    // Each closure captures a constant, as one does that captures a parameter taken by constant reference,
    // and so is copied at every move: a file's bytes would be copied as often.
    const std::pair<const char*, std::function<void(const Counted&)>> cases[] = {
        {"to the pool",
         [](const Counted& counted) {
             const Task<> work = RunInPool([counted] {});
             while (!work.IsCompleted()) {
                 std::this_thread::yield();
             }
         }},
        {"to a callback", [](const Counted& counted) { const Action action([counted] {}); }},
        {"to a callback with a receiver",
         [](const Counted& counted) {
             int receiver = 0;
             const Action action(&receiver, [counted] {});
         }},
        {"to a continuation",
         [this](const Counted& counted) {
             Task<>::FromResult().ContinueWith([counted] {});
             Pump();
         }},
    };
    for (const auto& [path, handOn] : cases) {
        std::atomic<int> copies = 0;
        handOn(Counted(copies));
        // The capture itself, and the one copy that is kept.
        EXPECT_LE(copies, 2) << path;
    }
}

Task<> CountAfter(Task<> wait, std::shared_ptr<int> counter) {
    co_await wait;
    ++*counter;
}

TEST_F(Tasks, StoppingFreesSuspendedCoroutinesForGood) {
    const auto counter = std::make_shared<int>();
    const CompletionSource<> survivor;
    CountAfter(survivor.GetTask(), counter);
    CountAfter(Yield(), counter);
    ResetStatics();
    EXPECT_EQ(counter.use_count(), 1);

    CountAfter(CompletionSource<>().GetTask(), counter);
    survivor.TrySetResult();
    Pump();
    EXPECT_EQ(*counter, 0);
}

}  // namespace
}  // namespace Base
