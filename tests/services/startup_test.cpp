/*
 * Follows services from registration to a finished start. The first tests fill the service locator
 * directly; the next ones let the initialization queue create, order and start services, which
 * report through callbacks that the tests hold back and fire by hand. The last group starts back
 * ends through an initializer, which gathers their events into one overall status. Test doubles
 * append a word to a string at each step, so comparing one string checks both what happened and in
 * which order.
 */
#include <map>

#include "base/main_thread.h"
#include "engine/assets/resources.h"
#include "engine/scene/scenes.h"
#include "services/contracts/ab_testing.h"
#include "services/scheduling/scheduler.h"
#include "services/service_registration.h"
#include "services/settings/statistics_manager.h"
#include "services/startup/initialization_queue.h"
#include "services/startup/queued_service.h"
#include "services/startup/services_initializer.h"
#include "services/startup/system_services.h"
#include "services_test.h"

namespace {

using namespace Modules::General;
using namespace Modules::General::ServicesInitialization;
using InitializationQueue::InitializationQueueConfiguration;
using Queue = InitializationQueue::InitializationQueue;
using Status = InitializationStatus;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Return;

// Adds nothing to its base; the tests tell by its type which class was registered, and it has no
// order or binding of its own to offer the queue.
struct OtherStatistics : StatisticsManager {};

using Locator = Testing::ServicesTest;

TEST_F(Locator, AnAccessorKeepsTheFirstServiceItFinds) {
    EXPECT_EQ(Services::StatisticsManager(), nullptr);
    EXPECT_THROW(Services::GetRequiredService<IStatisticsManager>(), Base::InvalidOperationError);

    const auto first = std::make_shared<StatisticsManager>();
    // The object is a plain StatisticsManager, not the class named here, so the registration is
    // refused and the accessor below still finds nothing.
    Services::CreateServiceSingleton<IStatisticsManager, OtherStatistics>(first);
    EXPECT_FALSE((Services::CreateService<IStatisticsManager, OtherStatistics>(
        std::shared_ptr<IStatisticsManager>(first))));
    EXPECT_EQ(Services::StatisticsManager(), nullptr) << "an object of another class is not registered";

    Services::CreateServiceSingleton<IStatisticsManager, StatisticsManager>(first);
    // The null results before this were not kept; the accessor goes on looking until it finds a
    // service.
    EXPECT_EQ(Services::StatisticsManager(), first);

    // With no object given, one is created. From here the two ways of asking differ: the accessor
    // stays with the first object, while GetService returns the newest registration.
    Services::CreateServiceSingleton<IStatisticsManager, OtherStatistics>();
    EXPECT_EQ(Services::StatisticsManager(), first);
    EXPECT_TRUE(std::dynamic_pointer_cast<OtherStatistics>(Services::GetService<IStatisticsManager>()));
}

TEST_F(Locator, AComponentIsAServiceForAsLongAsItExists) {
    const auto scheduler = Make<Scheduler>();
    Modules::Quorin::Ioc::AsSingleton(
        Services::CreateEngineService<Abstraction::IScheduler, Scheduler>(scheduler));
    EXPECT_EQ(Services::GetService<Abstraction::IScheduler>().get(), scheduler.Get());

    Engine::DestroyNow(scheduler);
    // The container does not keep the component alive; after its destruction the lookup gives null
    // instead of the old pointer.
    EXPECT_EQ(Services::GetService<Abstraction::IScheduler>(), nullptr);
}

/// How to make each started service report, by its order.
Base::Static<std::map<int, Base::Callback<void(Status)>>> reporters;

// The order is part of the type, so each number gives a separate class that can be registered and
// looked up by itself.
template <int ORDER>
struct SlowService : InitializationQueue::IInitializableService {
    // Starting completes nothing. Both callbacks are copied into a closure stored under the order,
    // and the queue stays at this service until a test calls it. The closure also holds a plain
    // pointer to the service, which must still exist then.
    void InitilizeService(Modules::Quorin::Ioc::IServiceContainer&, Base::Action complete,
                          ErrorCallback fail) override {
        (*reporters)[ORDER] = [=, this](Status status) {
            // A warning takes the error callback as well; the queue decides from the status
            // whether to go on.
            status == Status::Success ? complete() : fail(*this, status);
        };
    }
};

class StartUpQueue : public Testing::ServicesTest {
protected:
    StartUpQueue() {
        // Both handlers write to members of the fixture and are set before a test calls Apply, so
        // that a start which ends at once is recorded too.
        Queue::Instance()
            .SetOnComplete([this] { isComplete = true; })
            .SetOnError([this](Base::Object&, Status status) { errors.push_back(status); });
    }

