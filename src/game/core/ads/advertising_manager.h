#pragma once

#include <any>
#include <map>
#include <optional>

#include "base/date_time.h"
#include "game/core/ads/legacy_advertising.h"
#include "services/contracts/advertising.h"
#include "services/singleton_behaviour.h"

/// What a rewarded video is watched for.
enum class VideoRewardType { None = 0, Artwork = 1, Help = 2, Skip = 3, Pack = 4 };

/// The game's placements for rewarded videos.
namespace CustomAdPlacementType {

constexpr const char* HelpButton = "HelpButton";
constexpr const char* SkipButton = "SkipButton";
constexpr const char* ArtworkOpen = "ArtworkOpen";
constexpr const char* BundleOpen = "BundleOpen";

}  // namespace CustomAdPlacementType

/// The player as the advertising rules see them: their level is the number of completed artworks.
class AdvertisingNecessaryGameData : public Modules::General::Abstraction::IAdvertisingNecessaryInfo {
public:
    bool IsPersonalDataDeleted() const override { return false; }
    int CurrentPlayerLevel() const override;
};

/// The game's side of advertising. Screens ask for ads through `Services::AdvertisingManager()`, not here.
class AdvertisingManager : public SingletonBehaviour<AdvertisingManager> {
public:
    static bool IsInternetAvailable();

    /// Every call asks for the device's advertising identifier anew.
    void Initialize();

    /// "None" unless the device gives one and allows tracking.
    const std::string& AdvertisingId() const { return advertisingId; }
    void SetAdvertisingId(const std::optional<std::string>& id) {
        advertisingId = id.value_or(advertisingId);
    }

    /// Initializes first if need be.
    bool IsCrossPromoAvailable();
    /// When the application last lost the focus.
    Base::DateTime LatestMaximizeCrossPromoDate() const;
    void SetLatestMaximizeCrossPromoDate(const Base::DateTime& date);

    /// The placement of `lastVideoType`; empty when it has none.
    std::string VideoPlacement() const;
    /// For a network's report of a video.
    std::map<std::string, std::any>& AdditionalInfoParameters() { return additionalInfoParameters; }

    /// `UnmuteSounds` brings back what the player had chosen.
    void MuteSounds();
    void UnmuteSounds();

    /// The order in which networks are asked for a video.
    std::vector<AdType> adPriorityList;
    VideoRewardType lastVideoType = VideoRewardType::None;

protected:
    void HandleEnable() override;
    void HandleDisable() override;
    void HandleDestroy() override;

private:
    void OnIdentifierReceived(const std::string& identifier, bool isTrackingEnabled,
                              const std::string& error);
    void OnApplicationFocused(bool isFocused);

    ::Advertising advertising;
    std::string advertisingId = "None";
    std::map<std::string, std::any> additionalInfoParameters;
    bool isInitialized = false;
    bool isSoundMuted = false;
    bool isMusicMuted = false;
};
