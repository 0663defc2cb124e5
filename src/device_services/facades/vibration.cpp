#include "device_services/facades/vibration.h"

#include "base/type_builder.h"
#include "services/custom_prefs.h"

void AndroidVibrationPreset::Describe(Base::TypeBuilder<AndroidVibrationPreset>& type) {
    type.Field("type", &AndroidVibrationPreset::type)
        .Field("milliseconds", &AndroidVibrationPreset::milliseconds)
        .Field("amplitude", &AndroidVibrationPreset::amplitude)
        .Field("lowAmplitude", &AndroidVibrationPreset::lowAmplitude)
        .Field("disabled", &AndroidVibrationPreset::disabled);
}

void ZmVibrationSettings::Describe(Base::TypeBuilder<ZmVibrationSettings>& type) {
    type.Field("isVibrationOn", &ZmVibrationSettings::isVibrationOn)
        .Field("vibrationSettingsList", &ZmVibrationSettings::vibrationSettingsList);
}

ZmVibrationSettings::ZmVibrationSettings()
    : vibrationSettingsList{
          {VibrationType::Pop, 15, 10, true},
          {VibrationType::Peek, 15, 10, true},
          {VibrationType::NotificationError, 15, 20, true},
          {VibrationType::NotificationSuccess, 15, 20, true},
          {VibrationType::NotificationWarning, 15, 20, true},
          {VibrationType::ImpactLight, 10, 25, true},
          {VibrationType::ImpactMedium, 15, 100, false},
          {VibrationType::ImpactHeavy, 35, 200, false},
          {VibrationType::Selection, 15, 15, true},
          {VibrationType::Failed, 150, 70, false},
          {VibrationType::Cancel, 50, 70, false},
          {VibrationType::TryAgain, 150, 50, false},
          {VibrationType::Standard, 150, 50, false},
          {VibrationType::Alert, 150, 50, false},
      } {}

const std::map<VibrationType, AndroidVibrationPreset>& ZmVibrationSettings::Presets() {
    if (_presets.empty()) {
        for (const AndroidVibrationPreset& preset : vibrationSettingsList) {
            _presets[preset.type] = preset;
        }
    }
    return _presets;
}

bool ZmVibrationManager::IsVibrationEnabled() {
    return CustomPrefs::GetBool(VIBRATION_KEY, true);
}

void ZmVibrationManager::SetVibrationEnabled(bool isEnabled) {
    CustomPrefs::SetBool(VIBRATION_KEY, isEnabled);
}
