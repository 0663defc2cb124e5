#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "services/scriptable_singleton.h"

enum class VibrationType {
    None = 0,
    Standard = 1,
    Alert = 2,
    Peek = 10,
    Pop = 11,
    Cancel = 12,
    TryAgain = 13,
    Failed = 14,
    NotificationSuccess = 100,
    NotificationWarning = 101,
    NotificationError = 102,
    ImpactLight = 103,
    ImpactMedium = 104,
    ImpactHeavy = 105,
    Selection = 106,
};

struct AndroidVibrationPreset {
    static void Describe(Base::TypeBuilder<AndroidVibrationPreset>& type);

    VibrationType type = VibrationType::None;
    std::int64_t milliseconds = 0;
    int amplitude = 0;
    bool lowAmplitude = false;
    bool disabled = false;
};

class ZmVibrationSettings : public ScriptableSingleton<ZmVibrationSettings> {
public:
    static void Describe(Base::TypeBuilder<ZmVibrationSettings>& type);

    ZmVibrationSettings();

    /// Made from the list when first asked for.
    const std::map<VibrationType, AndroidVibrationPreset>& Presets();

    bool isVibrationOn = false;
    std::vector<AndroidVibrationPreset> vibrationSettingsList;

private:
    std::map<VibrationType, AndroidVibrationPreset> _presets;
};

/// Keeps the player's vibration switch. There is no native library behind it, so nothing ever shakes.
namespace ZmVibrationManager {

constexpr const char* VIBRATION_KEY = "Vibration";

/// True until it is first set.
bool IsVibrationEnabled();
void SetVibrationEnabled(bool isEnabled);

/// True, so the settings offer the switch, although no single type is available.
inline bool IsAnyVibrationAvailable() {
    return true;
}
inline bool IsVibrationAvailable(VibrationType) {
    return false;
}
inline void Initialize() {}
inline void PlayVibration(VibrationType) {}

}  // namespace ZmVibrationManager
