/*
 * Drives the foundation through its host builder and checks what reaches plugins, aspects,
 * lifecycle events, scheduled tasks and stepped routines. The helpers share one Journal by
 * reference: a call adds a word, and Take returns the words and clears them, so a single string
 * proves which calls came and in what order. Host tests call BuildAndRun, then move the engine
 * with Step, SetPaused or StopEngine. A plugin passes the launch on by calling RunNext on its
 * context. Some advice tests work on the AopManager directly, without a host.
 */
#include <gmock/gmock.h>

#include "base/errors.h"
#include "base/type_builder.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "error_text.h"
#include "framework/aop/foundation_join_points.h"
#include "framework/foundation/quorin_foundation.h"
#include "framework/foundation/routine_executor.h"
#include "framework/helpers/validation.h"
#include "framework/profiles/profile_inclusion.h"
#include "framework/storage/key_value_storages.h"
#include "framework/storage/storages_manager.h"
#include "support/engine_test.h"

namespace {

using namespace Quorin;
using namespace Quorin::AopParadigm;
using namespace Quorin::Impl::AopParadigm::JoinPoints::Foundation;
using std::make_shared;
using testing::ElementsAre;
using testing::EndsWith;
using Validation::ValidationResult;

/// What happened, as words in order.
struct Journal {
    void Add(const std::string& word) { words += words.empty() ? word : " " + word; }
    std::string Take() { return std::exchange(words, {}); }
    // The word is copied but the journal is captured by pointer, so the journal must outlive
    // whatever holds the action.
    Base::Action Adding(std::string word) {
        return [this, word] { Add(word); };
    }

    std::string words;
};

struct Message : Validation::IValidationMessage {
    explicit Message(Validation::ValidationResult severity) : severity(severity) {}
    // Inside this class the plain name ValidationResult means this method, so the type has to be
    // written with its namespace.
    Validation::ValidationResult ValidationResult() const override { return severity; }
    std::string Text() const override { return "broken"; }

    Validation::ValidationResult severity;
};

struct Plugin : IQuorinPlugin, Validation::IValidatable {
    Plugin(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
    std::string Name() const override { return name; }
    void Configure() override { journal.Add("configure" + name); }

    // Stores the context without calling RunNext. The launch therefore stays held back until a
    // test moves it on.
    void Run(std::shared_ptr<IHostRunningContext> running) override {
        journal.Add("run" + name);
        context = running;
    }

    void Validate(Validation::IValidationContext& validation) override {
        for (const ValidationResult severity : findings) {
            validation.AddMessage(make_shared<Message>(severity));
        }
    }

    Journal& journal;
    std::string name;
    std::vector<ValidationResult> findings;
    std::shared_ptr<IHostRunningContext> context;
};

// The id is what the manager compares, while the mark is what the journal shows. With both, a test
// can tell two aspects of the same id apart, such as b and b3.
struct Aspect : IAopAspect, IOnAppPauseJP, IOnDeviceGeoRefreshJP {
    Aspect(Journal& journal, std::string id, std::string mark = {})
        : journal(journal), id(id), mark(id + mark) {}
    std::string Id() const override { return id; }
    void OnRegister() override { journal.Add("+" + mark); }
    void OnAppPause() override { journal.Add(mark + ":pause"); }

    void OnDeviceGeoRefresh(const std::string& geo, bool changed, bool actual) override {
        journal.Add(geo + (changed ? ":changed" : "") + (actual ? ":actual" : ""));
    }

    Journal& journal;
    std::string id;
    std::string mark;
};

// Puts brackets around the processing of an advice: the opening one names the join point, the
// closing one reads late when the advice had been deferred. What the aspect itself writes appears
// between them.
struct WatchingAspect : Aspect, IAopJoinPointListener {
    using Aspect::Aspect;
    void OnBeforeProcessAdvice(const std::string& joinPoint, const AdviceArgs&, bool) override {
        journal.Add("(" + joinPoint);
    }
    void OnAfterProcessAdvice(const std::string&, const AdviceArgs&, bool isDeferred) override {
        journal.Add(isDeferred ? "late)" : ")");
    }
};

class Foundation : public Testing::EngineTest {
protected:
    // Stopping raises events whose handlers write to the journal. It has to happen in this body,
    // because the journal is a member and is gone by the time the base class destructor runs.
    ~Foundation() override { StopEngine(); }

