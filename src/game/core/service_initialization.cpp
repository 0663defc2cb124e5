/*
 * Registers the settings for analytics and advertising, then runs the initialization queue if its
 * configuration exists. When the queue completes, OnServicesInitialized is raised; an error
 * reported by the queue goes to the log.
 */
#include "game/core/service_initialization.h"

#include "advertising/advertising_data.h"
#include "advertising/simulated/editor_service.h"
#include "base/type_builder.h"
#include "device_services/analytics/analytics_manager.h"
#include "engine/core/log.h"
#include "game/core/ads/advertising_manager.h"
#include "services/custom_debug.h"
#include "services/service_registration.h"
#include "services/startup/initialization_queue.h"

using namespace Modules::General;

namespace {

void RegisterAnalyticsSettings() {
    using Modules::Analytics::AnalyticsManagerSettings;
    // Registered under the abstract interface, so users of the settings need not know the concrete
    // type.
    Services::CreateServiceSingleton<Abstraction::IAnalyticsManagerSettings, AnalyticsManagerSettings>(
        std::make_shared<AnalyticsManagerSettings>());
}

void RegisterAdvertisingSettings() {
    namespace Ads = Modules::Advertising;
    const auto settings = std::make_shared<Ads::AdvertisingManagerSettings>();
    // The list holds one ad service, the editor implementor, which is built from the editor
    // settings.
    settings->AdServices = {std::make_shared<Ads::EditorAdvertisingServiceImplementor>(
        Ads::AdvertisingEditorSettings::Instance())};
    settings->AdvertisingInfo = std::make_shared<AdvertisingNecessaryGameData>();
    settings->AbTestData = {std::make_shared<Ads::DefaultAdvertisingTestData>()};
    // Registered last, so that whoever fetches the settings finds them filled in.
    Services::CreateServiceSingleton<Abstraction::IAdvertisingManagerSettings,
                                     Ads::AdvertisingManagerSettings>(settings);
}

// Logs the status by its enum name and does nothing more: an error by itself does not raise
// OnServicesInitialized.
void LogQueueError(Base::Object&, InitializationStatus status) {
    CustomDebug::LogErrorFormat("Error has occured while initialization: {0}", Base::EnumName(status));
}

}  // namespace

void ServiceInitialization::Initialize() {
    using Configuration = InitializationQueue::InitializationQueueConfiguration;
    Engine::Log::Info(">>>>> VN ServiceInitialization.Initialize Start");
    // Both settings go in before the queue is applied, so that a service started by it can already
    // find them.
    RegisterAnalyticsSettings();
    RegisterAdvertisingSettings();
    if (Configuration::DoesInstanceExist()) {
        Engine::Log::Info(">>>>> VN ServiceInitialization.Initialize DoesInstanceExist");
        // Both callbacks are attached before Apply(), so even a queue that finishes within that
        // call is reported.
        InitializationQueue::InitializationQueue::Instance()
            .SetOnComplete({this, [this] { OnServicesInitialized.Raise(); }})
            .SetOnError(LogQueueError)
            .Apply(Configuration::Instance());
    } else {
        // Without the queue nothing ever reports the services ready, so the game would wait on its loader
        // for good: that must not pass without a word.
        Engine::Log::Error("assets/settings/" + Configuration::FileName() +
                           ".json is missing: no service starts, and the game stays on its loader.");
    }
    Engine::Log::Info(">>>>> VN ServiceInitialization.Initialize End");
}
