#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/errors.h"
#include "base/statics.h"
#include "framework/json/json_containers.h"

/// A JSON document in a file of `Storage`.
class UserData {
public:
    /// One value of a document, by a path such as "Player.Level". It reads the document once: a later `Load`
    /// does not refresh it.
    template <class T>
    class CachedProperty {
    public:
        CachedProperty(std::string path, T defaultValue)
            : _defaultValue(std::move(defaultValue)), _path(std::move(path)) {}

        const T& DefaultValue() const { return _defaultValue; }
        T GetValue(UserData& owner);
        /// Says whether that changed it.
        bool SetValue(UserData& owner, const T& value);

    private:
        std::optional<T> _value;
        T _defaultValue;
        std::string _path;
    };

    using CachedBooleanProperty = CachedProperty<bool>;
    using CachedDoubleProperty = CachedProperty<double>;
    using CachedInt32Property = CachedProperty<std::int32_t>;
    using CachedInt64Property = CachedProperty<std::int64_t>;
    using CachedSingleProperty = CachedProperty<float>;
    using CachedStringProperty = CachedProperty<Quorin::Json::JsonString>;
    using CachedUInt32Property = CachedProperty<std::uint32_t>;
    using CachedUInt64Property = CachedProperty<std::uint64_t>;

    /// Stored as UTC ticks.
    class CachedDateTimeProperty {
    public:
        CachedDateTimeProperty(std::string path, Base::DateTime defaultValue);

        Base::DateTime GetValue(UserData& owner, Base::DateTimeKind kind = Base::DateTimeKind::Utc);
        bool SetValue(UserData& owner, Base::DateTime value);

    private:
        CachedInt64Property _ticks;
    };

    explicit UserData(std::string filename);
    virtual ~UserData() = default;

    Quorin::Json::JsonObject& Data() const { return *_data; }
    void SetDirty() { _dirty = true; }

    /// Drops unsaved changes. Without a readable copy of the file the document is empty.
    void Load();
    /// Does nothing before a `Load`, nor without a change unless it is forced.
    void Save(bool force = false);
    void Delete();

protected:
    virtual void OnLoaded() {}
    virtual void OnSaving() {}

private:
    std::string _filename;
    bool _loaded = false;
    bool _dirty = false;
    std::shared_ptr<Quorin::Json::JsonObject> _data;
};

/// The one user-data file of the player. The game's own progress is in `Player`, not here.
class PlayerData : public UserData {
public:
    static constexpr const char* DEFAULT_FILENAME = "player.dat";

    /// A `CachedProperty` of the instance.
    template <class T>
    class Cached {
    public:
        Cached(std::string path, T defaultValue) : _property(std::move(path), std::move(defaultValue)) {}

        T GetValue() { return _property.GetValue(Instance()); }
        bool SetValue(const T& value) { return _property.SetValue(Instance(), value); }
        void Reset() { SetValue(_property.DefaultValue()); }

    private:
        CachedProperty<T> _property;
    };

    using CachedBoolean = Cached<bool>;
    using CachedDouble = Cached<double>;
    using CachedInt32 = Cached<std::int32_t>;
    using CachedInt64 = Cached<std::int64_t>;
    using CachedSingle = Cached<float>;
    using CachedString = Cached<Quorin::Json::JsonString>;
    using CachedUInt32 = Cached<std::uint32_t>;
    using CachedUInt64 = Cached<std::uint64_t>;

    class CachedDateTime {
    public:
        CachedDateTime(std::string path, Base::DateTime defaultValue)
            : _property(std::move(path), defaultValue) {}

        Base::DateTime GetValue(Base::DateTimeKind kind = Base::DateTimeKind::Utc) {
            return _property.GetValue(Instance(), kind);
        }

        bool SetValue(Base::DateTime value) { return _property.SetValue(Instance(), value); }

    private:
        CachedDateTimeProperty _property;
    };

    /// Made on first use, but not loaded.
    static PlayerData& Instance() { return GetInstance<PlayerData>(); }

    /// The same, for a derived class. An earlier instance of another class is a `Base::InvalidCastError`.
    template <class T>
    static T& GetInstance() {
        if (!*_instance) {
            *_instance = std::make_unique<T>();
        }
        if (T* const instance = dynamic_cast<T*>(_instance->get())) {
            return *instance;
        }
        throw Base::InvalidCastError("The player data was already made as another class.");
    }

    PlayerData() : UserData(DEFAULT_FILENAME) {}

    /// A change also mutes or unmutes the sound manager.
    bool MusicEnabled() { return _musicEnabled.GetValue(*this); }
    bool SfxEnabled() { return _sfxEnabled.GetValue(*this); }
    void SetMusicEnabled(bool isEnabled);
    void SetSfxEnabled(bool isEnabled);

private:
    static inline Base::Static<std::unique_ptr<PlayerData>> _instance;

    CachedBooleanProperty _musicEnabled{"Player.MusicEnabled", true};
    // Stored files have this spelling.
    CachedBooleanProperty _sfxEnabled{"Player.SxfEnabled", true};
};

/// The keys of what is known about a user.
struct UserProperties {
    static constexpr const char* VIDEO_IMPRESSIONS_COUNT = "video_watch_count";
    static constexpr const char* INTERSTITIAL_WATCH_COUNT = "interstitial_watch_count";
    static constexpr const char* TOTAL_MINUTES_IN_GAME = "total_minutes_in_game";
    static constexpr const char* TOTAL_SECONDS_IN_GAME = "total_sec_in_game";
    static constexpr const char* SESSIONS_COUNT = "sessions_count";
    static constexpr const char* MATCHES_COUNT = "matches_count";
    static constexpr const char* CHEATERS = "cheaters";
};
