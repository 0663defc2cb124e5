#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "services/contracts/ab_test_data.h"
#include "services/contracts/initialization.h"

namespace Modules::General::Abstraction {

/// A kind of ad, or as bits a set of kinds.
enum class AdModule { None = 0, RewardedVideo = 1, Interstitial = 2, Banner = 4 };

constexpr AdModule operator|(AdModule first, AdModule second) {
    return static_cast<AdModule>(static_cast<int>(first) | static_cast<int>(second));
}

constexpr AdModule operator&(AdModule first, AdModule second) {
    return static_cast<AdModule>(static_cast<int>(first) & static_cast<int>(second));
}

enum class AdActionResultType { Error = 0, Success = 1, Skip = 2, NoInternet = 3, NotAvailable = 4 };

enum class RewardedVideoShowingAdsState { None = 0, Rewarded = 1, FreeReward = 2 };

/// The member's name; the number for a value without one.
std::string ToString(AdModule module);
std::string ToString(AdActionResultType result);

using AdResultCallback = Base::Callback<void(AdActionResultType)>;
/// Answers for the name of a placement.
using AdPlacementCheck = Base::Callback<bool(const std::string&)>;

namespace AdPlacementType {

constexpr const char* GalleryOpen = "GalleryOpen";
constexpr const char* GalleryClose = "GalleryClose";
constexpr const char* SettingsOpen = "SettingsOpen";
constexpr const char* SettingsClose = "SettingsClose";
constexpr const char* Background = "Background";
constexpr const char* Inactivity = "Inactivity";
constexpr const char* BeforeResult = "BeforeResult";
constexpr const char* AfterResult = "AfterResult";
constexpr const char* InGameRestart = "InGameRestart";
constexpr const char* NineChests = "9ChestInterstitial";
constexpr const char* NextLevelSegment = "NextLevelSegment";
constexpr const char* DefaultPlacement = "Default";
constexpr const char* DefaultPlacementWithoutTimeAndMinLevelLimit = "Default_WithoutTimeAndMinLevelLimit";
constexpr const char* DefaultCrossPromoPlacement = "DefaultCrossPromo";

}  // namespace AdPlacementType

/// A named condition that can block one kind of ad.
class AdAvailabilityParameter {
public:
    AdAvailabilityParameter(AdModule module, std::string name, AdPlacementCheck check, int priority = 0);

    AdModule ParameterModule() const { return _module; }
    const std::string& ParameterName() const { return _name; }
    int Priority() const { return _priority; }
    bool IsAvailable(const std::string& placement) const { return _check(placement); }

private:
    AdModule _module;
    std::string _name;
    AdPlacementCheck _check;
    int _priority;
};

/// Describes a place in the game where one kind of ad may be shown.
class AdPlacementModel {
public:
    AdPlacementModel(AdModule module, std::string name, std::vector<std::string> keys,
                     AdPlacementCheck checker);
    AdPlacementModel(AdModule module, std::string name, std::string existedName,
                     std::vector<std::string> keys, AdPlacementCheck checker);

    AdModule PlacementModule() const { return _module; }
    const std::string& PlacementName() const { return _name; }
    /// The placement whose rules this one reuses, or empty.
    const std::string& ExistedPlacementName() const { return _existedName; }
    /// Names of `AdAvailabilityParameter`s.
    const std::vector<std::string>& AvailabilityParametersKeys() const { return _keys; }
    const AdPlacementCheck& PlacementAvailabilityChecker() const { return _checker; }

private:
    AdModule _module;
    std::string _name;
    std::string _existedName;
    std::vector<std::string> _keys;
    AdPlacementCheck _checker;
};

struct RewardedVideoPlacementSettings {
    RewardedVideoShowingAdsState showAdsState = RewardedVideoShowingAdsState::Rewarded;
    float reward = 0;
};

/// What a placement offers level by level: the main sequence once, then the loop.
struct AbTestRvSettings {
    using State = RewardedVideoShowingAdsState;