    // Registers the whole pack first, since a class without a registered order cannot be added,
    // and then adds the services in the order written, which need not be the order in which they
    // start.
    template <int... ORDER>
    void AddSlowServices() {
        (InitializationQueue::RegisterQueuedService<SlowService<ORDER>, SlowService<ORDER>>(ORDER), ...);
        (Queue::Instance().AddService<SlowService<ORDER>>(), ...);
    }

    bool isComplete = false;
    std::vector<Status> errors;
};

TEST_F(StartUpQueue, StartsEachInOrderWhenTheLastHasReportedAndGoesOnAfterAWarning) {
    AddSlowServices<10, -1, 1>();
    Queue::Instance().Apply();
    for (const int order : {-1, 1, 10}) {
        EXPECT_FALSE(isComplete);
        // The map is sorted, so its last key is the highest order started so far. For -1, 1, 10
        // that must be the service now due; one started too early would show up here as a larger
        // key.
        ASSERT_EQ(reporters->rbegin()->first, order);
        // The service with order 1 reports a warning, which is recorded as an error but does not
        // keep 10 from starting.
        reporters->at(order)(order == 1 ? Status::Warning : Status::Success);
    }
    EXPECT_TRUE(isComplete);
    EXPECT_THAT(errors, ElementsAre(Status::Warning));
    EXPECT_TRUE(Services::GetService<SlowService<1>>());
}

TEST_F(StartUpQueue, StopsAtAFailure) {
    AddSlowServices<-1, 1>();
    Queue::Instance().Apply();
    reporters->at(-1)(Status::Failed);

    EXPECT_THAT(errors, ElementsAre(Status::Failed));
    EXPECT_FALSE(isComplete);
    EXPECT_FALSE(reporters->contains(1));
    // A service that failed to start is not left in the locator.
    EXPECT_FALSE(Services::GetService<SlowService<-1>>());
}

TEST_F(StartUpQueue, TheShippedConfigurationStartsThisLayersServicesAndSkipsUnknownOnes) {
    Texts started;
    Queue::Instance().OnServicePreInit.Add(
        [&](Base::Object& service) { started.push_back(Base::Type::Of(service).Name()); });
    ASSERT_TRUE(InitializationQueueConfiguration::DoesInstanceExist());
    // Uses the configuration found among the assets, not one built by the test, so a change to
    // that asset can change the expected names and the five errors.
    Queue::Instance().Apply(InitializationQueueConfiguration::Instance());

    EXPECT_TRUE(isComplete);
    EXPECT_THAT(started, ElementsAre("DataStateService", "SystemPopupService", "Scheduler",
                                     "StatisticsManager", "RemoteAvailabilityService"));
    EXPECT_THAT(TakeErrors(), testing::AllOf(testing::SizeIs(5), testing::Each(HasSubstr("doesn't exists"))));
    EXPECT_TRUE(Services::StatisticsManager());
    // It appears among the started services, yet it cannot be looked up afterwards.
    EXPECT_FALSE(Services::GetService<RemoteAvailabilityService>());

    bool wasCalled = false;
    Scheduler::Instance().CallMethodWithDelay(
        this, [&] { wasCalled = true; }, 0);
    Step();
    EXPECT_TRUE(wasCalled);
    // The queue and the Instance call above must share one component. It lives in the persistent
    // scene and so outlasts a change of scene.
    const auto schedulers = Engine::FindComponents<Scheduler>();
    ASSERT_EQ(schedulers.size(), 1u);
    EXPECT_EQ(schedulers[0]->Owner().GetScene(), Engine::Scenes::Persistent());
}

TEST_F(StartUpQueue, RefusesAClassWithoutAnOrderAndAnEmptyQueue) {
    // The refused class is not added, so the queue is still empty when Apply is called next.
    EXPECT_THROW(Queue::Instance().AddService<RequiredAbDataStorage>(), Base::ArgumentError);
    EXPECT_THROW(Queue::Instance().Apply(), Base::IndexOutOfRangeError);
    EXPECT_FALSE(isComplete);
}

TEST_F(StartUpQueue, ADerivedClassInheritsOrderAndBindingAndIsConfiguredOnce) {
    // Registers just a name. The order and the interface come from the base class, which is how
    // the service is found as the statistics manager below.
    Base::RegisterType<OtherStatistics>("Test.OtherStatistics");
    InitializationQueueConfiguration configuration;
    configuration.AddBinding(Base::TypeOf<Scheduler>());
    configuration.AddBinding(Base::TypeOf<OtherStatistics>());
    // A suffix after a comma in the class name must not keep the class from being found.
    configuration.GetBinding(Base::TypeOf<OtherStatistics>())->serviceClass += ", Tests";
    configuration.RemoveBinding(Base::TypeOf<Scheduler>());
    Queue::Instance().Apply(configuration);
    EXPECT_TRUE(std::dynamic_pointer_cast<OtherStatistics>(Services::StatisticsManager()));

    // Adding a class that is already configured changes nothing, so there is still one binding.
    configuration.AddBinding(Base::TypeOf<OtherStatistics>());
    EXPECT_EQ(configuration.ServiceBindings().size(), 1u);
}

TEST_F(StartUpQueue, TheSampleRuns) {
    Engine::Instantiate(Engine::Resources::LoadTemplate("Templates/Services/QueueSample"));
    EXPECT_TRUE(WasLogged("ServiceB::Test"));
    EXPECT_TRUE(WasLogged("Object name from SceneObject based service = ServiceC"));
}

struct MockAbTests : Abstraction::IAbTestService {
    using Model = std::shared_ptr<Abstraction::IAbTestManifestModel>;

