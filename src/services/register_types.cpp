#include "services/register_types.h"

#include "engine/register_types.h"
#include "services/contracts/advertising.h"
#include "services/scheduling/scheduler.h"
#include "services/settings/data_state.h"
#include "services/settings/statistics_manager.h"
#include "services/startup/initialization_queue.h"
#include "services/startup/queued_service.h"
#include "services/startup/system_services.h"

namespace {

using namespace Modules::General;

/// Under its C++ name, with dots.
template <class... Types>
void RegisterClasses() {
    (Base::RegisterType<Types>(std::string(Base::TypeOf<Types>().FullName())), ...);
}

void RegisterQueuedServices() {
    using InitializationQueue::RegisterQueuedService;
    RegisterQueuedService<DataStateService, IDataStateService>(-667);
    RegisterQueuedService<SystemPopupService, Abstraction::ISystemPopupService>(-300);
    RegisterQueuedService<Scheduler, Abstraction::IScheduler>(-250);
    RegisterQueuedService<StatisticsManager, IStatisticsManager>(-10);
    RegisterQueuedService<RemoteAvailabilityService>(3);
}

void RegisterAdvertisingEnums() {
    using Abstraction::AdModule;
    using State = Abstraction::RewardedVideoShowingAdsState;
    Base::RegisterEnum<AdModule>("Modules.General.Abstraction.AdModule",
                                 {{"None", AdModule::None},
                                  {"RewardedVideo", AdModule::RewardedVideo},
                                  {"Interstitial", AdModule::Interstitial},
                                  {"Banner", AdModule::Banner}});
    Base::RegisterEnum<State>(
        "Modules.General.Abstraction.RewardedVideoShowingAdsState",
        {{"None", State::None}, {"Rewarded", State::Rewarded}, {"FreeReward", State::FreeReward}});
}

}  // namespace

void Libraries::Services::RegisterTypes() {
    Libraries::Engine::RegisterTypes();
    RegisterQueuedServices();
    RegisterAdvertisingEnums();
    RegisterClasses<InitializationQueue::InitializationQueueConfiguration, RequiredAbDataStorage>();
}

void Libraries::Services::StartUp() {
    CodeStrippingResolver::Initialize();
}
