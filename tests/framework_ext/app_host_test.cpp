/*
 * Drives an application host through building, running, pausing and quitting, and compares the
 * order in which its plugins and lifecycle handlers were called. Handler and Plugin append a line
 * per call to a journal owned by the fixture, so a whole scenario is checked as one list of
 * strings. Tests fill the fixture's builder first, build or run a host from it, and take the
 * journal out between phases so that an expectation covers one phase. The plugin hub and the
 * lifecycle dispatcher are also tried on their own, without a host.
 */
#include <gmock/gmock.h>

#include <utility>

#include "framework/error_text.h"
#include "framework/events/event_aggregator.h"
#include "framework/ioc/fluent_registration.h"
#include "framework_ext/host/common_app_host.h"
#include "support/engine_test.h"

namespace Modules::Quorin {
namespace {

using enum AppHostLayer;
using testing::ElementsAre;
using Testing::ErrorText;
using testing::HasSubstr;
using Calls = std::vector<std::string>;
namespace Dispatching = AppLifecycleDispatcherExtensions;

struct Handler : IAppLifecycleHandler {
    Handler(Calls& journal, std::string title) : calls(journal), name(std::move(title)) {}

    // Records the call before it throws, so a failing handler still shows in the journal. The
    // error carries the same text, such as "b pause", which a test can then look for in an
    // aggregate error.
    void Note(const std::string& what) {
        calls.push_back(name + " " + what);
        if (failsIn.find(what) != std::string::npos) {
            throw Base::Error(calls.back());
        }
    }

    void OnAppLaunch() override { Note("launch"); }
    void OnAppResume() override { Note("resume"); }
    void OnAppPause() override { Note("pause"); }
    void OnAppQuit() override { Note("quit"); }

    Calls& calls;
    std::string name;
    // Names the calls that fail, matched as substrings: "pause quit" fails OnAppPause and
    // OnAppQuit but not launch or resume. While it is empty nothing fails.
    std::string failsIn;
};

// The letter is a template argument rather than a field because plugins are told apart by exact
// class: Plugin<'a'> and Plugin<'b'> fit into one builder, two of Plugin<'a'> do not.
template <char NAME>
struct Plugin : IAppHostPlugin {
    Plugin(Calls& journal, AppHostLayer place) : calls(journal), layer(place) {}

    AppHostLayer Layer() const override { return layer; }
    void Setup(IAppHostBuilder&) override { ++setupCount; }

    Base::Task<> ConfigureAsync(IAppHost&) override {
        calls.push_back(std::string("configure ") + NAME);
        return Base::CompletedTask();
    }

    Base::Task<> RunAsync(IAppHost&) override {
        calls.push_back(std::string("run ") + NAME);
        return run;
    }

    Calls& calls;
    AppHostLayer layer;
    int setupCount = 0;
    // RunAsync hands this task out as it is, so a test that puts in a pending or failed task
    // before the run decides when and how the plugin finishes.
    Base::Task<> run = Base::CompletedTask();
};

class AppHostTest : public Testing::EngineTest {
protected:
    // Handlers and plugins hold a reference to calls, so the engine is stopped while the fixture's
    // members still exist. Left to the base destructor, a quit reported to a handler would write
    // into a destroyed vector.
    ~AppHostTest() override { StopEngine(); }

    std::shared_ptr<Handler> MakeHandler(std::string name) { return std::make_shared<Handler>(calls, name); }

    template <char NAME>
    std::shared_ptr<Plugin<NAME>> MakePlugin(AppHostLayer layer) {
        return std::make_shared<Plugin<NAME>>(calls, layer);
    }

    // The cast is not checked at run time and holds only as long as this builder makes a
    // CommonAppHost.
    std::shared_ptr<CommonAppHost> BuildHost() {
        return std::static_pointer_cast<CommonAppHost>(builder.Build());
    }
    // Leaves the journal empty, so the next expectation sees only what was called since.
    Calls TakeCalls() { return std::exchange(calls, {}); }

