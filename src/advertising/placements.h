#pragma once

#include <map>
#include <string>
#include <vector>

#include "advertising/ad_service.h"

/// Whether an ad may be shown is decided by placements: named spots in the game, each a list of named rules.
namespace Modules::Advertising {

using Abstraction::AdAvailabilityParameter;
using Abstraction::AdPlacementCheck;
using Abstraction::AdPlacementModel;

/// The names of the predefined rules.
namespace AdAvailabilityParameterType {

constexpr const char* DefaultParameter = "Default";
constexpr const char* PersonalDataNotDeleted = "PersonalDataNotDeleted";
constexpr const char* DelayBetweenInterstitials = "DelayBetweenInterstitials";
constexpr const char* MinLevelForIntestitialShowing = "MinLevelForIntestitialShowing";
constexpr const char* GalleryOpenInterstitialAvailable = "GalleryOpenInterstitialAvailable";
constexpr const char* GalleryCloseInterstitialAvailable = "GalleryCloseInterstitialAvailable";
constexpr const char* SettingsOpenInterstitialAvailable = "SettingsOpenInterstitialAvailable";
constexpr const char* SettingsCloseInterstitialAvailable = "SettingsCloseInterstitialAvailable";
constexpr const char* AfterBackgroundInterstitialAvailable = "AfterBackgroundInterstitialAvailable";
constexpr const char* BeforeResultInterstitialAvailable = "BeforeResultInterstitialAvailable";
constexpr const char* AfterResultInterstitialAvailable = "AfterResultInterstitialAvailable";
constexpr const char* InGameRestartInterstitialAvailable = "InGameRestartInterstitialAvailable";
constexpr const char* NineChestInterstitialAvailable = "NineChestInterstitialAvailable";
constexpr const char* InactivityInterstitialAvailable = "InactivityInterstitialAvailable";
constexpr const char* InterstitialBetweenLevelSegmentsAvailable = "InterstitialBetweenLevelSegmentsAvailable";
constexpr const char* DelayBetweenInactivityInterstitials = "DelayBetweenInactivityInterstitials";
constexpr const char* CrossPromoAbTestDataExist = "CrossPromoAbTestDataExist";
constexpr const char* UpdateCrossPromoDailyData = "UpdateCrossPromoDailyData";
constexpr const char* CrossPromoPresentationOffset = "CrossPromoPresentationOffset";
constexpr const char* CrossPromoDailyLimit = "CrossPromoDailyLimit";
constexpr const char* DefaultCrossPromoAvailability = "DefaultCrossPromoAvailability";
constexpr const char* MinLevelForBannerShowing = "MinLevelForBannerShowing";

}  // namespace AdAvailabilityParameterType

using AdRules = std::vector<AdAvailabilityParameter>;

/// The rules, by kind of ad and name.
class AdAvailabilityParametersLib {
public:
    /// Replaces a rule of the same name, with a warning. Placements that are built already keep the old one.
    void Add(const AdAvailabilityParameter& rule);
    void Add(const AdRules& rules);
    /// Throws `KeyNotFoundError`.
    const AdAvailabilityParameter& GetAdAvailabilityParameter(AdModule module, const std::string& name) const;

private:
    std::map<AdModule, std::map<std::string, AdAvailabilityParameter>> _rules;
};

/// One placement: its rules by ascending priority, and perhaps a last check.
class AdPlacementSpec {
public:
    AdPlacementSpec(AdModule module, std::string name, AdRules rules, AdPlacementCheck checker);
    /// Also takes on the rules and the check that the parent has now.
    AdPlacementSpec(std::string name, const AdPlacementSpec& parent, AdRules rules, AdPlacementCheck checker);

    AdModule PlacementModule() const { return _module; }
    const std::string& PlacementName() const { return _name; }
    const AdRules& AdAvailabilityParameters() const { return _rules; }
    const AdPlacementCheck& PlacementAvailabilityChecker() const { return _checker; }

    /// Asks nothing after the first rule that fails.
    bool IsAvailable() const;

private:
    AdModule _module;
    std::string _name;
    AdRules _rules;
    AdPlacementCheck _checker;
};

/// The placements, by kind of ad and name.
class AdPlacementsController {
public:
    /// Replaces one of the same name.
    void AddPlacement(const AdPlacementSpec& spec);
    /// Null when unknown.
    const AdPlacementSpec* GetPlacement(AdModule module, const std::string& name) const;
    /// An unknown placement becomes a child of its kind's default one.
    bool IsAdModuleByPlacementAvailable(AdModule module, const std::string& name);

private:
    std::map<AdModule, std::map<std::string, AdPlacementSpec>> _placements;
};

/// Turns the names in a placement's description into its rules and its parent.
class AdPlacementBuilder {
public:
    AdPlacementBuilder(const AdAvailabilityParametersLib& rules, const AdPlacementsController& placements)
        : _rules(rules), _placements(placements) {}

    /// Throws when a name is unknown.
    AdPlacementSpec CreatePlacementSpec(const AdPlacementModel& model) const;

private:
    const AdAvailabilityParametersLib& _rules;
    const AdPlacementsController& _placements;
};

}  // namespace Modules::Advertising
