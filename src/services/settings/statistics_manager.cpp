/*
 * Reads and writes the statistics straight through `CustomPrefs`, with the keys and defaults of
 * the class. The numbers are written through `StoreIfChanged`, which compares them with what their
 * getter reads at that moment; the switches and the country code are written at each set. Only a
 * change of the level number raises an event.
 */
#include "services/settings/statistics_manager.h"

#include "services/custom_prefs.h"

namespace Modules::General {

namespace {

// Tells whether it wrote. A missing key counts as its default: setting level 1 when none is stored
// compares 1 with 1, writes nothing and returns false.
bool StoreIfChanged(std::string_view key, int current, int value) {
    if (value != current) {
        CustomPrefs::SetInt(key, value);
    }
    return value != current;
}

}  // namespace

bool StatisticsManager::IsVibrationEnabled() const {
    return CustomPrefs::GetBool(SettingsVibrationState, IsVibrationEnabledByDefault);
}

void StatisticsManager::SetVibrationEnabled(bool isEnabled) {
    CustomPrefs::SetBool(SettingsVibrationState, isEnabled);
}

bool StatisticsManager::IsMusicEnabled() const {
    return CustomPrefs::GetBool(SettingsMusicState, IsMusicEnabledByDefault);
}

void StatisticsManager::SetMusicEnabled(bool isEnabled) {
    CustomPrefs::SetBool(SettingsMusicState, isEnabled);
}

bool StatisticsManager::IsSoundEnabled() const {
    return CustomPrefs::GetBool(SettingsSoundState, IsSoundEnabledByDefault);
}

void StatisticsManager::SetSoundEnabled(bool isEnabled) {
    CustomPrefs::SetBool(SettingsSoundState, isEnabled);
}

int StatisticsManager::CurrentLevelNumber() const {
    return CustomPrefs::GetInt(CurrentLevelNumberKey, CurrentLevelNumberByDefault);
}

void StatisticsManager::SetCurrentLevelNumber(int number) {
    if (StoreIfChanged(CurrentLevelNumberKey, CurrentLevelNumber(), number)) {
        // Raised after the store, so a handler that reads `CurrentLevelNumber` gets the new
        // number. Going from 3 to 4 raises 4; setting 4 again raises nothing.
        OnCurrentLevelChanged.Raise(number);
    }
}

int StatisticsManager::CurrentKeysCount() const {
    return CustomPrefs::GetInt(CurrentKeysCountKey, CurrentKeysCountByDefault);
}

void StatisticsManager::SetCurrentKeysCount(int count) {
    StoreIfChanged(CurrentKeysCountKey, CurrentKeysCount(), count);
}

int StatisticsManager::CurrentStarsCount() const {
    return CustomPrefs::GetInt(CurrentStarsCountKey, CurrentStarsCountByDefault);
}

void StatisticsManager::SetCurrentStarsCount(int count) {
    StoreIfChanged(CurrentStarsCountKey, CurrentStarsCount(), count);
}

int StatisticsManager::SoftCurrency() const {
    return CustomPrefs::GetInt(SoftCurrencyKey, SoftCurrencyDefault);
}

// `amount` is the new total, not a difference.
void StatisticsManager::SetSoftCurrency(int amount) {
    StoreIfChanged(SoftCurrencyKey, SoftCurrency(), amount);
}

std::string StatisticsManager::CountryCode() const {
    return CustomPrefs::GetString(CountryCodeKey);
}

void StatisticsManager::SetCountryCode(const std::string& code) {
    CustomPrefs::SetString(CountryCodeKey, code);
}

}  // namespace Modules::General