    Calls calls;
    CommonAppHostBuilder builder;
};

TEST_F(AppHostTest, RunsLayerByLayerAndLaunchesAfterTheLastPlugin) {
    const Base::CompletionSource<> slowWork;
    const auto slow = MakePlugin<'b'>(Internal);
    // The task stays pending until slowWork is completed, which holds back whatever comes after b.
    slow->run = slowWork.GetTask();
    // The plugins are added out of layer order: the run goes Internal, PostInternal, Application,
    // and inside a layer by order of adding, so b comes before d.
    builder.AddPlugin(MakePlugin<'a'>(Application)).AddPlugin(slow).AddPlugin(MakePlugin<'c'>(PostInternal));
    builder.AddPlugin(MakePlugin<'d'>(Internal)).AddPlugin(nullptr);

    const Base::Task<> run = BuildAndRunAsync(builder, MakeHandler("h"));
    // This pause falls before the launch, and the handler hears nothing of it: its journal later
    // starts with launch and resume.
    GetRuntime().SetPaused(true);
    Step(2);
    // Both Internal plugins are configured before either runs, and d does not run while b's task
    // is pending.
    EXPECT_THAT(TakeCalls(), ElementsAre("configure b", "configure d", "run b"));

    slowWork.TrySetResult();
    ASSERT_TRUE(StepUntil([&] { return run.IsSucceeded(); }));
    EXPECT_THAT(TakeCalls(),
                ElementsAre("run d", "configure c", "run c", "configure a", "run a", "h launch", "h resume"));
    EXPECT_EQ(Ioc::GetService<IAppHost>(builder.ServiceContainer()), AppHost::Instance());
}

TEST_F(AppHostTest, FollowsTheEngineThroughPauseResumeAndQuit) {
    builder.AddAppLifecycleHandler(MakeHandler("a")).AddAppLifecycleHandler(MakeHandler("b"));
    const auto host = BuildHost();
    host->AppLaunch.Add([this] { calls.push_back("launch"); });
    host->AppResume.Add([this] { calls.push_back("resume"); });
    host->AppPause.Add([this] { calls.push_back("pause"); });
    host->AppQuit.Add([this] { calls.push_back("quit"); });

    // Handlers hear of launch and resume in the order of adding and before the host's events. For
    // pause and quit it is the reverse: the event first, then the handlers from last to first.
    EXPECT_TRUE(host->RunAsync().IsSucceeded());
    EXPECT_THAT(TakeCalls(), ElementsAre("a launch", "b launch", "launch", "a resume", "b resume", "resume"));
    GetRuntime().SetPaused(true);
    // The engine's pause and this direct one count as a single pause, so the journal holds one
    // round of it.
    host->ProcessAppPause();
    GetRuntime().SetPaused(false);
    EXPECT_THAT(TakeCalls(), ElementsAre("pause", "b pause", "a pause", "a resume", "b resume", "resume"));
    // Destroying the host's scene object amounts to a quit, and quitting a host that is not paused
    // pauses it first. The resume asked for afterwards has no effect.
    Engine::DestroyNow(Engine::SceneObject::Find("QuorinAppHost"));
    host->ProcessAppResume();
    EXPECT_THAT(TakeCalls(), ElementsAre("pause", "b pause", "a pause", "quit", "b quit", "a quit"));
    EXPECT_EQ(AppHost::Instance(), nullptr);
}

TEST_F(AppHostTest, QuitOutlastsAFailingPauseAndFailingHandlers) {
    const auto failing = MakeHandler("b");
    failing->failsIn = "pause quit";
    builder.AddAppLifecycleHandler(MakeHandler("a")).AddAppLifecycleHandler(failing);
    const auto host = BuildHost();
    host->RunAsync();
    TakeCalls();

    // Handlers go backward, so b is first. Its failing pause ends that pass before a is reached,
    // but the quit pass goes on to a although b fails again. Both errors come out together once
    // the host has given up its place as the instance.
    EXPECT_THAT(ErrorText<Base::AggregateError>([&] { host->ProcessAppQuit(); }),
                HasSubstr("(b pause) (b quit)"));
    EXPECT_THAT(calls, ElementsAre("b pause", "b quit", "a quit"));
    EXPECT_EQ(AppHost::Instance(), nullptr);
}

TEST_F(AppHostTest, AFailedRunIsLoggedAndKeepsOtherHostsOut) {
    const auto broken = MakePlugin<'a'>(Internal);
    // The task has failed from the start, so RunAsync itself does not throw and the host learns of
    // the error only from the task.
    broken->run = Base::Task<>::FromError(std::make_exception_ptr(Base::Error("broken")));
    BuildAndRunAsync(builder.AddPlugin(broken).AddPlugin(MakePlugin<'b'>(Application)), MakeHandler("h"));
    const auto first = AppHost::Instance();
    // The first host has failed but is still the instance, so this second run is refused, and the
    // refusal is logged rather than thrown.
    BuildAndRunAsync(*AppHost::CreateDefault());
    Step();

    // The failure in the Internal layer keeps the Application layer from being configured and the
    // handler from being launched.
    EXPECT_THAT(calls, ElementsAre("configure a", "run a"));
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("broken"), HasSubstr("Another application host is already active.")));
    EXPECT_EQ(AppHost::Instance(), first);
}

