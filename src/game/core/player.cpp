/*
 * Maps the player's record to its stored names, sets its defaults, and carries out the changes
 * that reach beyond a field. Loading fills the fields directly and then tells the theme's
 * listeners, while the sound setters pass each change on to the sound manager at once. Unlocked
 * bundles live in a map from name to time, where the presence of an entry is what makes a bundle
 * unlocked.
 */
#include "game/core/player.h"

#include "engine/core/time.h"
#include "game/core/content/artworks_library.h"
#include "game/core/content/sound_manager.h"
#include "game/core/game.h"

void Kelvary::Serialization::BundleUnlockData::Describe(Base::TypeBuilder<BundleUnlockData>& type) {
    type.Field("Index", &BundleUnlockData::Index).Field("Date", &BundleUnlockData::Date);
}

// Several stored names differ from their fields, such as "ttc" for TapticEnabled. A field may be
// renamed freely, but a changed string no longer matches the records already written.
void Player::Describe(Base::TypeBuilder<Player>& type) {
    type.Extends<StorageFileSingleton<Player>>()
        .Field("utc", &Player::_safeUtcNow)
        .Field("bgm", &Player::_bgmEnabled)
        .Field("sfx", &Player::_sfxEnabled)
        .Field("ttc", &Player::TapticEnabled)
        .Field("hts", &Player::HintsEnabled)
        .Field("EcoMode", &Player::EcoMode)
        .Field("SharedCount", &Player::SharedCount)
        .Field("GameIsRated", &Player::GameIsRated)
        .Field("RateUsCounter", &Player::RateUsCounter)
        .Field("RateUsAppVersion", &Player::RateUsAppVersion)
        .Field("TutorialIsShown", &Player::TutorialIsShown)
        .Field("FinishedCount", &Player::FinishedCount)
        .Field("CompletedArtworks", &Player::CompletedArtworks)
        .Field("ImportLevel", &Player::ImportLevel)
        .Field("ActiveCamera", &Player::ActiveCamera)
        .Field("PhotoIdx", &Player::PhotoIdx)
        .Field("_lightMode", &Player::_lightMode)
        .Field("bundles", &Player::_unlockedBundles)
        .Field("LastUnlockedDailyBundle", &Player::LastUnlockedDailyBundle)
        .Field("Version", &Player::Version);
}

// The strings are the names given in Describe(), not those of the fields, and have to follow any
// change there.
std::vector<Engine::Growing> Player::GrowingValues() const {
    using Kind = Engine::Growing::Kind;
    // A bundle unlocked in the run is an entry that the stored map lacks, and is kept as such.
    return {{{"FinishedCount"}, Kind::Count},
            {{"CompletedArtworks"}, Kind::Count},
            {{"PhotoIdx"}, Kind::Count},
            {{"GameIsRated"}, Kind::Flag}};
}

void Player::Initialize() {
    // Replaces the loaded value by the one from the A/B test, so the game instance must exist by
    // now.
    RateUsCounter = Game::Instance()->InGameAbTestData().rateUsMatchesCount;
}

void Player::ResetToDefault() {
    // Starts the clock afresh from the device's time, even if a later time was held before.
    _safeUtcNow = Engine::Time::UtcNow();
    _unlockedBundles.clear();
    EcoMode = false;
    _bgmEnabled = _sfxEnabled = TapticEnabled = HintsEnabled = true;
    CompletedArtworks = 0;
    ImportLevel = DEFAULT_IMPORT_LEVEL;
    ActiveCamera = -1;
}

void Player::OnAfterLoad() {
    // Loading sets _lightMode without passing through SetLightMode(), so the listeners are told
    // here.
    LightModeChanged->Raise();
}

void Player::SetLightMode(bool isLight) {
    if (isLight != _lightMode && !LightModeChanged->IsEmpty()) {
        _lightMode = isLight;
        LightModeChanged->Raise();
    }
}

void Player::SetBgmEnabled(bool isEnabled) {
    _bgmEnabled = isEnabled;
    SoundManager::Instance()->SetMuteMusic(!isEnabled);
}

void Player::SetSfxEnabled(bool isEnabled) {
    _sfxEnabled = isEnabled;
    SoundManager::Instance()->SetMuteSfx(!isEnabled);
}

// Returns the later of the held time and the device's, and holds the result. If 12:00 was returned
// and the device is then set back to 11:00, the answer stays 12:00 until the device has passed it.
Base::DateTime Player::SafeUtcNow() {
    // The stored time reads back as a local one.
    _safeUtcNow = std::max(_safeUtcNow.ToUniversalTime(), Engine::Time::UtcNow());
    return _safeUtcNow;
}

std::int64_t Player::GetBundleUnlockTime(const std::string& name) const {
    // A lookup with find() adds nothing; operator[] would insert an entry, and UnlockBundle()
    // would then take the bundle for unlocked.
    const auto bundle = _unlockedBundles.find(name);
    return bundle != _unlockedBundles.end() ? bundle->second : 0;
}

bool Player::UnlockBundle(const std::string& name, std::int64_t date) {
    // emplace() leaves an existing entry alone, so the first unlock time stays and the artworks
    // are not marked as new again.
    if (!_unlockedBundles.emplace(name, date).second) {
        return false;
    }
    for (const auto& artwork : Kelvary::ArtworksLibrary::Instance().GetArtworksIsAvailable()) {
        if (artwork->Bundle == name) {
            artwork->CachedStateData()->isNew = true;
        }
    }
    return true;
}
