/*
 * Runs the analytics helpers, manager, processor and session tracker against fakes that write each
 * event down as one line of text. Tests of event content put RecordingManager in the manager's
 * place, while tests of routing start the real manager and processor through the initialization
 * queue, with BackEnd objects at the far end. Both kinds install their services in the shared
 * service registry, so the order is fixed: provide the services, start the queue or the tracker,
 * then send. Cached events and the retention state outlive RestartEngine, and several tests use
 * that to play two or more starts of a game.
 */
#include "base/files.h"
#include "base/text.h"
#include "base/type_builder.h"
#include "base/value.h"
#include "desktop/partner/partner_stand_in.h"
#include "device_services/analytics/analytics_manager.h"
#include "device_services/analytics/analytics_processor.h"
#include "device_services/analytics/common_events.h"
#include "device_test.h"
#include "partner_sdk/vantor_plugin.h"
#include "partner_sdk/vantor_sdk_init.h"
#include "services/custom_prefs.h"
#include "services/native/native_facades.h"
#include "services/service_registration.h"
#include "services/startup/initialization_queue.h"

namespace {

using namespace Modules::Analytics;
using namespace Modules::Analytics::CommonEvents;
using namespace Modules::General;
using namespace Modules::General::Abstraction;
using Base::DateTime;
using InitializationQueue::InitializationQueueConfiguration;

// Keeps the order of the parameters, so comparing lines also checks order. A missing value prints
// as "null" and an empty one as nothing: {z: "1", a: nullopt} under the name early gives "early
// z=1 a=null", while an empty session id gives "session_id=".
std::string Line(std::string name, const EventParameters& parameters) {
    for (const auto& [key, value] : parameters) {
        name += " " + key + "=" + value.value_or("null");
    }
    return name;
}

struct RecordingManager : IAnalyticsManager {
    void SendEvent(const std::string& name, const EventParameters& parameters) override {
        lines.push_back(Line(name, parameters));
    }
    // The tests that use this manager expect untyped events, so a typed one fails the test at
    // once.
    void SendEvent(std::type_index, const std::string&, const EventParameters&) override { FAIL(); }

    std::vector<std::string> lines;
};

// Stands at the end of the processor's path and keeps what reaches it, for the test to read
// through its public fields.
struct BackEnd : IAnalyticsService {
    bool IsAsyncInitializationEnabled() const override { return false; }
    bool IsAsyncWorkAvailable() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    void SetDeviceId(const std::string& id) override { deviceId = id; }
    // Reports its result before returning, so a test that wants a failure has to set `status`
    // before it starts the queue.
    void Initialize() override { OnServiceInitialized.Raise(*this, status); }
    void SendEvent(const std::string& name, const EventParameters& parameters) override {
        lines.push_back(Line(name, parameters));
    }

    InitializationStatus status = InitializationStatus::Success;
    std::string deviceId;
    std::vector<std::string> lines;
};

// Adds no behaviour, only a type of its own: an event addressed to typeid(BackEnd) must pass this
// one by, though it derives from BackEnd.
struct OtherBackEnd : BackEnd {};

struct Sampling : IEventsSamplingService {
    bool IsBlockingEventsEnabled() const override { return isBlocking; }
    const std::vector<std::string>& BlockedEventsList() const override { return blocked; }

    // The switch and the list are separate, so a test can turn blocking off while the list still
    // names "noise".
    bool isBlocking = true;
    std::vector<std::string> blocked{"noise"};
};

class Analytics : public Testing::DeviceTest {
protected:
    // Registers the service under its interface but returns the concrete type, which lets a test
    // read fields such as `lines` that the interface does not have.
    template <class Interface, class Service>
    static std::shared_ptr<Service> Provide() {
        const auto service = std::make_shared<Service>();
        Services::CreateServiceSingleton<Interface, Service>(service);
        return service;
    }

