#pragma once

#include <string>
#include <string_view>

#include "base/date_time.h"

/// Typed access to the stored preferences. The encodings are those of players' saved data: never change
/// them. A write waits for the store's next save unless `isSaveImmediately` is set. Objects are stored
/// through services/settings/stored_objects.h.
namespace CustomPrefs {

constexpr std::string_view DOUBLE_FORMAT_SPECIFIER = "G17";
constexpr int DEFAULT_INT_VALUE = 0;
constexpr int BOOL_TRUE_INT_VALUE = 1;
constexpr int BOOL_FALSE_INT_VALUE = 0;
constexpr float DEFAULT_FLOAT_VALUE = 0;
constexpr double DEFAULT_DOUBLE_VALUE = 0;
constexpr std::string_view DEFAULT_STRING = "";
constexpr Base::DateTime DEFAULT_DATE_TIME;

/// As the integer 1 or 0.
void SetBool(std::string_view key, bool value, bool isSaveImmediately = false);
void SetInt(std::string_view key, int value, bool isSaveImmediately = false);
void SetFloat(std::string_view key, float value, bool isSaveImmediately = false);
/// As text with 17 significant digits.
void SetDouble(std::string_view key, double value, bool isSaveImmediately = false);
/// As the decimal text of its binary form.
void SetDateTime(std::string_view key, const Base::DateTime& value, bool isSaveImmediately = false);
void SetString(std::string_view key, std::string_view value, bool isSaveImmediately = false);

/// Only a stored 1 is true.
bool GetBool(std::string_view key, bool defaultValue = false);
int GetInt(std::string_view key, int defaultValue = DEFAULT_INT_VALUE);
float GetFloat(std::string_view key, float defaultValue = DEFAULT_FLOAT_VALUE);
/// Text that is no number gives the default.
double GetDouble(std::string_view key, double defaultValue = DEFAULT_DOUBLE_VALUE);
/// Text that is no date throws.
Base::DateTime GetDateTime(std::string_view key, const Base::DateTime& defaultValue = DEFAULT_DATE_TIME);
std::string GetString(std::string_view key, std::string_view defaultValue = DEFAULT_STRING);

/// As its number.
template <class Enum>
void SetEnumValue(std::string_view key, Enum value, bool isSaveImmediately = false) {
    SetInt(key, static_cast<int>(value), isSaveImmediately);
}

template <class Enum>
Enum GetEnumValue(std::string_view key, Enum defaultValue = {}) {
    return static_cast<Enum>(GetInt(key, static_cast<int>(defaultValue)));
}

bool HasKey(std::string_view key);
/// Both save at once.
void DeleteKey(std::string_view key);
void DeleteAll();
void Save();

}  // namespace CustomPrefs