    void ListenToEverything() {
        using F = QuorinFoundation;
        const std::pair<Base::Event<> F::*, const char*> events[] = {{&F::Launch, "Launch"},
                                                                     {&F::EarlyResume, "EarlyResume"},
                                                                     {&F::Resume, "Resume"},
                                                                     {&F::Pause, "Pause"},
                                                                     {&F::LatePause, "LatePause"},
                                                                     {&F::Quit, "Quit"},
                                                                     {&F::SeanceStart, "SeanceStart"},
                                                                     {&F::SeancePause, "SeancePause"},
                                                                     {&F::SeanceResume, "SeanceResume"},
                                                                     {&F::SeanceComplete, "SeanceComplete"}};
        // Pointers to members let one loop attach to the ten events, each handler writing the name
        // of its event.
        for (const auto& [event, name] : events) {
            (F::Instance().*event).Add(journal.Adding(name));
        }
    }

    Journal journal;
};

TEST_F(Foundation, RaisesTheLifecycleInOrder) {
    ListenToEverything();
    GetRuntime().SetPaused(true);
    GetRuntime().SetPaused(false);
    // Before a host has run, pausing and resuming raise nothing.
    EXPECT_EQ(journal.Take(), "");

    QuorinFoundation::CreateHost()->AddAopAspects({make_shared<Aspect>(journal, "a")}).BuildAndRun();
    // The aspect is registered before the launch, so it can hear of everything from then on.
    EXPECT_EQ(journal.Take(), "+a Launch EarlyResume Resume SeanceStart");
    GetRuntime().SetPaused(true);
    EXPECT_EQ(journal.Take(), "SeancePause Pause a:pause LatePause");
    GetRuntime().SetPaused(false);
    EXPECT_EQ(journal.Take(), "EarlyResume Resume SeanceResume");
    StopEngine();
    // Stopping while active first completes the seance and then goes through the same pause steps
    // as above before Quit.
    EXPECT_EQ(journal.Take(), "SeanceComplete Pause a:pause LatePause Quit");
}

TEST_F(Foundation, MoreThanFiveMinutesAwayStartANewSeance) {
    // Runs before the listeners are attached, so the launch does not show up in the journal.
    QuorinFoundation::CreateHost()->BuildAndRun();
    ListenToEverything();
    for (const int extraTicks : {0, 1}) {
        GetRuntime().SetPaused(true);
        // The clock moves while the app is paused. Exactly five minutes away still resumes the old
        // seance; a single tick more starts a new one.
        Engine::Time::SetWallClock(Engine::Time::UtcNow().AddMinutes(5) + Base::TimeSpan(extraTicks));
        GetRuntime().SetPaused(false);
        EXPECT_THAT(journal.Take(), EndsWith(extraTicks ? "SeanceStart" : "SeanceResume"));
    }
    GetRuntime().SetPaused(true);
    journal.Take();
    StopEngine();
    // The app is already paused, so stopping does not repeat the pause events.
    EXPECT_EQ(journal.Take(), "Quit");
}

TEST_F(Foundation, OperationsOpenStageByStage) {
    // A foundation already placed in the scene is adopted as the instance instead of a new one
    // being made.
    const auto placed = Make<QuorinFoundation_Dummy>();
    QuorinFoundation& foundation = QuorinFoundation::Instance();
    EXPECT_EQ(&foundation, placed.Get());
    EXPECT_EQ(Testing::ErrorText<Base::InvalidOperationError>([&] { foundation.InternalStoragePath(); }),
              "Operation failed due Foundation native plugin is not started yet");

    // Creating the host is enough to open the operations of the native side, but the foundation
    // counts as started only after BuildAndRun.
    const auto host = QuorinFoundation::CreateHost();
    EXPECT_EQ(foundation.InternalStoragePath(), DataFolder());
    EXPECT_THROW(QuorinFoundation::AssertStarted(), Base::InvalidOperationError);
    host->BuildAndRun();
    EXPECT_NO_THROW(QuorinFoundation::AssertStarted());
}

TEST_F(Foundation, ANativeSideThatFailsToStartDoesNotStopTheLaunch) {
    struct Broken : QuorinFoundation_Dummy {
        void StartImpl() override { throw Base::Error("no native side"); }
    };
    // Must be placed before the host is created, so that the failing version is the one that gets
    // started.
    Make<Broken>();
    QuorinFoundation::CreateHost()->BuildAndRun();
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_FALSE(QuorinFoundation::Instance().Paused());
    // The launch went on with one logged error, but operations that need the native side stay
    // closed.
    EXPECT_THROW(QuorinFoundation::Instance().ShowApplicationSettings(), Base::InvalidOperationError);
}

TEST_F(Foundation, TheAdvertisingIdentifierMayComeLateOrEmpty) {
    struct Source : Engine::IAdvertisingIdentifierSource {
        // Keeps the callbacks instead of answering, so the test decides when and with what an
        // answer arrives.
        void Request(Answer answer) override { requests.push_back(answer); }
        std::vector<Answer> requests;
    };
    const auto source = make_shared<Source>();
    // Has to be installed before the host runs, since the first request is made during the start.
    Base::Slot<Engine::IAdvertisingIdentifierSource>::Install(source);
    QuorinFoundation::CreateHost()->BuildAndRun();
    QuorinFoundation& foundation = QuorinFoundation::Instance();
    source->requests.at(0)("abc", true, "");
    // With an identifier at hand, an update asks again only when forced: these two calls add one
    // request to the first.
    foundation.UpdateAdvertisingIdentifier(false);
    foundation.UpdateAdvertisingIdentifier(true);
    ASSERT_EQ(source->requests.size(), 2u);
    source->requests[1]("", false, "denied");
    // The empty, refused answer does not overwrite the identifier received earlier.
    EXPECT_EQ(foundation.AdvertisingIdentifier(), "abc");
}

TEST_F(Foundation, PluginsRunInTurnAndHoldTheLaunchBack) {
    QuorinFoundation::Instance().Launch.Add(journal.Adding("Launch"));
    const auto first = make_shared<Plugin>(journal, "A");
    const auto second = make_shared<Plugin>(journal, "B");
    auto host = QuorinFoundation::CreateHost();
    host->AddPlugin(first);
    EXPECT_EQ(Testing::ErrorText<Base::InvalidOperationError>([&] { host->AddPlugin(first); }),
              "Plugin 'A' is already registered");
    IncludeWithAppProfileName(*host, "", [&](IQuorinHostBuilder& builder) { builder.AddPlugin(second); });
    // This profile does not apply, so the callback must not run; if it did, it would fail the
    // test.
    IncludeWithAppProfileId(*host, "other", [](IQuorinHostBuilder&) { ADD_FAILURE(); });
    // Gives up the test's pointer to the builder. The temporary keeps it alive through this
    // statement, and the plugins must still be able to continue afterwards.
    std::exchange(host, nullptr)->BuildAndRun();
    // Both plugins are configured before the first one runs, and the second waits for RunNext.
    EXPECT_EQ(journal.Take(), "configureA configureB runA");

    first->context->RunNext();
    EXPECT_EQ(journal.Take(), "runB");
    second->context->RunNext();
    // Calling RunNext again from the last plugin has no effect: Launch is raised once.
    second->context->RunNext();
    EXPECT_EQ(journal.Take(), "Launch");
}

TEST_F(Foundation, APluginAddedWhileOthersRunTakesItsTurn) {
    QuorinFoundation::Instance().Launch.Add(journal.Adding("Launch"));
    const auto first = make_shared<Plugin>(journal, "A");
    const auto late = make_shared<Plugin>(journal, "B");
    const auto host = QuorinFoundation::CreateHost();
    host->AddPlugin(first).BuildAndRun();
    // Added after the run began, the plugin skips Configure but still gets its turn, and the
    // launch waits for it too.
    host->AddPlugin(late);
    first->context->RunNext();
    EXPECT_EQ(journal.Take(), "configureA runA runB");
    late->context->RunNext();
    EXPECT_EQ(journal.Take(), "Launch");
}

TEST_F(Foundation, WhatAPluginDeclaresIsRegistered) {
    using namespace IO::Storages;
    struct Declaring : Plugin, IAopJoinPointsDeclarator, IStorageDeclarator {
        using Plugin::Plugin;
        JoinPointDefinitions GetAopJoinPoints() override {
            return {JoinPointDefinition::CreateJoinPointDefenition<IOnAppPauseJP>(
                [this](IAopJoinPoint&, const AdviceArgs&) { journal.Add("own"); })};
        }
        JoinPointDefinitions GetAopLockedJoinPoints() override { return {}; }
        StorageList GetStorages() override { return {make_shared<Prefs::PrefsStorage>()}; }
        FileDefinitionList GetStorageFileDefinitions() override {
            return {make_shared<Prefs::PrefsStorageFileDefinition>("key", Base::TypeOf<int>())};
        }
    };
    const auto plugin = make_shared<Declaring>(journal, "A");
    QuorinFoundation::CreateHost()
        ->AddPlugin(plugin)
        .AddAopAspects({make_shared<Aspect>(journal, "a")})
        .BuildAndRun();
    plugin->context->RunNext();
    GetRuntime().SetPaused(true);
    // The plugin's own handler for the pause is used in place of the one that would have called
    // the aspect, so a:pause is absent.
    EXPECT_EQ(journal.Take(), "+a configureA runA own") << "an ordinary join point comes before a locked one";
    EXPECT_TRUE(IO::StorageFiles::StoragesManager::Instance().IsFileRegistered("key"));
    // The storage's id is already taken, which is logged as an error, yet the file definition
    // declared with it is registered.
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("'Prefs_StorageId' because another storage")));
}