    /// Says whether the queue got to its end.
    bool StartQueue(AnalyticsServices backEnds) {
        // The back ends go into the settings before the queue is applied, so that they are in
        // place when the analytics services initialize.
        Provide<IAnalyticsManagerSettings, AnalyticsManagerSettings>()->SetServices(std::move(backEnds));
        InitializationQueue::InitializationQueue::Instance()
            .AddService<AnalyticsProcessor>()
            .AddService<AnalyticsManager>()
            .SetOnComplete([this] { _isStarted = true; })
            .Apply();
        Step(3);
        // Clears the flag while reading it, so a later start in the same test cannot report the
        // success of an earlier one. It stays false when a service fails, since the completion
        // callback is then not reached.
        return std::exchange(_isStarted, false);
    }

    const std::shared_ptr<BackEnd> first = std::make_shared<BackEnd>();
    // Held through the base type, but its dynamic type is OtherBackEnd, and that is what typed
    // sending and lookup go by.
    const std::shared_ptr<BackEnd> second = std::make_shared<OtherBackEnd>();

private:
    bool _isStarted = false;
};

TEST_F(Analytics, EventsHaveTheirNamesAndParameterOrder) {
    // Has to come before Provide: with no manager registered, sending throws instead of dropping
    // the event.
    EXPECT_THROW(SendLevelStart(1), Base::InvalidOperationError);
    const auto manager = Provide<IAnalyticsManager, RecordingManager>();
    SendAdRequest("net", "Banner", "u");
    // The missing error text is still sent, as "null". A level id that is not given is treated
    // otherwise: the level_start line below has no level_id at all.
    SendAdRespond("net", "Banner", 3, "Error", std::nullopt, "u");
    SendImpressionData("net", "{}", "u", 0.5f);
    SendAdShow("net", "Banner", "Success", 4, "e", "u", "p");
    SendAdClick("net", "Banner", "u", "p");
    SendAdExpire("net", "Banner", 5, "u");
    SendAdAvailabilityCheck("net", "Banner", true, "p");
    SendLevelStart(1);
    // The extra parameters come after the built-in ones in the order given, z before a, and are
    // not sorted.
    SendLevelFinish(2, 30, LevelResult::Skip, "Fox", {{"z", "1"}, {"a", "2"}});
    SendSubLevelStart(2, 7, "Fox");
    SendSubLevelFinish(2, 7, 30, LevelResult::Fail);
    SendUnlockContent(2, UnlockType::DailyGift, "pack", "Sea");
    // An extra parameter may not repeat a built-in name. The twelve sends above give the twelve
    // lines expected below, so the refused event leaves no line behind.
    EXPECT_THROW(SendLevelStart(1, "", {{"level_number", "2"}}), Base::ArgumentError);

    EXPECT_THAT(
        manager->lines,
        testing::ElementsAreArray({
            "net_Banner_request unit_id=u session_id=",
            "net_Banner_answer delay=3 unit_id=u status=Error error_description=null session_id=",
            "af_net_ilrd_revenue unit_id=u af_revenue=0.50000000000000000 impression_json_data={} "
            "session_id=",
            "net_Banner_show delay=4 placement=p unit_id=u status=Success error_description=e session_id=",
            "net_Banner_click placement=p unit_id=u session_id=",
            "net_Banner_expire unit_id=u delay=5 session_id=",
            "net_Banner_availability_check ad_availability_status=True session_id= placement=p",
            "level_start level_number=1 session_id=",
            "level_finish level_number=2 time=30 status=Skip session_id= level_id=Fox z=1 a=2",
            "sublevel_start sublevel_number=7 level_number=2 session_id= level_id=Fox",
            "sublevel_finish sublevel_number=7 time=30 status=Fail level_number=2 session_id=",
            "unlock_content level_number=2 unlock_type=DailyGift category=pack name=Sea session_id=",
        }));
}

TEST_F(Analytics, TheGamesOwnQueueStartsAndItsEventsReachTheCloudLog) {
    Desktop::InstallPartnerStandIn();
    VantorPlugin::Instance();
    Step(3);
    VantorSDKInit::Instance()->ShowLogin();
    Provide<IAnalyticsManagerSettings, AnalyticsManagerSettings>();
    InitializationQueueConfiguration withoutHigherLayers;
    // Copies just the bindings whose class is found among the registered types, and leaves out the
    // services of layers that are not registered here.
    for (const auto& binding : InitializationQueueConfiguration::Instance().ServiceBindings()) {
        if (const Base::Type* type = Base::Type::Find(binding.serviceClass)) {
            withoutHigherLayers.AddBinding(*type, binding.serviceTemplate);
        }
    }
    InitializationQueue::InitializationQueue::Instance().Apply(withoutHigherLayers);
    StepSeconds(1);
    EXPECT_TRUE(Services::AnalyticsProcessor());
    EXPECT_TRUE(Services::NotificationManager());

    SendLevelStart(4, "Fox");
    const Base::Value line =
        Base::ParseJson(Base::Files::ReadText(DataFolder() + "/partner/cloud_log.jsonl"));
    // The event's data is JSON text inside a JSON record, hence the second parse. Reading the
    // whole log as one value relies on a single event having been written.
    const Base::Value data = Base::ParseJson(line["record"]["log_data"].AsString());
    EXPECT_EQ(line["topic"].AsString(), "level_start");
    EXPECT_EQ(data["level_id"].AsString(), "Fox");
    EXPECT_EQ(data["session_id"].AsString(), "");
}

TEST_F(Analytics, TypedEventsWaitForAProcessorAcrossARestart) {
    // The cache stores a type by its registered name, which is how "Testing.BackEnd" gets into the
    // text below and how the event finds its back end after the restart.
    Base::RegisterType<BackEnd>("Testing.BackEnd");
    // Cut-off JSON: an unreadable cache must be replaced by the new event, not stop it from being
    // stored.
    CustomPrefs::SetString("analytics_cache", "[{\"eventName\": 5");
    AnalyticsManager().SendEvent(typeid(BackEnd), "early", {{"z", "1"}, {"a", std::nullopt}});
    EXPECT_EQ(CustomPrefs::GetString("analytics_cache"),
              R"([{"type":"Testing.BackEnd","eventName":"early","parameters":{"z":"1","a":null}}])");

    RestartEngine();
    ASSERT_TRUE(StartQueue({first, second}));
    // Reaches neither back end here, and does not release the cached event either. The typed
    // "late" does that, and "early" is delivered ahead of it.
    AnalyticsManager::Instance()->SendEvent("untyped", {});
    EXPECT_TRUE(first->lines.empty());
    AnalyticsManager::Instance()->SendEvent(typeid(BackEnd), "late", {});
    AnalyticsManager::Instance()->SendEvent(typeid(BackEnd), "later", {});
    EXPECT_EQ(first->lines, (Texts{"early z=1 a=null", "late", "later"}));
    EXPECT_TRUE(second->lines.empty());
    // The delivered events leave the cache, or the next start would send them again.
    EXPECT_FALSE(CustomPrefs::HasKey("analytics_cache"));
}

TEST_F(Analytics, ACachedEventIsDroppedWithItsBackEndAndOneWithoutATypeGoesToAll) {
    // "Retired" names no registered type, so its event has nowhere to go and is dropped. A null
    // type means every back end, and null parameters count as none.
    CustomPrefs::SetString("analytics_cache",
                           R"([{"type": "Retired", "eventName": "orphan", "parameters": {}},
        {"type": null, "eventName": "general", "parameters": null}])");
    ASSERT_TRUE(StartQueue({first, second}));
    AnalyticsManager::Instance()->SendEvent(typeid(BackEnd), "late", {});
    EXPECT_EQ(first->lines, (Texts{"general", "late"}));
    EXPECT_EQ(second->lines, Texts{"general"});
}

