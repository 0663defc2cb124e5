/*
 * Keeps one JSON document in memory between loads and saves, with typed values read from it by
 * path and then cached. A changed value goes to the document and the cache at once and marks the
 * document dirty; the file gets it at the next Save. Save returns without writing until a Load has
 * succeeded.
 */
#include "game/core/content/user_data.h"

#include "engine/core/kept_file.h"
#include "game/core/content/sound_manager.h"
#include "game/core/content/storage.h"

using Base::DateTime;
using Base::DateTimeKind;
using Quorin::Json::JsonObject;
using Quorin::Json::JsonString;

template <class T>
T UserData::CachedProperty<T>::GetValue(UserData& owner) {
    if (_value) {
        return *_value;
    }
    // A missing path yields the default, which is not written into the document.
    T value = owner.Data().OptFromPath(_path, _defaultValue);
    if constexpr (std::is_same_v<T, JsonString>) {
        // A text that is not there yet is looked for again.
        if (!value) {
            return value;
        }
    }
    return _value.emplace(std::move(value));
}

template <class T>
bool UserData::CachedProperty<T>::SetValue(UserData& owner, const T& value) {
    // With nothing stored this compares with the default: setting true where the default is true
    // writes nothing and does not mark the document dirty.
    if (value == GetValue(owner)) {
        return false;
    }
    owner.Data().SetToPath(_path, value);
    owner.SetDirty();
    _value.emplace(value);
    return true;
}

template class UserData::CachedProperty<bool>;
template class UserData::CachedProperty<double>;
template class UserData::CachedProperty<std::int32_t>;
template class UserData::CachedProperty<std::int64_t>;
template class UserData::CachedProperty<float>;
template class UserData::CachedProperty<JsonString>;
template class UserData::CachedProperty<std::uint32_t>;
template class UserData::CachedProperty<std::uint64_t>;

UserData::CachedDateTimeProperty::CachedDateTimeProperty(std::string path, DateTime defaultValue)
    : _ticks(std::move(path), defaultValue.ToUniversalTime().Ticks()) {}

DateTime UserData::CachedDateTimeProperty::GetValue(UserData& owner, DateTimeKind kind) {
    const DateTime value(_ticks.GetValue(owner), DateTimeKind::Utc);
    return kind == DateTimeKind::Local ? value.ToLocalTime() : value;
}

bool UserData::CachedDateTimeProperty::SetValue(UserData& owner, DateTime value) {
    // The comparison is made in the kind of the new value; the ticks stored are those of its UTC
    // form.
    return value != GetValue(owner, value.Kind()) && _ticks.SetValue(owner, value.ToUniversalTime().Ticks());
}

UserData::UserData(std::string filename)
    : _filename(std::move(filename)), _data(std::make_shared<JsonObject>()) {
    if (_filename.empty()) {
        throw Base::ArgumentNullError("filename", "Filename must be not null!");
    }
}

void UserData::Load() {
    _loaded = false;
    // LoadJson adds to the node it is given, so a fresh object keeps old members out. If it
    // throws, the old document stays and Save remains blocked.
    const auto data = std::make_shared<JsonObject>();
    Storage::LoadJson(_filename, data);
    _loaded = true;
    _dirty = false;
    _data = data;
    OnLoaded();
}

void UserData::Save(bool force) {
    if (!_loaded || !(_dirty || force)) {
        return;
    }
    // Runs before the write, so what a derived class puts into the document here is saved with it.
    OnSaving();
    const Engine::KeptFile file(Storage::GetFilePath(_filename, StorageScope::Active),
                                Storage::GetFilePath(_filename, StorageScope::Backup), {});
    const bool wasHeldBack = file.IsHeldBack();
    Storage::SaveJson(_filename, _data);
    // Reached only when the write did not throw; a failed save leaves the flag as it was.
    _dirty = false;
    if (wasHeldBack && !file.IsHeldBack()) {
        // The save took up what the file held, which the document now holds in place of its own.
        Load();
    }
}

void UserData::Delete() {
    Storage::Delete(_filename);
}

void PlayerData::SetMusicEnabled(bool isEnabled) {
    if (_musicEnabled.SetValue(*this, isEnabled) && SoundManager::Instance()) {
        SoundManager::Instance()->SetMuteMusic(!isEnabled);
    }
}

void PlayerData::SetSfxEnabled(bool isEnabled) {
    if (_sfxEnabled.SetValue(*this, isEnabled) && SoundManager::Instance()) {
        SoundManager::Instance()->SetMuteSfx(!isEnabled);
    }
}
