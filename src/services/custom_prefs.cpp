#include "services/custom_prefs.h"

#include "base/errors.h"
#include "base/text.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "services/settings/stored_objects.h"

namespace CustomPrefs {

namespace {

void SaveIf(bool isSaveImmediately) {
    if (isSaveImmediately) {
        Save();
    }
}

int Encode(bool value) {
    return value ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE;
}

}  // namespace

void SetBool(std::string_view key, bool value, bool isSaveImmediately) {
    SetInt(key, Encode(value), isSaveImmediately);
}

void SetInt(std::string_view key, int value, bool isSaveImmediately) {
    Engine::Prefs::SetInt(key, value);
    SaveIf(isSaveImmediately);
}

void SetFloat(std::string_view key, float value, bool isSaveImmediately) {
    Engine::Prefs::SetFloat(key, value);
    SaveIf(isSaveImmediately);
}

void SetDouble(std::string_view key, double value, bool isSaveImmediately) {
    SetString(key, Base::NumberText(value, DOUBLE_FORMAT_SPECIFIER), isSaveImmediately);
}

void SetDateTime(std::string_view key, const Base::DateTime& value, bool isSaveImmediately) {
    SetString(key, Base::NumberText(value.ToBinary()), isSaveImmediately);
}

void SetString(std::string_view key, std::string_view value, bool isSaveImmediately) {
    Engine::Prefs::SetString(key, value);
    SaveIf(isSaveImmediately);
}

bool GetBool(std::string_view key, bool defaultValue) {
    return GetInt(key, Encode(defaultValue)) == BOOL_TRUE_INT_VALUE;
}

int GetInt(std::string_view key, int defaultValue) {
    return Engine::Prefs::GetInt(key, defaultValue);
}

float GetFloat(std::string_view key, float defaultValue) {
    return Engine::Prefs::GetFloat(key, defaultValue);
}

double GetDouble(std::string_view key, double defaultValue) {
    return Base::TryParse<double>(GetString(key)).value_or(defaultValue);
}

Base::DateTime GetDateTime(std::string_view key, const Base::DateTime& defaultValue) {
    const std::string text = GetString(key);
    if (text.empty()) {
        return defaultValue;
    }
    const auto binary = Base::TryParse<std::int64_t>(text);
    if (!binary) {
        throw Base::FormatError(Base::Format("The preference \"{0}\" holds no date: \"{1}\".", key, text));
    }
    return Base::DateTime::FromBinary(*binary);
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
    return Engine::Prefs::GetString(key, defaultValue);
}

bool HasKey(std::string_view key) {
    return Engine::Prefs::HasKey(key);
}

void DeleteKey(std::string_view key) {
    Engine::Prefs::DeleteKey(key);
    Save();
}

void DeleteAll() {
    Engine::Prefs::DeleteAll();
    Save();
}

void Save() {
    Engine::Prefs::Save();
}

Base::Serializer StoredObjectReader(std::string_view key) {
    return Base::Serializer({.onSkipped = [key = std::string(key)](const Base::SerializationError& error) {
        Engine::Log::DefaultKept(Engine::Prefs::FilePath(), key + "." + error.Path(), error.Reason());
    }});
}

}  // namespace CustomPrefs