TEST_F(Analytics, TheProcessorFansOutBlocksAndLooksUpByExactClass) {
    ASSERT_TRUE(StartQueue({first, second}));
    EXPECT_FALSE(first->deviceId.empty());
    EXPECT_TRUE(CustomPrefs::HasKey("first_launch"));

    const auto sampling = Provide<IEventsSamplingService, Sampling>();
    const auto processor = Services::AnalyticsProcessor();
    // With blocking on, "noise" is stopped both untyped and typed, while "Noise" passes to both
    // back ends because the comparison respects case. With blocking off, the typed "noise" reaches
    // the second back end alone.
    processor->SendEvent("noise", {});
    processor->SendEvent(typeid(BackEnd), "noise", {});
    processor->SendEvent("Noise", {});
    sampling->isBlocking = false;
    processor->SendEvent(typeid(OtherBackEnd), "noise", {});
    EXPECT_EQ(first->lines, Texts{"Noise"});
    EXPECT_EQ(second->lines, (Texts{"Noise", "noise"}));

    EXPECT_EQ(processor->GetService<OtherBackEnd>(), second);
    // Both back ends implement the interface, yet asking for it finds nothing: the lookup wants
    // the exact class.
    EXPECT_FALSE(processor->GetService<IAnalyticsService>());
    // A failure reported after a successful start still takes the back end out of use, so "lost"
    // ends in an error and not in its lines.
    second->OnServiceInitialized.Raise(*second, InitializationStatus::Failed);
    processor->SendEvent(typeid(OtherBackEnd), "lost", {});
    using testing::EndsWith;
    EXPECT_THAT(TakeErrors(),
                ElementsAre(EndsWith("is empty"), EndsWith("Failed"), EndsWith("is not available")));
}

