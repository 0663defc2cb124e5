/*
 * Defines the named rules that decide whether an ad may be shown, and the placements that combine
 * them. Rules go into `availabilityParametersLib`, and placements refer to them by name, many also
 * naming a parent with more general rules. Rules hold callbacks rather than values, so each check
 * reads the current A/B data, player level, counters and times. Cross-promotions have a placement
 * of their own, which the interstitial placements consult through `hasAnyAd`.
 */
#include <limits>

#include "advertising/advertising_manager.h"
#include "engine/core/time.h"

namespace Modules::Advertising {

namespace {

namespace Placement = Abstraction::AdPlacementType;
namespace Rule = AdAvailabilityParameterType;
using enum AdModule;
using Data = IInGameAdvertisingAbTestData;

// Lower numbers are checked earlier; rules added without a priority have 0 and so come later.
constexpr int FIRST_PRIORITY = std::numeric_limits<int>::min();

/// An interstitial placement that a flag of the A/B data switches on.
struct SwitchedPlacement {
    const char* name;
    const char* rule;
    // A pointer to the member, not its value, so that the flag is read from the current data at
    // each check.
    bool Data::*isOn;
    const char* parent = Placement::DefaultPlacement;
    const char* secondRule = nullptr;
};

// Each row is used twice: to add the rule for its flag, and to add the placement that needs it.
// `NineChests` has a parent that lists no wait or level rule; `Inactivity` also needs the timer.
constexpr SwitchedPlacement SWITCHED_PLACEMENTS[] = {
    {Placement::NineChests, Rule::NineChestInterstitialAvailable, &Data::isNeedShow9ChestInterstitial,
     Placement::DefaultPlacementWithoutTimeAndMinLevelLimit},
    {Placement::GalleryOpen, Rule::GalleryOpenInterstitialAvailable,
     &Data::isNeedShowGalleryOpenInterstitials},
    {Placement::GalleryClose, Rule::GalleryCloseInterstitialAvailable,
     &Data::isNeedShowGalleryCloseInterstitials},
    {Placement::SettingsOpen, Rule::SettingsOpenInterstitialAvailable,
     &Data::isNeedShowSettingsOpenInterstitials},
    {Placement::SettingsClose, Rule::SettingsCloseInterstitialAvailable,
     &Data::isNeedShowSettingsCloseInterstitials},
    {Placement::Background, Rule::AfterBackgroundInterstitialAvailable,
     &Data::isNeedShowInterstitialAfterBackground},
    {Placement::Inactivity, Rule::InactivityInterstitialAvailable, &Data::isNeedShowInactivityInterstitial,
     Placement::DefaultPlacement, Rule::DelayBetweenInactivityInterstitials},
    {Placement::InGameRestart, Rule::InGameRestartInterstitialAvailable,
     &Data::isNeedShowInGameRestartInterstitial},
    {Placement::BeforeResult, Rule::BeforeResultInterstitialAvailable,
     &Data::isNeedShowInterstitialBeforeResult},
    {Placement::AfterResult, Rule::AfterResultInterstitialAvailable,
     &Data::isNeedShowInterstitialAfterResult},
    {Placement::NextLevelSegment, Rule::InterstitialBetweenLevelSegmentsAvailable,
     &Data::isNeedShowInterstitialAfterSegment},
};

AdPlacementModel ModelOf(const SwitchedPlacement& placement) {
    std::vector<std::string> rules{placement.rule};
    if (placement.secondRule) {
        rules.emplace_back(placement.secondRule);
    }
    return {Interstitial, placement.name, placement.parent, std::move(rules), {}};
}

}  // namespace

void AdvertisingManager::FillPreDefinedAvailabilityParameters() {
    BaseAdvertisingManager::FillPreDefinedAvailabilityParameters();
    AddPlayerRules();
    AddCrossPromoRules();
    AddTimeRules();
    for (const SwitchedPlacement& placement : SWITCHED_PLACEMENTS) {
        AddRule(Interstitial, placement.rule, [this, isOn = placement.isOn] { return InGameData().*isOn; });
    }
}

// The conditions here do not depend on the placement, so its name is dropped and a rule answers
// alike wherever it is used.
void AdvertisingManager::AddRule(AdModule module, const char* name, Base::Callback<bool()> passes,
                                 int priority) {
    availabilityParametersLib.Add(
        {module, name, [passes](const std::string&) { return passes(); }, priority});
}

void AdvertisingManager::AddPlayerRules() {
    // A rule is looked up by module and name together, so the same name is added for each kind of
    // ad.
    for (const AdModule module : {RewardedVideo, Banner, Interstitial}) {
        AddRule(module, Rule::PersonalDataNotDeleted,
                [this] { return !NecessaryInfo().IsPersonalDataDeleted(); });
    }
    // The comparison is strict: with a minimum of 0, level 1 passes, while the -1 of a missing
    // statistics service does not.
    AddRule(Banner, Rule::MinLevelForBannerShowing,
            [this] { return NecessaryInfo().CurrentPlayerLevel() > InGameData().minLevelForBannerShowing; });
    AddRule(Interstitial, Rule::MinLevelForIntestitialShowing, [this] {
        return NecessaryInfo().CurrentPlayerLevel() > InGameData().minLevelForInterstitialShowing;
    });
}

void AdvertisingManager::AddCrossPromoRules() {
    // Passes every time and is a rule for its effect alone: a lapsed daily count is renewed before
    // `CrossPromoDailyLimit` compares it.
    const auto updateCount = [this] {
        crossPromoController.UpdateInterstitialDailyData();
        return true;
    };
    const auto hasData = [this] { return crossPromoAdvertisingAbTestData != nullptr; };
    AddRule(Interstitial, Rule::UpdateCrossPromoDailyData, updateCount, FIRST_PRIORITY);
    // Ahead of the rules that read the data.
    AddRule(Interstitial, Rule::CrossPromoAbTestDataExist, hasData, FIRST_PRIORITY + 1);
    AddRule(Interstitial, Rule::CrossPromoPresentationOffset, {this, &AdvertisingManager::IsCrossPromoTurn});
    AddRule(Interstitial, Rule::CrossPromoDailyLimit, [this] {
        return crossPromoController.CountInterstitialShownPerDay() <
               CrossPromoData().xPromoInterstitialMaxPerDay;
    });
}

void AdvertisingManager::AddTimeRules() {
    AddRule(Interstitial, Rule::DelayBetweenInterstitials, [this] {
        const Base::TimeSpan sinceLast = Engine::Time::Now() - lastInterstitialShowDateTime;
        return sinceLast.TotalSeconds() >= InGameData().delayBetweenInterstitials;
    });
    AddRule(Interstitial, Rule::DelayBetweenInactivityInterstitials,
            [this] { return inactivityTimer >= InGameData().delayBetweenInactivityInterstitials; });
}

void AdvertisingManager::FillPreDefinedPlacements() {
    using namespace Placement;
    using namespace Rule;
    BaseAdvertisingManager::FillPreDefinedPlacements();

    // Copied into the lambda below, so the rules must be filled in before the placements.
    const AdAvailabilityParameter networkHasAd =
        availabilityParametersLib.GetAdAvailabilityParameter(Interstitial, DefaultParameter);
    const auto hasAnyAd = [this, networkHasAd](const std::string& placement) {
        return IsCrossPromoAvailable() || networkHasAd.IsAvailable(placement);
    };
    AddPlacement(
        {Banner, DefaultPlacement, {PersonalDataNotDeleted, MinLevelForBannerShowing, DefaultParameter}, {}});
    AddPlacement({RewardedVideo, DefaultPlacement, {PersonalDataNotDeleted, DefaultParameter}, {}});
    // Names no parent: the general interstitial placement itself asks `IsCrossPromoAvailable`, so
    // the check would run in a circle. Privacy, level and wait are left to the placement that was
    // requested.
    AddPlacement({Interstitial,
                  DefaultCrossPromoPlacement,
                  {CrossPromoAbTestDataExist, UpdateCrossPromoDailyData, CrossPromoPresentationOffset,
                   CrossPromoDailyLimit, DefaultCrossPromoAvailability},
                  {}});
    AddPlacement(
        {Interstitial, DefaultPlacementWithoutTimeAndMinLevelLimit, {PersonalDataNotDeleted}, hasAnyAd});
    AddPlacement({Interstitial,
                  DefaultPlacement,
                  DefaultPlacementWithoutTimeAndMinLevelLimit,
                  {DelayBetweenInterstitials, MinLevelForIntestitialShowing},
                  {}});
    for (const SwitchedPlacement& placement : SWITCHED_PLACEMENTS) {
        AddPlacement(ModelOf(placement));
    }
}

// Although const, this can change the stored daily count, because the check includes the updating
// rule. An unregistered placement counts as unavailable.
bool AdvertisingManager::IsCrossPromoAvailable() const {
    const AdPlacementSpec* placement =
        adPlacementsController.GetPlacement(Interstitial, Placement::DefaultCrossPromoPlacement);
    return placement && placement->IsAvailable();
}

// Looks at the number of the coming interstitial, which is those shown plus 1. With a first number
// of 3 and an offset of 4, the 3rd, 7th and 11th are turns: after 6 shown, 6 + 1 - 3 = 4 and 4 % 4
// = 0. An offset of 0 leaves just the 3rd. The difference must be tested for being positive: with
// a first number of 5, the very first ad gives -4, and -4 % 4 is 0 too.
bool AdvertisingManager::IsCrossPromoTurn() const {
    const int sinceFirst = interstitialTimesShown + 1 - CrossPromoData().xPromoFirstInterstitialShowNumber;
    const int period = CrossPromoData().xPromoIntersititalPresentationOffset;
    return sinceFirst == 0 || (sinceFirst > 0 && period != 0 && sinceFirst % period == 0);
}

}  // namespace Modules::Advertising
