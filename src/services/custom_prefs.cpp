/*
 * Stores typed values in the engine's preferences, which are used here for integers, floats and
 * strings: a bool travels as an integer, a double or a date as text. It also remembers in memory,
 * under a lock, what the last read of a stored object could not take. For objects the order is to
 * read with StoredObjectReader, hand the leftovers to KeepUnread or KeepUnreadWhole, and before a
 * write call RestoreUnread and then SetObjectText.
 */
#include "services/custom_prefs.h"

#include <map>
#include <mutex>

#include "base/errors.h"
#include "base/statics.h"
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

/// What the last read of each stored object did not take, under its key.
struct UnreadOfKeys {
    std::mutex lock;
    std::map<std::string, Base::UnreadValues, std::less<>> byKey;
    /// For a key whose text could not be read at all: what the object held after that read.
    std::map<std::string, Base::Value, std::less<>> wholeByKey;
};

Base::Static<UnreadOfKeys> unreadOfKeys;

// Finds first and erases by iterator, because the maps' transparent comparison lets find take a
// string_view without building a string, while erasing by such a key needs a newer standard
// library.
template <class Map>
void EraseKey(Map& map, std::string_view key) {
    if (const auto found = map.find(key); found != map.end()) {
        map.erase(found);
    }
}

}  // namespace

void ForgetUnread(std::string_view key) {
    // The mutex is not recursive, so ForgetUnread must never be called by code that already holds
    // this lock.
    const std::lock_guard guard(unreadOfKeys->lock);
    EraseKey(unreadOfKeys->byKey, key);
    EraseKey(unreadOfKeys->wholeByKey, key);
}

// A value that is not an object's document takes the key's text over, and nothing of the last read comes
// back into it.
void SetBool(std::string_view key, bool value, bool isSaveImmediately) {
    SetInt(key, Encode(value), isSaveImmediately);
}

void SetInt(std::string_view key, int value, bool isSaveImmediately) {
    ForgetUnread(key);
    Engine::Prefs::SetInt(key, value);
    SaveIf(isSaveImmediately);
}

void SetFloat(std::string_view key, float value, bool isSaveImmediately) {
    ForgetUnread(key);
    Engine::Prefs::SetFloat(key, value);
    SaveIf(isSaveImmediately);
}

void SetDouble(std::string_view key, double value, bool isSaveImmediately) {
    // Seventeen significant digits are enough to bring any double back exactly; fewer could change
    // the value on reading.
    SetString(key, Base::NumberText(value, DOUBLE_FORMAT_SPECIFIER), isSaveImmediately);
}

void SetDateTime(std::string_view key, const Base::DateTime& value, bool isSaveImmediately) {
    SetString(key, Base::NumberText(value.ToBinary()), isSaveImmediately);
}

void SetString(std::string_view key, std::string_view value, bool isSaveImmediately) {
    ForgetUnread(key);
    Engine::Prefs::SetString(key, value);
    SaveIf(isSaveImmediately);
}

bool GetBool(std::string_view key, bool defaultValue) {
    // The default goes through the same encoding, so a missing key yields it unchanged, while a
    // stored 2 reads as false.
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
    // Only empty text counts as no date. Other text must be a whole 64-bit number, or the call
    // throws instead of hiding damaged data behind the default.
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
    ForgetUnread(key);
    Engine::Prefs::DeleteKey(key);
    Save();
}

void DeleteAll() {
    {
        // The inner block releases the lock before the store is cleared and saved.
        const std::lock_guard guard(unreadOfKeys->lock);
        unreadOfKeys->byKey.clear();
        unreadOfKeys->wholeByKey.clear();
    }
    Engine::Prefs::DeleteAll();
    Save();
}

void Save() {
    Engine::Prefs::Save();
}

Base::Serializer StoredObjectReader(std::string_view key, Base::UnreadValues* unread) {
    Base::SerializerSettings settings{
        .onSkipped = [key = std::string(key)](const Base::SerializationError& error) {
            Engine::Log::DefaultKept(Engine::Prefs::FilePath(), key + "." + error.Path(), error.Reason());
        }};
    if (unread) {
        // Only the pointer is captured, so the collection must outlive the returned reader.
        settings.onUnread = [unread](const Base::UnreadValue& value) { unread->Add(value); };
    }
    return Base::Serializer(std::move(settings));
}

void KeepUnread(std::string_view key, Base::UnreadValues unread, const Base::Value& written) {
    // Runs before the lock is taken below, and also when nothing was left unread, so that
    // leftovers of an earlier read don't survive a newer one.
    ForgetUnread(key);
    if (!unread.IsEmpty()) {
        unread.Settle(written);
        const std::lock_guard guard(unreadOfKeys->lock);
        unreadOfKeys->byKey.insert_or_assign(std::string(key), std::move(unread));
    }
}

void KeepUnreadWhole(std::string_view key, const Base::Value& written) {
    ForgetUnread(key);
    const std::lock_guard guard(unreadOfKeys->lock);
    unreadOfKeys->wholeByKey.insert_or_assign(std::string(key), written);
}

// Puts the kept values back into a document about to be written. False means the document still
// equals what an unreadable text left behind, so writing it would only destroy that text.
bool RestoreUnread(std::string_view key, Base::Value& document) {
    const std::lock_guard guard(unreadOfKeys->lock);
    if (const auto whole = unreadOfKeys->wholeByKey.find(key); whole != unreadOfKeys->wholeByKey.end()) {
        if (whole->second == document) {
            return false;
        }
        // The text that could not be read is written over now, and a later write of what the read left is
        // a change like any other.
        unreadOfKeys->wholeByKey.erase(whole);
    }
    if (const auto found = unreadOfKeys->byKey.find(key); found != unreadOfKeys->byKey.end()) {
        found->second.Restore(document);
        // Entries that have nothing more to restore are dropped.
        if (found->second.IsEmpty()) {
            unreadOfKeys->byKey.erase(found);
        }
    }
    return true;
}

void SetObjectText(std::string_view key, std::string_view text, bool isSaveImmediately) {
    // Doesn't call ForgetUnread, unlike SetString: what is still kept for the key must last for
    // later writes of the object.
    Engine::Prefs::SetString(key, text);
    SaveIf(isSaveImmediately);
}

}  // namespace CustomPrefs