TEST_F(Analytics, AFailedBackEndStopsTheQueue) {
    second->status = InitializationStatus::Failed;
    EXPECT_FALSE(StartQueue({first, second}));
    EXPECT_FALSE(Services::AnalyticsProcessor());
    EXPECT_FALSE(TakeErrors().empty());
}

// The first start is on the 10th at 23:00. Two hours later the date has changed but nothing is
// sent; after four hours retention_1 goes out, and at 9:00 it is not repeated. A start on the 13th
// sends nothing and does not use up the second day, so with the clock set back to the 12th,
// retention_2 still goes out.
TEST_F(Analytics, RetentionIsSentOnceOnEachOfTheTwoFollowingDays) {
    const std::pair<DateTime, const char*> starts[] = {
        {{2026, 1, 10, 23}, ""}, {{2026, 1, 11, 1}, ""}, {{2026, 1, 11, 3}, "retention_1"},
        {{2026, 1, 11, 9}, ""},  {{2026, 1, 13, 0}, ""}, {{2026, 1, 12, 23, 59}, "retention_2"},
    };
    for (const auto& [now, event] : starts) {
        RestartEngine();
        SetLocalTime(now);
        const auto manager = Provide<IAnalyticsManager, RecordingManager>();
        CommonGameAnalyticsTracker::Initialize();
        // The tracker's last line is the session start, which every start sends; what is left is
        // the retention event or nothing.
        manager->lines.pop_back();
        EXPECT_EQ(Base::Join(manager->lines, ","), event) << now.ToString();
    }
}

TEST_F(Analytics, EachReturnFromTheBackgroundIsANewSession) {
    SetLocalTime({2026, 1, 10});
    const auto manager = Provide<IAnalyticsManager, RecordingManager>();
    CommonGameAnalyticsTracker::Initialize();
    // 2.5 seconds in front, 5 in the background, 1.5 in front. The lengths are cut to whole
    // seconds, giving 2 and 1, and the time in the background is not counted.
    for (const auto& [seconds, isActive] : {std::pair{2.5f, false}, {5.0f, true}, {1.5f, false}}) {
        StepSeconds(seconds);
        ZmApplicationStateRegister::ApplicationChangedState(isActive);
    }
    // 739,625 days lie between the year 1 and that date.
    using testing::StartsWith;
    // A session id is the local time of its start in milliseconds: 739,625 days of 86,400 seconds
    // are 63,903,600,000 seconds, or 63903600000000. The second session starts 7.5 seconds later,
    // hence the prefix ending in 7.
    EXPECT_THAT(manager->lines, ElementsAre("session_start session_id=63903600000000.00000000000000000",
                                            StartsWith("session_finish time=2 session_id=63903600000000."),
                                            StartsWith("session_start session_id=63903600007"),
                                            StartsWith("session_finish time=1 session_id=63903600007")));
}

}  // namespace
