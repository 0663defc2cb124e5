/*
 * Simulates an ad network by giving each kind of ad the same cycle on top of its regular
 * implementor. Starting the service schedules a first load for each module, and its response marks
 * the ad as loaded. Showing goes to the shared overlay, whose report comes back through
 * `Invoke_OnAdShow` and uses the ad up. When the overlay announces that an ad was hidden, the
 * module of that kind passes this on and schedules the next load.
 */
#include "advertising/simulated/editor_service.h"

#include "advertising/simulated/editor_canvas.h"
#include "base/errors.h"
#include "base/text.h"
#include "services/scheduling/scheduler.h"

namespace Modules::Advertising {

namespace {

using Result = AdActionResultType;
using Settings = AdvertisingEditorSettings;

/// The round of every simulated kind of ad: loaded, shown, closed, and after a delay loaded again.
template <class Implementor, auto MODULE_SETTINGS>
class SimulatedModule : public Implementor, public IAdsInitializer {
public:
    SimulatedModule(IAdvertisingService& service, const Settings& settings)
        : Implementor(service), advertisingEditorSettings(settings) {
        AdvertisingEditorCanvas::OnEditorAdHide->Add(
            this, &SimulatedModule::AdvertisingEditorCanvas_OnEditorAdHide);
    }

    void Initialize() override { DelayedAdRespondCall(ModuleSettings().firstLoadDelay); }

    void Invoke_OnAdRespond(int delay, Result result, const AdError& error,
                            const std::string& adIdentifier) override {
        if (result == Result::Success) {
            // Set before the event is passed on, so that a listener asking at once whether an ad
            // is available gets yes.
            _isLoaded = true;
        }
        Implementor::Invoke_OnAdRespond(delay, result, error, adIdentifier);
    }

    // Takes the result before the delay, as `ShowCallback` does, while `Invoke_OnAdRespond` has
    // them the other way round. A show that fails leaves the ad loaded.
    void Invoke_OnAdShow(Result result, int delay, const AdError& error,
                         const std::string& adIdentifier) override {
        if (result == Result::Success) {
            _isLoaded = false;
        }
        Implementor::Invoke_OnAdShow(result, delay, error, adIdentifier);
    }

protected:
    static AdvertisingEditorCanvas& Overlay() { return *AdvertisingEditorCanvas::Template().Instance(); }

    bool IsLoaded() const { return _isLoaded; }
    // Returns a reference into the settings, so a changed delay counts from the next load.
    const auto& ModuleSettings() const { return advertisingEditorSettings.*MODULE_SETTINGS; }
    const VideoSettings& Video() const { return advertisingEditorSettings.videoSettings; }
    AdvertisingEditorCanvas::ShowCallback ShowReport() { return {this, &SimulatedModule::Invoke_OnAdShow}; }

private:
    // The delay is both the time waited, in seconds, and the value reported with the response.
    // Each load succeeds.
    void DelayedAdRespondCall(int delay) {
        const auto respond = [this, delay] { Invoke_OnAdRespond(delay, Result::Success, "", ""); };
        General::Scheduler::Instance().CallMethodWithDelay(this, respond, static_cast<float>(delay));
    }

    void AdvertisingEditorCanvas_OnEditorAdHide(Abstraction::AdModule module, Result result) {
        // The event is shared by all modules, so each picks out its own kind. `this->` is needed:
        // in a template with a dependent base, a bare `AdModule()` would name the enum and give
        // its zero value.
        if (module == this->AdModule()) {
            this->Invoke_OnAdHide(result, std::nullopt, AdvertisingEditorCanvas::AD_IDENTIFIER);
            DelayedAdRespondCall(ModuleSettings().reloadDelay);
        }
    }

    const Settings& advertisingEditorSettings;
    bool _isLoaded = false;
};

class AdvertisingEditorBannerModuleImplementor final
    : public SimulatedModule<BannerModuleImplementor, &Settings::customBannerSettings> {
public:
    using SimulatedModule::SimulatedModule;

    bool IsBannerAvailable() const override { return IsLoaded(); }

    void ShowBanner(const std::string& placementName) override {
        Overlay().ShowBanner(placementName, ModuleSettings(), ShowReport());
    }

    // Takes the same way as a close on the overlay, so the module hears of it through
    // `OnEditorAdHide` and then loads again.
    void HideBanner() override { Overlay().HideAdView(AdModule(), Result::Success); }
};

// Has no hiding of its own: the ad goes away through the overlay's close button or a hot key.
class AdvertisingEditorInterstitialModuleImplementor final
    : public SimulatedModule<InterstitialModuleImplementor, &Settings::interstitialModuleSettings> {
public:
    using SimulatedModule::SimulatedModule;

    bool IsInterstitialAvailable() const override { return IsLoaded(); }

    void ShowInterstitial(const std::string& placementName) override {
        Overlay().ShowInterstitial(placementName, Video(), ModuleSettings(), ShowReport());
    }
};

class AdvertisingEditorRewardedVideoModuleImplementor final
    : public SimulatedModule<RewardedVideoModuleImplementor, &Settings::rewardedVideoModuleSettings> {
public:
    using SimulatedModule::SimulatedModule;

    bool IsVideoAvailable() const override { return IsLoaded(); }

    // Does not check `IsLoaded`; callers ask `IsVideoAvailable` first if they care.
    void ShowVideo(const std::string& placementName) override {
        Overlay().ShowRewardedVideo(placementName, Video(), ModuleSettings(), ShowReport());
    }
};

std::shared_ptr<IEventAds> CreateModule(AdModule module, IAdvertisingService& service,
                                        const Settings& settings) {
    switch (module) {
        case AdModule::RewardedVideo:
            return std::make_shared<AdvertisingEditorRewardedVideoModuleImplementor>(service, settings);
        case AdModule::Banner:
            return std::make_shared<AdvertisingEditorBannerModuleImplementor>(service, settings);
        case AdModule::Interstitial:
            return std::make_shared<AdvertisingEditorInterstitialModuleImplementor>(service, settings);
        // Reached by `None` or a combination of kinds. The constructor passes neither, as
        // `SupportedModules` returns single kinds.
        default:
            throw Base::NotImplementedError(
                Base::Format("Module {0} not implemented in MoPub", ToString(module)));
    }
}

}  // namespace

EditorAdvertisingServiceImplementor::EditorAdvertisingServiceImplementor(const Settings& settings) {
    // `SupportedModules` is static and reads the singleton, so the kinds come from there, while
    // the modules take their delays and sizes from `settings`.
    for (const AdModule module : settings.SupportedModules()) {
        _modules.push_back(CreateModule(module, *this, settings));
    }
}

void EditorAdvertisingServiceImplementor::Initialize() {
    // Raised before any load is scheduled, so listeners can hook up to the modules before the
    // first response.
    OnServiceInitialized.Raise(*this, General::InitializationStatus::Success);
    for (const auto& module : _modules) {
        // The list holds plain objects, and the cast finds the second base of a simulated module.
        // Entries without it are skipped.
        if (auto* initializer = dynamic_cast<IAdsInitializer*>(module.get())) {
            initializer->Initialize();
        }
    }
}

}  // namespace Modules::Advertising
