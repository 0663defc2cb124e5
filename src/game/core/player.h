#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/event.h"
#include "base/type_builder.h"
#include "framework/storage/storage_file.h"

namespace Kelvary::Serialization {

struct BundleUnlockData {
    static void Describe(Base::TypeBuilder<BundleUnlockData>& type);

    int Index = 0;
    std::int64_t Date = 0;
};

}  // namespace Kelvary::Serialization

/// The player's switches and unlocked bundles. Changes stay in memory until the game pauses or quits. It
/// cannot be read before the framework has started, in the first frame.
class Player : public Quorin::IO::StorageFiles::StorageFileSingleton<Player> {
public:
    /// Also raised when the record has been loaded.
    static inline Base::StaticEvent<> LightModeChanged;

    static void Describe(Base::TypeBuilder<Player>& type);

    void Initialize();
    /// Leaves the theme, the rating and the counts of wins and photos as they are.
    void ResetToDefault() override;
    /// The wins, the finished pictures, the photo numbers, the rating and the unlocked bundles.
    std::vector<Engine::Growing> GrowingValues() const override;

    bool LightMode() const { return _lightMode; }
    /// Does nothing while nobody listens to `LightModeChanged`.
    void SetLightMode(bool isLight);

    /// The setters mute and unmute the sound manager.
    bool BgmEnabled() const { return _bgmEnabled; }
    bool SfxEnabled() const { return _sfxEnabled; }
    void SetBgmEnabled(bool isEnabled);
    void SetSfxEnabled(bool isEnabled);

    /// A clock that never goes back.
    Base::DateTime SafeUtcNow();

    /// In UTC ticks; 0 while the bundle is locked.
    std::int64_t GetBundleUnlockTime(const std::string& name) const;
    /// Marks its available artworks as new. False, and no change, when it is unlocked already.
    bool UnlockBundle(const std::string& name, std::int64_t date);

    bool TapticEnabled = true;
    bool HintsEnabled = true;
    bool EcoMode = false;
    int SharedCount = 0;
    bool GameIsRated = false;
    /// Completed artworks from which the result screen asks for a rating.
    int RateUsCounter = 10;
    std::optional<std::string> RateUsAppVersion;
    bool TutorialIsShown = false;
    /// Wins.
    int FinishedCount = 0;
    /// Wins whose result screen was shown.
    int CompletedArtworks = 0;
    /// The detail of a photo import, from 0 to 1.
    float ImportLevel = DEFAULT_IMPORT_LEVEL;
    int ActiveCamera = -1;
    /// The number in the next photo puzzle's name.
    int PhotoIdx = 0;
    Kelvary::Serialization::BundleUnlockData LastUnlockedDailyBundle;
    std::optional<std::string> Version;

protected:
    void OnAfterLoad() override;

private:
    static constexpr float DEFAULT_IMPORT_LEVEL = 0.5f;

    Base::DateTime _safeUtcNow;
    bool _bgmEnabled = true;
    bool _sfxEnabled = true;
    bool _lightMode = true;
    std::map<std::string, std::int64_t> _unlockedBundles;
};
