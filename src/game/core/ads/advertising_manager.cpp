/*
 * Starts the ad networks and cross promotion, keeps the device's advertising identifier, and
 * answers whether a cross promotion may be shown right now. The networks start once, through
 * Initialize or the first IsCrossPromoAvailable call, and can start again only after
 * HandleDestroy. Between HandleEnable and HandleDisable the manager listens for focus changes and
 * writes the time of a focus loss to CustomPrefs. Muting saves the sound settings in two fields,
 * so MuteSounds and UnmuteSounds work as a pair.
 */
#include "game/core/ads/advertising_manager.h"

#include <utility>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "game/core/content/sound_manager.h"
#include "game/core/game.h"
#include "game/core/statistics_manager.h"
#include "presentation/scenes/scene_manager.h"
#include "services/custom_debug.h"
#include "services/custom_prefs.h"

namespace {

constexpr const char* CROSS_PROMO_DATE_KEY = "Advertising_LatestCrossPromoDate";

}

int AdvertisingNecessaryGameData::CurrentPlayerLevel() const {
    return StatisticsManager::Instance()->ArtworksCompleteCount();
}

bool AdvertisingManager::IsInternetAvailable() {
    return Engine::Application::Reachability() != Engine::NetworkReachability::NotReachable;
}

void AdvertisingManager::Initialize() {
    // The exchange raises the flag before the networks start, so a later or nested call skips this
    // block and goes straight to the identifier request.
    if (!std::exchange(isInitialized, true)) {
        CustomDebug::Log("isInitialized !!!!!! _______- AdvertisingManager");
        advertising.Initialize({AdType::MoPub}, {CrossPromoType::Tapdaq});
    }
    Engine::RequestAdvertisingIdentifier({this, &AdvertisingManager::OnIdentifierReceived});
}

void AdvertisingManager::OnIdentifierReceived(const std::string& identifier, bool isTrackingEnabled,
                                              const std::string& error) {
    // An empty identifier or refused tracking leaves the earlier value in place instead of
    // clearing it.
    if (!identifier.empty() && isTrackingEnabled) {
        advertisingId = identifier;
    }
    CustomDebug::LogFormat("advertisingId {0} enabled? {1} error {2}", identifier, isTrackingEnabled, error);
}

bool AdvertisingManager::IsCrossPromoAvailable() {
    if (!isInitialized) {
        Initialize();
    }
    // The start above does not affect the answer: with a dialog open, for example, the result is
    // false even right after a first initialization.
    return Game::IsCanShowCrosspromo() && !Quorin::SceneManager::Instance()->IsDialogOpened() &&
           StatisticsManager::Instance()->IsTutorialComplete();
}

Base::DateTime AdvertisingManager::LatestMaximizeCrossPromoDate() const {
    return CustomPrefs::GetDateTime(CROSS_PROMO_DATE_KEY);
}

void AdvertisingManager::SetLatestMaximizeCrossPromoDate(const Base::DateTime& date) {
    CustomPrefs::SetDateTime(CROSS_PROMO_DATE_KEY, date);
}

std::string AdvertisingManager::VideoPlacement() const {
    // Enum names and placements differ: Pack gives BundleOpen, so a placement cannot be derived
    // from the enumerator's name.
    switch (lastVideoType) {
        case VideoRewardType::Artwork:
            return CustomAdPlacementType::ArtworkOpen;
        case VideoRewardType::Help:
            return CustomAdPlacementType::HelpButton;
        case VideoRewardType::Skip:
            return CustomAdPlacementType::SkipButton;
        case VideoRewardType::Pack:
            return CustomAdPlacementType::BundleOpen;
        default:
            return {};
    }
}

void AdvertisingManager::MuteSounds() {
    const auto sound = SoundManager::Instance();
    // Both settings are read before they are overwritten. A second MuteSounds without UnmuteSounds
    // in between would save true twice, and UnmuteSounds would then leave everything silent.
    isSoundMuted = sound->MuteSfx();
    isMusicMuted = sound->MuteMusic();
    sound->SetMuteSfx(true);
    sound->SetMuteMusic(true);
}

void AdvertisingManager::UnmuteSounds() {
    SoundManager::Instance()->SetMuteSfx(isSoundMuted);
    SoundManager::Instance()->SetMuteMusic(isMusicMuted);
}

void AdvertisingManager::HandleEnable() {
    Game::ApplicationFocused->Add(this, &AdvertisingManager::OnApplicationFocused);
}

void AdvertisingManager::HandleDisable() {
    Game::ApplicationFocused->Remove(this, &AdvertisingManager::OnApplicationFocused);
}

void AdvertisingManager::HandleDestroy() {
    SingletonBehaviour::HandleDestroy();
    isInitialized = false;
    advertising.Shutdown();
}

void AdvertisingManager::OnApplicationFocused(bool isFocused) {
    // Regaining focus writes nothing, so the stored date stays that of the last loss.
    if (!isFocused && isInitialized) {
        SetLatestMaximizeCrossPromoDate(Engine::Time::Now());
    }
}