    MOCK_METHOD(DataByClass, TestsData, (), (const, override));
    MOCK_METHOD(void, SetTestsData, (DataByClass), (override));
    MOCK_METHOD(bool, ShouldUseTestUrl, (), (const, override));
    MOCK_METHOD(void, SetShouldUseTestUrl, (bool), (override));
    MOCK_METHOD(Model, RemoteManifestModel, (), (const, override));
    MOCK_METHOD(std::string, GetDefaultGroupName, (), (const, override));
    MOCK_METHOD(std::string, CurrentGroupName, (), (const, override));
    MOCK_METHOD(std::shared_ptr<Abstraction::IAbTestServiceData>, LoadServiceData, (), (override));
    MOCK_METHOD(void, SetManifest, (Model, const std::string&, const Base::Value&, const std::string&),
                (override));
    MOCK_METHOD(void, ResetAbTestData, (), (override));
    MOCK_METHOD(std::shared_ptr<Abstraction::IAbTestData>, FindTestData, (std::type_index), (override));
};

// Overrides just the popup without buttons, so a message shown in another way would leave the text
// empty.
struct RecordingPopups : SystemPopupService {
    void ShowPopupWithoutButtons(const std::string& title, const std::string& message) override {
        shown = title + ": " + message;
    }

    std::string shown;
};

TEST_F(StartUpQueue, RemoteDataCanForbidTheStart) {
    const auto data = std::make_shared<Abstraction::RemoteAvailabilityAbTestData>();
    data->IsApplicationEnabled = false;
    const auto abTests = std::make_shared<MockAbTests>();
    // No argument matcher is given, so any type may be asked for, but exactly once: a missing or
    // second lookup fails the test.
    EXPECT_CALL(*abTests, FindTestData).WillOnce(Return(data));
    const auto popups = std::make_shared<RecordingPopups>();
    // Both must be registered before Apply, because the service under test starts inside that call
    // and needs them there.
    Services::CreateServiceSingleton<Abstraction::IAbTestService, MockAbTests>(abTests);
    Services::CreateServiceSingleton<Abstraction::ISystemPopupService, RecordingPopups>(popups);

    Queue::Instance().AddService<RemoteAvailabilityService>().Apply();

    EXPECT_EQ(popups->shown, "Error: Sorry, this game is unavailable in your country");
    EXPECT_THAT(errors, ElementsAre(Status::Failed));
    EXPECT_FALSE(isComplete);
    EXPECT_THAT(TakeErrors(), ElementsAre("Application is not allowed to run"));
}

TEST(RequiredExperiments, AreListedOnceAndAnUnknownOneKeepsItsPlace) {
    struct Unregistered {};
    Libraries::Services::RegisterTypes();
    const Base::Type &known = Base::TypeOf<Scheduler>(), &unknown = Base::TypeOf<Unregistered>();
    RequiredAbDataStorage storage;
    for (const Base::Type* type : {&unknown, &known, &known}) {
        storage.AddTestData(*type);
    }
    // The unregistered type takes the first place as a null pointer, so code that walks the list
    // must expect nulls. The known type was added twice but is listed once.
    EXPECT_EQ(storage.GetAllTestDataTypes(), (std::vector<const Base::Type*>{nullptr, &known}));
    // The entry reads as null, yet it can still be removed by its type.
    storage.RemoveTestData(unknown);
    EXPECT_EQ(storage.GetAllTestDataTypes(), std::vector{&known});
}

TEST(ConsentDialog, DependsOnTheSystemVersionByNumberNotByText) {
    Abstraction::AbTestPopupData data;
    EXPECT_TRUE(data.IsShowGdprPopup());
    // Compared as text, 9.0 would sort above any version that begins with 1; compared by number it
    // is below the default target, so no tracking dialog is shown.
    data.SetCurrentIosVersion({9, 0});
    EXPECT_FALSE(data.IsShowAttPopup());
    // Reaching the target exactly is enough, and the tracking dialog then takes the place of the
    // consent dialog.
    data.SetAttPopupTargetIosVersion("9.0");
    EXPECT_TRUE(data.IsShowAttPopup());
    EXPECT_FALSE(data.IsShowGdprPopup());
}

// A back end whose result, thread and way of ending are chosen by the test. Report answers inside
// Initialize, Wait leaves the answer to the test, and Throw never answers.
struct BackEnd : IInitializable {
    enum class Behaviour { Report, Wait, Throw };

