#pragma once

#include "base/serializer.h"
#include "services/custom_prefs.h"
#include "services/json/plain_json.h"

/// Described types in the stored preferences, as JSON text.
namespace CustomPrefs {

/// Reads a preference's JSON, which a later version may have written: a member of another kind or out of
/// range keeps its default, and one line that names the preferences' file, the key and the member says so.
Base::Serializer StoredObjectReader(std::string_view key);

/// A null pointer or an empty optional is stored as the empty text.
template <class T>
void SetObjectValue(std::string_view key, const T& value, bool saveImmediately = false) {
    const Base::Value document = Base::Serializer().ToValue(value);
    SetString(key, document.IsNull() ? std::string() : Base::ToJson(document), saveImmediately);
}

/// Text that the serializer refuses is given to the more lenient `PlainJson`, whose errors are thrown.
template <class T>
T GetObjectValue(std::string_view key, T defaultValue = {}) {
    const std::string text = GetString(key);
    if (text.empty()) {
        return defaultValue;
    }
    try {
        return StoredObjectReader(key).FromJson<T>(text);
    } catch (const std::exception&) {
        return PlainJson::JsonConvert::DeserializeObject<T>(text).value_or(T());
    }
}

}  // namespace CustomPrefs
