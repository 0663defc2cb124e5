/*
 * Enters the services module's types in the type registry and runs its static start-up steps.
 * RegisterTypes goes through the framework's types, the queued services, the enums, the plain
 * classes and the sample services, in that order. StartUp is separate and calls four static
 * initializers. Neither function calls the other, so their relative order is up to the caller.
 */
#include "services/register_types.h"

#include "framework/register_types.h"
#include "services/assets/asset_link.h"
#include "services/assets/texture_manager.h"
#include "services/contracts/advertising.h"
#include "services/debug/custom_gui.h"
#include "services/json/serialized_values.h"
#include "services/native/android_bridge.h"
#include "services/native/android_build_settings.h"
#include "services/scheduling/scheduler.h"
#include "services/settings/build_info.h"
#include "services/settings/data_state.h"
#include "services/settings/statistics_manager.h"
#include "services/startup/initialization_queue.h"
#include "services/startup/queued_service.h"
#include "services/startup/sample_services.h"
#include "services/startup/system_services.h"
#include "services/utilities/box2d_collider_scaler.h"

namespace {

using namespace Modules::General;

/// Under its C++ name, with dots.
template <class... Types>
void RegisterClasses() {
    (Base::RegisterType<Types>(std::string(Base::TypeOf<Types>().FullName())), ...);
}

// Where a contract is given, it comes second, after the implementing class: the reverse of
// CreateService<TInterface, TService>. The numbers rise down the list, from -667 to 3.
void RegisterQueuedServices() {
    using InitializationQueue::RegisterQueuedService;
    RegisterQueuedService<DataStateService, IDataStateService>(-667);
    RegisterQueuedService<SystemPopupService, Abstraction::ISystemPopupService>(-300);
    // Scheduler::Instance looks its scheduler up under this contract, and makes one of its own
    // when the lookup gives null.
    RegisterQueuedService<Scheduler, Abstraction::IScheduler>(-250);
    RegisterQueuedService<StatisticsManager, IStatisticsManager>(-10);
    RegisterQueuedService<RemoteAvailabilityService>(3);
}

// Names and values are paired by hand, so a new enumerator must be added here too, and renaming
// one in C++ leaves its string as it was.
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

// Of these three, only SerializedType has a namespace in its registered name; the two Android
// enums go by the bare name.
void RegisterToolEnums() {
    using Parent = AndroidManifestParent;
    using Tag = AndroidGradleTagType;
    using Serialization::SerializedType;
    Base::RegisterEnum<Parent>("AndroidManifestParent", {{"Manifest", Parent::Manifest},
                                                         {"Application", Parent::Application},
                                                         {"MainActivity", Parent::MainActivity}});
    Base::RegisterEnum<Tag>("AndroidGradleTagType",
                            {{"Dependencies", Tag::Dependencies},
                             {"Repositories", Tag::Repositories},
                             {"PluginsAbove", Tag::PluginsAbove},
                             {"PluginsBelow", Tag::PluginsBelow},
                             {"BuildScriptDependencies", Tag::BuildScriptDependencies},
                             {"BuildScriptRepositories", Tag::BuildScriptRepositories}});
    Base::RegisterEnum<SerializedType>("Serialization.SerializedType",
                                       {{"Boolean", SerializedType::Boolean},
                                        {"Integer", SerializedType::Integer},
                                        {"Float", SerializedType::Float},
                                        {"String", SerializedType::String},
                                        {"ObjectReference", SerializedType::ObjectReference},
                                        {"Vector2", SerializedType::Vector2},
                                        {"Vector3", SerializedType::Vector3},
                                        {"Vector4", SerializedType::Vector4},
                                        {"Rect", SerializedType::Rect},
                                        {"AnimationCurve", SerializedType::AnimationCurve},
                                        {"Bounds", SerializedType::Bounds},
                                        {"Gradient", SerializedType::Gradient},
                                        {"Quaternion", SerializedType::Quaternion},
                                        {"Generic", SerializedType::Generic}});
}

}  // namespace

void Libraries::Services::RegisterTypes() {
    // Framework types go in first, so they are present by the time the registrations below run.
    Libraries::Framework::RegisterTypes();
    RegisterQueuedServices();
    RegisterAdvertisingEnums();
    RegisterToolEnums();
    // RegisterClasses folds over the comma operator, so the types are registered from left to
    // right, each under its full C++ name; renaming a class therefore changes its registered name.
    // TargetSettings has to be here because ScriptableSingleton works only with registered types.
    RegisterClasses<InitializationQueue::InitializationQueueConfiguration, RequiredAbDataStorage,
                    TargetSettings, GradleBuldSettings, ZmGPGSSettings>();
    RegisterClasses<ThreadDispatcher, AndroidSettingUtils, CustomGUI, Utilities::Box2dColliderScaler>();
    Samples::RegisterSampleServices();
}

// Takes no note of having run, so keeping it to one call is up to the caller. An exception from
// one step would leave the later ones undone.
void Libraries::Services::StartUp() {
    CodeStrippingResolver::Initialize();
    ThreadDispatcher::Initialize();
    ZmTextureManager::RuntimeInitialize();
    GUIDMapper::RuntimeInitialize();
}