    explicit BackEnd(Status result, bool isPooled = false, Behaviour how = Behaviour::Report)
        : status(result), isAsync(isPooled), behaviour(how) {}

    bool IsAsyncInitializationEnabled() const override { return isAsync; }
    void PreInitialize() override { calls += "pre "; }
    void SetUserConsent(bool hasConsent) override { calls += hasConsent ? "consent " : "refusal "; }

    void Initialize() override {
        // Records the kind of thread it really runs on, so the tests can check that the pool is
        // used just when asked for.
        calls += Base::MainThread::IsCurrent() ? "main " : "pool ";
        if (behaviour == Behaviour::Throw) {
            throw Base::Error("broken");
        }
        if (behaviour == Behaviour::Report) {
            Report();
        }
    }

    // Reads the status when it is raised, so a test can change the result between starts of the
    // same object.
    void Report() { OnServiceInitialized.Raise(*this, status); }

    Status status;
    bool isAsync;
    Behaviour behaviour;
    std::string calls;
};

struct Manager : ServicesInitializer {
    Manager() {
        // Subscribing here puts the overall status into the same string as the two callbacks,
        // which fixes its place between "before" and "after".
        OnInitialized.Add([this](Status status) { calls += ToString(status) + " "; });
    }

    void BeforeInitializationCallback(Status) override { calls += "before "; }
    void AfterInitializationCallback(Status) override { calls += "after "; }
    void AvailableServices_OnCollectionChanged(const AvailableServicesChange& change) override {
        changes += change.kind == AvailableServicesChange::Kind::Add ? '+' : '-';
    }

