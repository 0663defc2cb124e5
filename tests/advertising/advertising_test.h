/*
 * Gives the advertising tests a fixture that runs the manager against shared fakes and gathers
 * what comes back. The constructor registers the types, restarts the engine and then puts the
 * event log and the player facts in place. A test first alters `settings`, `data` or `player`,
 * then calls `Start`, and from there on reaches the manager through `Ads` and `Request`. What the
 * manager does shows up in `answers` and in the lines of `events`.
 */
#pragma once

#include <gmock/gmock.h>

#include "advertising/advertising_manager.h"
#include "advertising/register_types.h"
#include "engine/core/time.h"
#include "services/contracts/analytics.h"
#include "services/service_registration.h"
#include "services/startup/initialization_queue.h"

namespace Testing {

struct PlayerFacts : Modules::General::Abstraction::IAdvertisingNecessaryInfo {
    bool IsPersonalDataDeleted() const override { return isDeleted; }
    int CurrentPlayerLevel() const override { return level; }

    bool isDeleted = false;
    int level = 1;
};

/// Keeps each event as "name key=value ...".
struct EventLog : Modules::General::Abstraction::IAnalyticsManager {
    using Parameters = Modules::General::Abstraction::EventParameters;

    void SendEvent(const std::string& name, const Parameters& parameters) override {
        std::string& line = lines.emplace_back(name);
        for (const auto& [key, value] : parameters) {
            // The session id adds nothing to the line, so that tests can spell out whole lines.
            // For example, placement "Help" and unit "u" give "net_video_click placement=Help
            // unit_id=u".
            line += key == "session_id" ? "" : " " + key + "=" + value.value_or("null");
        }
    }

    // A call of this overload fails the running test.
    void SendEvent(std::type_index, const std::string&, const Parameters&) override { FAIL(); }

    std::vector<std::string> lines;
};

/// The real manager, started by the queue from `settings`, in a debug build so that its complaints are
/// logged.
template <class Fixture>
class AdvertisingTest : public Fixture {
protected:
    using Module = Modules::Advertising::AdModule;
    using Result = Modules::Advertising::AdActionResultType;
    using Results = std::vector<Result>;
    using Status = Modules::General::InitializationStatus;

    AdvertisingTest() {
        Libraries::Advertising::RegisterTypes();
        this->options.isDebugBuild = true;
        this->RestartEngine();
        Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::IAnalyticsManager,
                                                           EventLog>(events);
        // The settings share these objects with the fixture, so a test can still change the player
        // or the switches after `Start`.
        settings->AdvertisingInfo = player;
        settings->AbTestData = {data};
    }

    Status Start() {
        using namespace Modules;
        // Null settings are not registered, which lets a test start the manager without them.
        if (settings) {
            General::Services::CreateServiceSingleton<General::Abstraction::IAdvertisingManagerSettings,
                                                      Advertising::AdvertisingManagerSettings>(settings);
        }
        General::InitializationQueue::InitializationQueue::Instance()
            .AddService<Advertising::AdvertisingManager>()
            .SetOnComplete([this] { _status = Status::Success; })
            .SetOnError([this](Base::Object&, Status status) { _status = status; })
            .Apply();
        // `None` means that the queue has not reported yet; an error ends the wait just as success
        // does.
        EXPECT_TRUE(this->WaitUntil([this] { return _status != Status::None; }));
        return _status;
    }

    static auto& Ads() { return *Modules::Advertising::AdvertisingManager::Instance(); }

    /// The answers gather in `answers`.
    void Request(Module module, const std::string& placement = "Default") {
        Ads().TryShowAdByModule(module, placement, [this](Result result) { answers.push_back(result); });
    }

    // Empties the list, so that the next check sees only newer answers.
    Results TakeAnswers() { return std::exchange(answers, {}); }

    // Counts from the present wall clock, so calls add up: 100 and then 29 make 129 seconds.
    static void AdvanceClock(double seconds) {
        Engine::Time::SetWallClock(Engine::Time::UtcNow().AddSeconds(seconds));
    }

    std::shared_ptr<Modules::Advertising::AdvertisingManagerSettings> settings =
        std::make_shared<Modules::Advertising::AdvertisingManagerSettings>();
    std::shared_ptr<Modules::Advertising::DefaultAdvertisingTestData> data =
        std::make_shared<Modules::Advertising::DefaultAdvertisingTestData>();
    std::shared_ptr<PlayerFacts> player = std::make_shared<PlayerFacts>();
    std::shared_ptr<EventLog> events = std::make_shared<EventLog>();
    Results answers;

private:
    Status _status = Status::None;
};

}  // namespace Testing