TEST_F(Foundation, AnExtensionIsMadeOnceBelowTheFoundation) {
    struct Extension : Engine::Component {};
    QuorinFoundation::Instance();
    const auto extension = FoundationBase::GetExtensionComponentInstance<Extension>("First");
    EXPECT_EQ(extension->Owner().Path(), "QuorinFoundation/First");
    // The extension is looked up by its type; the second name is ignored because one exists
    // already.
    EXPECT_EQ(FoundationBase::GetExtensionComponentInstance<Extension>("Second"), extension);
}

TEST_F(Foundation, AFatalFindingStopsTheStartAfterAllAreLogged) {
    const auto plugin = make_shared<Plugin>(journal, "A");
    // The fatal finding comes first on purpose: the two after it must still be logged before the
    // exception ends the start.
    plugin->findings = {ValidationResult::FatalError, ValidationResult::Error, ValidationResult::Warning};
    EXPECT_THROW(QuorinFoundation::CreateHost()->AddPlugin(plugin).BuildAndRun(),
                 Validation::ValidationException);
    EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith("Fatal Error!</color></b> broken"),
                                          EndsWith("Validation Error!</color></b> broken")));
    EXPECT_TRUE(WasLogged("Validation Warning!"));
    EXPECT_FALSE(QuorinFoundation::Instance().Started());
}

