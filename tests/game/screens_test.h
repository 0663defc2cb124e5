/*
 * Gives screen and dialog tests a launched game with a fake shell, a controllable ad manager and a
 * list of dialog answers. A test calls InstallAds first if it needs ads, then LaunchToGallery,
 * then opens its dialog with RecordResult and waits with WaitUntilClosed. What the game did is
 * read afterwards from `results`, `shell` and the returned Ads.
 */
#pragma once

#include <gmock/gmock.h>

#include <map>
#include <set>

#include "base/statics.h"
#include "engine/core/application.h"
#include "game/core/statistics_manager.h"
#include "game/screens/story/subscription_manager.h"
#include "game_support/game_test.h"
#include "presentation/scenes/dialog.h"
#include "presentation/text/text_label.h"
#include "services/contracts/advertising.h"
#include "services/service_registration.h"
#include "support/fake_shell.h"

namespace Testing {

namespace Ad = Modules::General::Abstraction;

/// The game of a player who is past the tutorial, for tests that open a screen or a dialog over the gallery.
class ScreensTest : public GameTest {
protected:
    /// Has an ad for every placement, and keeps each on screen until the test ends it.
    struct Ads : Ad::IAdvertisingManager {
        void TryShowAdByModule(Ad::AdModule, const std::string& placement,
                               Ad::AdResultCallback done) override {
            // The callback is kept and not called, so a screen waiting for its ad stays waiting
            // until the test calls it through `showing`. A repeated placement replaces the earlier
            // callback.
            showing[placement] = std::move(done);
        }
        bool IsAdModuleByPlacementAvailable(Ad::AdModule, const std::string&) override { return true; }
        // A set, so locking twice for one reason is undone by one unlock. The module is ignored.
        void LockAd(Ad::AdModule, const std::string& reason) override { locks.insert(reason); }
        void UnlockAd(Ad::AdModule, const std::string& reason) override { locks.erase(reason); }
        void UpdateInactivityTimer(float deltaTime) override { idleSeconds += deltaTime; }
        void ResetInactivityTimer() override { idleSeconds = 0; }
        bool IsFullScreenAdShowing() const override { return !showing.empty(); }

        void Initialize(const Ad::AdvertisingServices&, std::shared_ptr<Ad::IAdvertisingNecessaryInfo>,
                        const Ad::AdvertisingAbTests&, const std::vector<Ad::AdAvailabilityParameter>&,
                        const std::vector<Ad::AdPlacementModel>&) override {}
        void TryHideAdByModule(Ad::AdModule, Ad::AdResultCallback) override {}
        Ad::RewardedVideoPlacementSettings GetPlacementSettings(const std::string&) override { return {}; }
        std::shared_ptr<Ad::IAdvertisingService> FindService(std::type_index) override { return nullptr; }

        std::map<std::string, Ad::AdResultCallback> showing;
        std::set<std::string> locks;
        float idleSeconds = 0;
    };

    /// Before the launch. The screens keep the first manager that is found.
    static std::shared_ptr<Ads> InstallAds() {
        const auto ads = std::make_shared<Ads>();
        Modules::General::Services::CreateServiceSingleton<Ad::IAdvertisingManager, Ads>(ads);
        // Asking at once makes this manager the first one found.
        Modules::General::Services::AdvertisingManager();
        return ads;
    }

    // Language, preferences and shell are put in place before Launch, so the game starts with
    // them. The default of 3 artworks is what puts the player past the tutorial.
    void LaunchToGallery(int completeArtworks = 3) {
        ChooseLanguage("en");
        CustomPrefs::SetBool(SubscriptionManager::FIRST_LAUNCH_KEY, false);
        CustomPrefs::SetInt("artworks_conplete_count", completeArtworks);
        Base::Slot<Engine::IShell>::Install(shell);
        Launch();
        WaitForLoader();
        WaitForScene("Gallery");
    }

    void WaitUntilClosed(const std::string& scene) {
        // ASSERT leaves just this helper: after a timeout the test is marked as failed, but its
        // next lines still run.
        ASSERT_TRUE(StepUntil([&] { return !IsSceneOpen(scene); }, 5)) << scene << " stayed open.";
    }

    /// Adds to `results`.
    Quorin::DialogHandler RecordResult() {
        // Holds `this`, so the handler must not be called once the fixture is gone.
        return [this](const Engine::Ref<Quorin::Dialog>&, const Quorin::DialogResult& result) {
            results.push_back(result.value());
        };
    }

    static int CountLabelsSaying(const std::string& text) {
        const auto labels = Engine::FindComponents<TextLabel>();
        // Compares the whole text, so a label that merely contains the words is not counted.
        return static_cast<int>(
            std::ranges::count(labels, text, [](const auto& label) { return label->Text(); }));
    }

    std::shared_ptr<FakeShell> shell = std::make_shared<FakeShell>();
    std::vector<std::string> results;
};

}  // namespace Testing
