/*
 * Names the preference keys of the shared statistics and the values that hold until something is
 * stored under them, and declares the accessors that join the two. Each getter asks the
 * preferences anew, so a change that another writer makes to the same key shows at the next call.
 * The class has no data fields of its own, so separate instances read the same values.
 */
#pragma once

#include <string_view>

#include "services/contracts/statistics.h"

namespace Modules::General {

/// Keeps the modules' shared statistics in the stored preferences, caching nothing and never forcing a save.
/// The game's own progress is in another class of this name.
class StatisticsManager : public IStatisticsManager {
public:
    // These strings are what the values are saved under: if one is changed, a value stored under
    // the old string is no longer found and the default applies again.
    static constexpr std::string_view SettingsVibrationState = "settings_vibration_state";
    static constexpr std::string_view SettingsMusicState = "settings_music_state";
    static constexpr std::string_view SettingsSoundState = "settings_sound_state";
    static constexpr std::string_view CurrentLevelNumberKey = "current_level_number";
    static constexpr std::string_view CurrentKeysCountKey = "current_keys_count";
    static constexpr std::string_view CurrentStarsCountKey = "current_stars_count";
    static constexpr std::string_view SoftCurrencyKey = "soft_currency";
    static constexpr std::string_view CountryCodeKey = "country_code";
    static constexpr std::string_view ChinaCountryCode = "ch";

    // The defaults count only while a key is missing, so changing one affects players who have
    // stored nothing under it and leaves the others as they are.
    static constexpr bool IsVibrationEnabledByDefault = true;
    static constexpr bool IsMusicEnabledByDefault = true;
    static constexpr bool IsSoundEnabledByDefault = true;
    static constexpr int CurrentLevelNumberByDefault = 1;
    static constexpr int CurrentKeysCountByDefault = 0;
    static constexpr int CurrentStarsCountByDefault = 0;
    static constexpr int SoftCurrencyDefault = 0;

    bool IsVibrationEnabled() const override;
    void SetVibrationEnabled(bool isEnabled) override;
    bool IsMusicEnabled() const override;
    void SetMusicEnabled(bool isEnabled) override;
    bool IsSoundEnabled() const override;
    void SetSoundEnabled(bool isEnabled) override;
    int CurrentLevelNumber() const override;
    void SetCurrentLevelNumber(int number) override;
    int CurrentKeysCount() const override;
    void SetCurrentKeysCount(int count) override;
    int CurrentStarsCount() const override;
    void SetCurrentStarsCount(int count) override;
    int SoftCurrency() const override;
    void SetSoftCurrency(int amount) override;
    std::string CountryCode() const override;
    void SetCountryCode(const std::string& code) override;
    bool IsLocatedInChina() const override { return CountryCode() == ChinaCountryCode; }
};

}  // namespace Modules::General