TEST_F(Foundation, EarlyAdvicesAreReplayedWhenTheManagerStarts) {
    // The manager is not initialized yet, so these advices wait and are replayed in the order
    // given. The unknown join point only costs an error and does not hold up the pause behind it.
    OnDeviceGeoRefresh(AOP::AdviceFoundation, "cn", true, false);
    AopManager::Instance().Advice("IUnknown", {});
    OnAppPause(AOP::AdviceFoundation);
    AopManager::Instance().Initialize({}, CreateDefinitions(), {make_shared<Aspect>(journal, "a")});
    // A second initialization changes nothing but logs an error.
    AopManager::Instance().Initialize({}, {});
    EXPECT_EQ(journal.Take(), "+a cn:changed a:pause");
    EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith("<b>IUnknown</b> - unsupported join point type"),
                                          EndsWith("dublicate manager initialization")));
}

TEST_F(Foundation, OnlyForceReplacesAnAspectAndItKeepsItsPlace) {
    AopManager::Instance().Initialize(CreateDefinitions(), {});
    AOP::RegisterAspects({make_shared<Aspect>(journal, "b"), make_shared<Aspect>(journal, "a"),
                          make_shared<Aspect>(journal, "b", "2")});
    AOP::RegisterAspect(make_shared<Aspect>(journal, "b", "3"), true);
    OnAppPause(AOP::AdviceFoundation);
    // The third aspect repeats an id, so it is refused and never writes +b2. The forced one takes
    // over the place of b, which is why b3 hears the pause before a.
    EXPECT_EQ(journal.Take(), "+b +a +b3 b3:pause a:pause");
    EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith("dublicate aspect with id = <b>b</b>")));
}

TEST_F(Foundation, ADeferredAspectCatchesUpOrDropsItsQueue) {
    const auto aspect = make_shared<WatchingAspect>(journal, "a");
    AopManager::Instance().Initialize(CreateDefinitions(), {}, {aspect});
    AOP::SetDeferredModeState(*aspect, true);
    OnAppLaunch(AOP::AdviceFoundation);
    OnAppPause(AOP::AdviceFoundation);
    EXPECT_EQ(journal.Take(), "+a");
    AOP::SetDeferredModeState(*aspect, false);
    // Leaving deferred mode replays the queue in order. The aspect has no handler for the launch,
    // yet as a listener it is still told before and after.
    EXPECT_EQ(journal.Take(), "(IOnAppLaunchJP late) (IOnAppPauseJP a:pause late)");

    AOP::SetDeferredModeState(*aspect, true);
    OnAppPause(AOP::AdviceFoundation);
    AOP::RemoveUnprocessedAdvices(*aspect);
    // Dropping the queue also ends the deferral: the quit is processed at once, closes without
    // late, and the dropped pause never appears.
    OnAppQuit(AOP::AdviceFoundation);
    EXPECT_EQ(journal.Take(), "(IOnAppQuitJP )");
}