TEST_F(AppHostTest, TheBuilderReplacesItsPartsOnlyWhileTheyAreUnused) {
    struct Ping : Ioc::IEvent {};
    const auto container = std::make_shared<Ioc::ServiceContainer>();
    const auto aggregator = std::make_shared<Ioc::EventAggregator>();
    builder.SetEventAggregator(aggregator).SetServiceContainer(container);
    const auto host = builder.Build();
    EXPECT_EQ(&host->ServiceContainer(), container.get());
    EXPECT_EQ(&host->EventAggregator(), aggregator.get());

    aggregator->AddSubscriber(std::make_shared<Ping>());
    // With a subscriber in the aggregator and a host built on the container, both setters refuse,
    // even when given the object they already hold. A second Build is refused too.
    EXPECT_THROW(builder.SetEventAggregator(aggregator), Base::InvalidOperationError);
    EXPECT_THROW(builder.SetServiceContainer(container), Base::InvalidOperationError);
    EXPECT_THROW(builder.Build(), Base::Error);
    EXPECT_THROW(host->StorageService(), Base::InvalidOperationError);
}

TEST_F(AppHostTest, OnlyOnePluginOfEachExactClassIsHeld) {
    // A subclass counts as a class of its own, so the hub takes it beside a Plugin<'a'>, and
    // removing Plugin<'a'> by class leaves it in place.
    struct Derived : Plugin<'a'> {
        using Plugin::Plugin;
    };
    const auto held = MakePlugin<'a'>(Internal);
    const auto twin = MakePlugin<'a'>(Internal);
    builder.AddPlugin(held);
    EXPECT_THROW(builder.AddPlugin(twin), Base::InvalidOperationError);
    EXPECT_EQ(held->setupCount, 1);
    // The duplicate is turned down before its Setup is called.
    EXPECT_EQ(twin->setupCount, 0);
    EXPECT_EQ(builder.GetPlugin<Plugin<'a'>>(), held);

    AppHostPluginsHub hub;
    hub.AddPlugin(std::make_shared<Derived>(calls, Application));
    hub.AddPlugin(held);
    // Removal by object goes by identity: twin has the same class as held but is not the one in
    // the hub.
    EXPECT_FALSE(hub.RemovePlugin(twin));
    EXPECT_TRUE(hub.ContainsPlugin(held));
    EXPECT_TRUE(hub.RemovePlugin<Plugin<'a'>>());
    // A layer's chunk goes away with its last plugin.
    EXPECT_FALSE(hub.ContainsChunk(Internal));
    EXPECT_FALSE(hub.ContainsPlugin<Plugin<'a'>>());
    EXPECT_NE(hub.GetChunk(Application)->Get<Derived>(), nullptr);

    // Keeping the chunk across Clear shows that it is emptied as well as dropped from the hub,
    // which can be filled again afterwards.
    const auto chunk = hub.GetChunk(Application);
    hub.Clear();
    EXPECT_TRUE(hub.Chunks().empty());
    EXPECT_EQ(chunk->Count(), 0);
    hub.AddPlugin(std::make_shared<Derived>(calls, Application));
    EXPECT_EQ(hub.Chunks().size(), 1u);
}

TEST_F(AppHostTest, HandlersGoByLayerAndOrderAndChangesWaitForTheEndOfAPass) {
    AppLifecycleDispatcher dispatcher;
    const auto late = MakeHandler("late");
    const auto early = MakeHandler("early");
    Dispatching::Add(dispatcher, late, 5);
    // The layer outranks the order number: PostInternal with 1000 still comes before the layerless
    // handlers with -3 and 5.
    Dispatching::Add(dispatcher, MakeHandler("high"), PostInternal, 1000);
    Dispatching::Add(dispatcher, early, -3);
    // The dispatcher already holds late, so this second add under another layer is not taken up.
    EXPECT_FALSE(dispatcher.Contains(Dispatching::Add(dispatcher, late, Internal)));

    dispatcher.EnumerateForward([&](IAppLifecycleHandler& handler) {
        // The journal is empty only during the first call of the pass, so the changes are asked
        // for once. They wait: the count stays 3 and early is still called although it has been
        // removed.
        if (calls.empty()) {
            Dispatching::Add(dispatcher, late, Internal);
            dispatcher.Remove(*late);
            dispatcher.Remove(*early);
        }
        EXPECT_EQ(dispatcher.Count(), 3);
        handler.OnAppResume();
    });
    EXPECT_THAT(TakeCalls(), ElementsAre("high resume", "early resume", "late resume"));

    const auto pause = [](IAppLifecycleHandler& handler) { handler.OnAppPause(); };
    late->failsIn = "pause";
    EXPECT_THROW(dispatcher.EnumerateBackward(pause), Base::Error);
    // The order proves the new layer: a backward pass reaches PostInternal before Internal. Under
    // its old registration late would have come first. The removal asked for after the add
    // therefore took the old registration and not the new one.
    EXPECT_THAT(TakeCalls(), ElementsAre("high pause", "late pause"));
    // The pass before this ended in an error, and a change made now still waits. It takes effect
    // once a later pass runs through to its end.
    Dispatching::Add(dispatcher, early);
    EXPECT_FALSE(dispatcher.Contains(*early));
    late->failsIn.clear();
    dispatcher.EnumerateBackward(pause);
    EXPECT_TRUE(dispatcher.Contains(*early));
}

}  // namespace
}  // namespace Modules::Quorin