    using ServicesInitializer::AvailableServices;

    std::string calls;
    std::string changes;
};

class BackEnds : public Testing::ServicesTest {
protected:
    Manager manager;
};

TEST_F(BackEnds, NoneGiveAResultAtOnceWithoutTheLastStep) {
    manager.Initialize({});
    Step();
    // With no back ends the status is None and the callback after the result is not made.
    EXPECT_EQ(manager.calls, "before None ");
}

TEST_F(BackEnds, AWarningStillMakesASuccessInTheNextPass) {
    const auto first = std::make_shared<BackEnd>(Status::Success);
    const auto second = std::make_shared<BackEnd>(Status::Warning);
    manager.Initialize(std::vector{first, second});
    // Both back ends have already reported inside Initialize, but the result is held until the
    // next pass.
    EXPECT_EQ(manager.calls, "");
    Step();
    EXPECT_EQ(manager.calls, "before Success after ");
    // There is no "pre" here: that step is made for back ends that start on the pool, as the next
    // test shows.
    EXPECT_EQ(first->calls, "consent main ");
    EXPECT_THAT(manager.AvailableServices(), ElementsAre(first, second));
}

TEST_F(BackEnds, OneThatThrowsOnThePoolFailsAndTheNextStillStarts) {
    const auto broken = std::make_shared<BackEnd>(Status::Success, true, BackEnd::Behaviour::Throw);
    const auto direct = std::make_shared<BackEnd>(Status::Success);
    const auto pooled = std::make_shared<BackEnd>(Status::Success, true);
    manager.Initialize({broken, direct, pooled});
    // The back ends start one after another: this one waits for the broken one, which is still to
    // be dealt with although it comes first in the list.
    EXPECT_EQ(direct->calls, "");

    ASSERT_TRUE(WaitUntil([&] { return !manager.calls.empty(); }));
    // One failure makes the overall status Failed, but the two others still start and are the ones
    // listed as available.
    EXPECT_EQ(manager.calls, "before Failed after ");
    EXPECT_EQ(direct->calls, "consent main ");
    EXPECT_EQ(pooled->calls, "pre consent pool ");
    EXPECT_THAT(manager.AvailableServices(), ElementsAre(direct, pooled));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("BackEnd initialized with status Failed")));
}

TEST_F(BackEnds, StartingOneAgainReportsOnceAndAFailureIsNeverForgotten) {
    const auto backEnd = std::make_shared<BackEnd>(Status::Success, false, BackEnd::Behaviour::Wait);
    const std::pair<Status, const char*> rounds[] = {{Status::Success, "Success"},
                                                     {Status::Success, "Success"},
                                                     {Status::Failed, "Failed"},
                                                     {Status::Success, "Failed"}};
    for (const auto& [reported, overall] : rounds) {
        backEnd->calls = manager.calls = "";
        backEnd->status = reported;
        manager.Initialize({backEnd});
        // The second call comes while the first is unanswered and must not start the back end
        // again, so "consent main " appears once in a round.
        manager.Initialize({backEnd});
        backEnd->Report();
        Step();
        EXPECT_EQ(backEnd->calls, "consent main ");
        // The fourth round reports Success, but the overall status stays Failed because of the
        // round before.
        EXPECT_EQ(manager.calls, "before " + std::string(overall) + " after ");
    }
    // Round one adds the back end, round two changes nothing as it is already there, round three
    // removes it on failure and round four adds it again.
    EXPECT_EQ(manager.changes, "+-+");
    EXPECT_EQ(TakeErrors().size(), 1u);
}

}  // namespace