TEST_F(Foundation, ScheduledTasksMayChangeTheListOrThrow) {
    Scheduler& scheduler = QuorinFoundation::Instance().Scheduler();
    const auto earlier = AddActionDelayedTask(scheduler, journal.Adding("earlier"), 0.02f);
    // Declared ahead of the action that removes it and captured by reference. The task is assigned
    // further down, before the first Step runs the action.
    std::shared_ptr<SchedulerTask> later;
    AddActionTask(scheduler, [&] {
        scheduler.RemoveTask(earlier);
        scheduler.RemoveTask(later);
        AddActionTask(scheduler, journal.Adding("added"));
        throw Base::Error("failed");
    });
    const Base::Callback<void(const std::string&)> add = {&journal, &Journal::Add};
    AddTask(scheduler, add, {std::string("dynamic")});
    later = AddActionTask(scheduler, journal.Adding("later"));
    // The callback expects a string, so this number fails when the task runs. Together with the
    // error thrown above it makes the two errors counted at the end.
    AddTask(scheduler, add, {7});
    AddActionDelayedTask<std::string>(scheduler, add, 0.04f, "delayed");

    // The first step runs only dynamic: both removed tasks are skipped, and the task added during
    // the pass waits for the next step. The empty last entry shows that tasks do not repeat.
    for (const char* expected : {"dynamic", "added", "delayed", ""}) {
        Step();
        EXPECT_EQ(journal.Take(), expected);
    }
    EXPECT_EQ(TakeErrors().size(), 2u);
}

SteppedRoutine Inner(Journal& journal) {
    journal.Add("inner1");
    co_yield 1;
    journal.Add("inner2");
    co_yield 2;
}

// Yields a whole routine rather than a value. The executor must run that one to its end before
// continuing here.
SteppedRoutine Outer(Journal& journal) {
    co_yield Inner(journal);
    journal.Add("outer");
}

TEST_F(Foundation, NestedRoutinesAreFlattenedAndSpreadOverFrames) {
    RoutineExecutor executor(Outer(journal));
    while (executor.MoveNext()) {
        journal.Add("|");
    }
    // The first move only enters the inner routine, two moves run its parts, the fourth finds it
    // finished, and the fifth writes outer and ends without a bar.
    EXPECT_EQ(journal.Take(), "| inner1 | inner2 | | outer");

    // With so large a budget the whole routine finishes inside this call, before any frame passes.
    RoutineHelper::StartRoutine(QuorinFoundation::Instance(), Outer(journal), 1e6f);
    EXPECT_EQ(journal.Take(), "inner1 inner2 outer");

    // With no budget a frame makes a single move. The silent first one happens in this call, and
    // the other four take one step each, including the silent end of the inner routine.
    RoutineHelper::StartRoutine(QuorinFoundation::Instance(), Outer(journal), 0);
    for (const char* expected : {"inner1", "inner2", "", "outer"}) {
        Step();
        EXPECT_EQ(journal.Take(), expected);
    }
}

/// Real time that passes only when a step of work says so.
struct Stopwatch : Engine::Time::IStopwatch {
    double Seconds() override { return seconds; }
    double seconds = 0;
};

// The stopwatch is taken by value so that the coroutine shares its ownership across frames; the
// list is only referenced and must outlive the routine.
SteppedRoutine Slow(std::shared_ptr<Stopwatch> stopwatch, int steps, std::vector<int>& frames) {
    for (int i = 0; i < steps; ++i) {
        frames.push_back(Engine::Time::FrameCount());
        stopwatch->seconds += 0.3;
        co_yield i;
    }
}

TEST_F(Foundation, ARoutineSpendsItsBudgetOfTheEnginesRealTimeEachFrame) {
    const auto stopwatch = make_shared<Stopwatch>();
    Base::Slot<Engine::Time::IStopwatch>::Install(stopwatch);
    std::vector<int> frames;
    RoutineHelper::StartRoutine(QuorinFoundation::Instance(), Slow(stopwatch, 6, frames), 1);
    Step(2);
    // Four steps of 0.3 s use up a second; the rest wait for the next frame.
    const int first = frames.front();
    // After three steps 0.9 s is spent, still under the budget of 1, so a fourth runs and 1.2 s
    // ends the frame. The budget is checked between steps, so the last step may overrun it.
    EXPECT_THAT(frames, ElementsAre(first, first, first, first, first + 1, first + 1));
}

}  // namespace
