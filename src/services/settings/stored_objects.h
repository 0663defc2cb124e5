#pragma once

#include "base/serializer.h"
#include "services/custom_prefs.h"
#include "services/json/plain_json.h"

/// Described types in the stored preferences, as JSON text.
namespace CustomPrefs {

/// Reads a preference's JSON, which a later version may have written: a member of another kind or out of
/// range keeps its default, and one line that names the preferences' file, the key and the member says so.
/// What the read does not take is added to `unread`.
Base::Serializer StoredObjectReader(std::string_view key, Base::UnreadValues* unread = nullptr);
/// Keeps what a read of the key did not take, with `written`, the object's document right after it, so that
/// the key's next write puts it back where the object still holds what the read left there.
void KeepUnread(std::string_view key, Base::UnreadValues unread, const Base::Value& written);
/// For a key whose text could not be read at all, with what the object held after that read.
void KeepUnreadWhole(std::string_view key, const Base::Value& written);
/// Forgets what the last read of the key did not take, for a key that is removed without `DeleteKey`.
void ForgetUnread(std::string_view key);
/// Puts what the last read of the key did not take back into the object's document, which is to be written
/// with `SetObjectText`; what the object has written over is forgotten. False when the key's text is to stay
/// as it is: it could not be read at all, and the object still holds what it held after that read.
bool RestoreUnread(std::string_view key, Base::Value& document);
/// Writes an object's document as the key's text. Unlike `SetString`, it keeps what the last read of the key
/// did not take for the next write.
void SetObjectText(std::string_view key, std::string_view text, bool isSaveImmediately = false);

/// A null pointer or an empty optional is stored as the empty text. What the last read of the key did not
/// take goes back in.
template <class T>
void SetObjectValue(std::string_view key, const T& value, bool saveImmediately = false) {
    Base::Value document = Base::Serializer().ToValue(value);
    if (RestoreUnread(key, document)) {
        SetObjectText(key, document.IsNull() ? std::string() : Base::ToJson(document), saveImmediately);
    }
}

/// Text that the serializer refuses is given to the more lenient `PlainJson`, whose errors are thrown.
template <class T>
T GetObjectValue(std::string_view key, T defaultValue = {}) {
    const std::string text = GetString(key);
    if (text.empty()) {
        return defaultValue;
    }
    try {
        Base::UnreadValues unread;
        T value = StoredObjectReader(key, &unread).FromJson<T>(text);
        KeepUnread(key, std::move(unread), Base::Serializer().ToValue(value));
        return value;
    } catch (const std::exception&) {
        return PlainJson::JsonConvert::DeserializeObject<T>(text).value_or(T());
    }
}

}  // namespace CustomPrefs
