/*
 * Drives coroutine tasks, the main-thread queue and the thread pool by hand. Posted work and
 * suspended coroutines go on when a test calls `Pump`, so a test can look at the state just before
 * and just after; pool work is waited for by polling `IsCompleted`. Errors that nobody awaits end
 * up in the fixture's `log`, whose order is therefore the order of reporting. The queue and the
 * suspended coroutines belong to statics, which are reset after each test.
 */
#include "base/task.h"

#include <gmock/gmock.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "base/main_thread.h"
#include "base/statics.h"

namespace Base {
namespace {

using testing::ElementsAre;

class Tasks : public testing::Test {
protected:
    // Members are destroyed after this body, so `log` still exists while the reset frees closures
    // that hold `this`.
    ~Tasks() override { ResetStatics(); }

    // `realSeconds` is a reading of the clock, not a step: a delay begun at 10 is over when 10
    // plus its length is passed in.
    void Pump(double realSeconds = 0) {
        MainThread::Pump(realSeconds, [this](std::exception_ptr error) { log.push_back(MessageOf(error)); });
    }

    std::vector<std::string> log;
};

// The task is taken by value so that the coroutine's frame owns it across the suspension.
// `co_await` binds tighter than `+`, so the 1 is added to the awaited number.
Task<int> PlusOne(Task<int> input) {
    co_return co_await input + 1;
}

TEST_F(Tasks, FinishedAwaitsGoOnInlineAndOthersInOnePump) {
    // No pump is needed: 1 is already there, so neither await suspends, and 1 + 1 + 1 is ready at
    // once.
    EXPECT_EQ(PlusOne(PlusOne(Task<int>::FromResult(1))).Result(), 3);

    const CompletionSource<int> source;
    const Task<int> task = PlusOne(PlusOne(PlusOne(source.GetTask())));
    EXPECT_TRUE(source.TrySetResult(10));
    // The first outcome stands. A later attempt returns false and leaves the 10 in place.
    EXPECT_FALSE(source.TrySetCanceled());
    // Setting the result does not resume the awaiter on the spot, and asking an unfinished task
    // for its result throws instead of blocking.
    EXPECT_THROW(task.Result(), InvalidOperationError);
    // One pump carries the result through all three coroutines, 10 to 13, while a closure posted
    // during a pump has to wait for the next.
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
    // Logged before "late" although it comes last here: this task has failed already, while the
    // other error must first pass through a coroutine that resumes in the pump.
    Task<>::FromError(std::make_exception_ptr(IoError("early"))).Forget();
    Pump();

    // Forgetting a task reports its error but does not use it up; the result still throws it.
    EXPECT_THROW(afterFailing.Result(), IoError);
    // Cancellation passes through the await as cancellation, not as an error, and leaves no entry
    // in the log.
    EXPECT_TRUE(afterCanceled.IsCanceled());
    EXPECT_THAT(log, ElementsAre("early", "late"));
}

TEST_F(Tasks, WhatIsPostedInAPumpWaitsForTheNext) {
    // The closure posts before it throws: the error must neither stop "second" in the same pump
    // nor lose "third", which is already queued.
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
    // Gives the delays a start other than zero, so that 100 ms end at 10.1.
    Pump(10);
    const CancellationSource cancellation;
    const Task<> brief = DelayMilliseconds(100, cancellation.Token());
    // The linked source is a temporary, gone at the end of this line. Its token must still pass on
    // the cancellation below.
    const Task<> lengthy = DelayMilliseconds(5000, CancellationSource::Linked(cancellation.Token()).Token());
    Pump(10.09);
    EXPECT_FALSE(brief.IsCompleted());
    // The deadline itself counts as reached. Cancelling afterwards does not change a delay that
    // has succeeded.
    Pump(10.1);
    cancellation.Cancel();
    EXPECT_TRUE(brief.IsSucceeded());
    // Cancelling takes effect without another pump.
    EXPECT_TRUE(lengthy.IsCanceled());
    EXPECT_TRUE(DelayMilliseconds(1, cancellation.Token()).IsCanceled());
}

Task<bool> IsBackOnMainThreadAfter(Task<bool> ranInPool) {
    // Awaited in a statement of its own, so that the thread is looked at after the coroutine has
    // resumed.
    const bool wasInPool = co_await ranInPool;
    co_return wasInPool&& MainThread::IsCurrent();
}

TEST_F(Tasks, PoolWorkResumesOnTheMainThread) {
    std::vector<Task<bool>> tasks;
    for (int count = 0; count < 200; ++count) {
        tasks.push_back(IsBackOnMainThreadAfter(RunInPool([] { return !MainThread::IsCurrent(); })));
    }
    for (const Task<bool>& task : tasks) {
        // Waiting has to include pumping: the coroutine resumes on this thread, so a loop that
        // merely yielded would never end.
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
    // Declaring this leaves the class without a move constructor, so a move lands here and is
    // counted as well.
    Counted(const Counted& other) : copies(other.copies) { ++*copies; }
    // Points to a count outside, shared by all copies and atomic because the pool may copy on
    // another thread. It must outlive them.
    std::atomic<int>* copies;
};

TEST_F(Tasks, AClosureIsStoredOnceWhereverItIsHandedOn) {
    // Each closure captures a constant, as one does that captures a parameter taken by constant reference,
    // and so is copied at every move: a file's bytes would be copied as often.
    const std::pair<const char*, std::function<void(const Counted&)>> cases[] = {
        {"to the pool",
         [](const Counted& counted) {
             const Task<> work = RunInPool([counted] {});
             // Keeps the count alive until the pool has run the closure. No pump is needed, since
             // nothing here resumes on the main thread.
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
             // Runs the continuation, so that copies made on the way to its call count too.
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

// The frame owns a share of `counter`, so the use count tells whether a suspended coroutine still
// exists.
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
    // Both frames are gone, the one waiting for `survivor` and the one waiting for a pump: the
    // count is down from 3 to the test's own share.
    EXPECT_EQ(counter.use_count(), 1);

    CountAfter(CompletionSource<>().GetTask(), counter);
    // The source outlives the coroutine that awaited it. Completing it now must not resume a freed
    // frame.
    survivor.TrySetResult();
    Pump();
    EXPECT_EQ(*counter, 0);
}

/// The number of calls that each number below `count` got from `RunInParallel`.
std::vector<int> CallsOfEach(std::size_t count) {
    std::vector<std::atomic<int>> calls(count);
    RunInParallel(count, [&](std::size_t index) { ++calls.at(index); });
    // The calls have ended by now, so the counts are final. The braces pick the constructor from
    // two iterators, which reads each atomic into an `int`.
    return {calls.begin(), calls.end()};
}

// A pool that is busy, or a caller that is a pool thread itself, must not keep the calls waiting.
TEST_F(Tasks, ParallelWorkCallsEachNumberOnceWhereverItIsCalledFrom) {
    for (const std::size_t count : {0, 1, 2, 5, 40}) {
        SCOPED_TRACE(count);
        EXPECT_THAT(CallsOfEach(count), testing::Each(1));

        std::promise<void> gate;
        const std::shared_future<void> opened = gate.get_future().share();
        std::vector<Task<>> blockers;
        for (int blocker = 0; blocker < 8; ++blocker) {
            // Each closure holds its own `shared_future`, because nobody waits for these tasks and
            // one may still be ending when the promise is gone.
            blockers.push_back(RunInPool([opened] { opened.wait(); }));
        }
        // The gate opens only after this returns, so calls that waited for one of the blocked
        // threads would hang the test.
        EXPECT_THAT(CallsOfEach(count), testing::Each(1)) << "while every pool thread is busy";
        gate.set_value();

        const Task<std::vector<int>> fromPool = RunInPool([count] { return CallsOfEach(count); });
        while (!fromPool.IsCompleted()) {
            std::this_thread::yield();
        }
        EXPECT_THAT(fromPool.Result(), testing::Each(1)) << "from a pool thread";
    }
}

// Two calls that each wait for the other to begin end only if they run side by side.
TEST_F(Tasks, ParallelWorkRunsSideBySideAndThrowsOnceAllHaveEnded) {
    std::mutex lock;
    std::condition_variable changed;
    int begun = 0;
    std::vector<bool> metTheOther(2);
    RunInParallel(2, [&](std::size_t index) {
        std::unique_lock held(lock);
        ++begun;
        changed.notify_all();
        // Waiting releases the lock, which lets the other call in. Run one after the other, the
        // first would give up after 20 seconds with false. The write happens under the lock
        // because neighbours in a `vector<bool>` share a byte.
        metTheOther[index] = changed.wait_for(held, std::chrono::seconds(20), [&] { return begun == 2; });
    });
    EXPECT_THAT(metTheOther, testing::Each(true));

    std::vector<std::atomic<int>> calls(6);
    EXPECT_THROW(RunInParallel(calls.size(),
                               [&](std::size_t index) {
                                   if (index == 2) {
                                       throw IoError("two");
                                   }
                                   // Keeps the other calls busy when number 2 throws. Were the
                                   // error passed on at once, counts would be missing below.
                                   std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                   ++calls[index];
                               }),
                 IoError);
    EXPECT_THAT(std::vector<int>(calls.begin(), calls.end()), ElementsAre(1, 1, 0, 1, 1, 1));
}

}  // namespace
}  // namespace Base