    std::vector<State> RewardedMain{State::None, State::FreeReward, State::None, State::Rewarded};
    std::vector<State> RewardedLoop{State::Rewarded, State::None};
    float RewardValue = 50;
};

struct RvPlacementAbTestData {
    std::string PlacementName;
    AbTestRvSettings RvSettings;
};

/// Marks the experiment data that the advertising manager is given.
class IAdvertisingAbTestData : public IAbTestData {};

class ICrossPromoAdvertisingAbTestData : public virtual IAdvertisingAbTestData {
public:
    int xPromoIntersititalPresentationOffset = 0;
    int xPromoInterstitialMaxPerDay = 0;
    int xPromoFirstInterstitialShowNumber = 0;
};

class IAbTestRewardSettingsData : public virtual IAdvertisingAbTestData {
public:
    virtual std::vector<RvPlacementAbTestData> GetRewardsSettings() const = 0;
};

/// The facts about the player that the advertising rules need.
class IAdvertisingNecessaryInfo : public virtual Base::Object {
public:
    Base::Event<> OnPersonalDataDeletingDetect;
    Base::Event<int> OnPlayerLevelUpdate;

    virtual bool IsPersonalDataDeleted() const = 0;
    virtual int CurrentPlayerLevel() const = 0;
};

/// One ad network.
class IAdvertisingService : public ServicesInitialization::IInitializable {
public:
    virtual bool IsSupportedByCurrentPlatform() const = 0;
    virtual std::string ServiceName() const = 0;
    /// One object for each kind of ad on offer; the advertising module knows their types.
    virtual std::vector<std::shared_ptr<Base::Object>> SupportedAdsModules() const = 0;
};

using AdvertisingServices = std::vector<std::shared_ptr<IAdvertisingService>>;
using AdvertisingAbTests = std::vector<std::shared_ptr<IAdvertisingAbTestData>>;

/// What the advertising manager starts with. Register one before the queue runs.
class IAdvertisingManagerSettings : public virtual Base::Object {
public:
    AdvertisingServices AdServices;
    std::shared_ptr<IAdvertisingNecessaryInfo> AdvertisingInfo;
    AdvertisingAbTests AbTestData;
    std::vector<AdAvailabilityParameter> AdAvailabilityParameters;
    std::vector<AdPlacementModel> AdvertisingPlacements;
};

/// Showing, hiding and locking ads. Every callback may be empty.
class IAdPresenter : public virtual Base::Object {
public:
    /// A network answered a request to load.
    Base::Event<AdModule, AdActionResultType> OnAdRespond;
    /// An ad began to show, or failed to.
    Base::Event<AdModule, AdActionResultType> OnAdShow;
    Base::Event<AdModule, AdActionResultType> OnAdHide;
    Base::Event<AdModule> OnAdClick;

    /// Answers a full-screen request exactly once, inside the call when there is no ad; a banner may answer
    /// twice.
    virtual void TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                   AdResultCallback callback = {}) = 0;
    /// For banners. A full-screen ad cannot be hidden: that answers `Error`, and throws.
    virtual void TryHideAdByModule(AdModule module, AdResultCallback callback = {}) = 0;
    virtual bool IsAdModuleByPlacementAvailable(AdModule module, const std::string& placementName) = 0;

    /// Locks count: each needs an unlock with its reason.
    virtual void LockAd(AdModule adModule, const std::string& reason) = 0;
    virtual void UnlockAd(AdModule adModule, const std::string& reason) = 0;

    /// The available network of exactly this class, or null.
    template <class T>
    std::shared_ptr<T> GetService() {
        return std::dynamic_pointer_cast<T>(FindService(typeid(T)));
    }

    virtual bool IsFullScreenAdShowing() const = 0;

protected:
    virtual std::shared_ptr<IAdvertisingService> FindService(std::type_index type) = 0;
};

/// All that the game sees of advertising.
class IAdvertisingManager : public virtual IAdPresenter, public virtual IInitializationResultNotifier {
public:
    virtual void Initialize(const AdvertisingServices& adServices,
                            std::shared_ptr<IAdvertisingNecessaryInfo> advertisingInfo,
                            const AdvertisingAbTests& abTestData,
                            const std::vector<AdAvailabilityParameter>& adAvailabilityParameters,
                            const std::vector<AdPlacementModel>& advertisingPlacements) = 0;

    virtual RewardedVideoPlacementSettings GetPlacementSettings(const std::string& placement) = 0;

    virtual void UpdateInactivityTimer(float deltaTime) = 0;
    virtual void ResetInactivityTimer() = 0;
};

}  // namespace Modules::General::Abstraction
