/*
 * Plays music on two sources in turn, and effects and voices on two others. Each new track goes to
 * the music source that was not used last, and a mixer snapshot named after that source brings it
 * in. While a playlist is active, `HandleFrame` notices that both music sources have stopped and
 * raises `OnPlaylistTrackChange`, to which `PlayNextTrack` is subscribed. Volume setters keep the
 * wanted level apart from what the mixer gets, so muting does not lose it.
 */
#include "game/core/content/sound_manager.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/scene/describe.h"
#include "game/core/util/help.h"

using namespace Engine;

namespace {

constexpr const char* MASTER_VOLUME = "MasterVolume";
constexpr const char* BGM_VOLUME = "BgmVolume";
constexpr const char* SFX_VOLUME = "SfxVolume";
constexpr float SILENT_DECIBELS = -80;
constexpr float DECIBEL_RANGE = 100;

Base::Static<Ref<SoundManager>> instance;

}  // namespace

void SoundManager::Describe(Base::TypeBuilder<SoundManager>& type) {
    type.Field("Mixer", &SoundManager::Mixer)
        .Field("MusicSource1", &SoundManager::MusicSource1)
        .Field("MusicSource2", &SoundManager::MusicSource2)
        .Field("SfxSource", &SoundManager::SfxSource)
        .Field("DuckSource", &SoundManager::DuckSource)
        .Field("PlaylistPlayingOrder", &SoundManager::PlaylistPlayingOrder);
}

Ref<SoundManager> SoundManager::Instance() {
    // A search that finds nothing is not remembered, so the next call searches again.
    if (!*instance) {
        *instance = FindComponent<SoundManager>();
    }
    return *instance;
}

SoundManager::Clip SoundManager::GetClip(const std::string& path) {
    return Resources::Load<AudioClip>(path);
}

void SoundManager::HandleCreate() {
    // A mixer that is already set wins over the resource. Without either, levels read as 0, and
    // writes and snapshot changes do nothing.
    Mixer = Mixer ? Mixer : Resources::Load<AudioMixer>("AudioMixer");
    if (!Mixer) {
        Log::Warning("Can't find AudioMixer in the project!");
    }
    Owner().MakePersistent();
}

float SoundManager::ReadLevel(const char* parameter) const {
    // A parameter that the mixer does not have counts as 0 dB, which is (0 + 80) / 100 = 0.8.
    return Mixer ? (Mixer->GetParameter(parameter).value_or(0) - SILENT_DECIBELS) / DECIBEL_RANGE : 0;
}

void SoundManager::WriteLevel(const char* parameter, float level) {
    if (Mixer) {
        // The reverse of `ReadLevel`: 0.6 becomes -20 dB, and a level above 1 stops at +20 dB.
        Mixer->SetParameter(parameter, Math::Clamp01(level) * DECIBEL_RANGE + SILENT_DECIBELS);
    }
}

void SoundManager::SetMuteMusic(bool isMuted) {
    _muteMusic = isMuted;
    // Starts as false, so a playlist does not move past its first track until this has been called
    // with false.
    _isPlayingMusic = !isMuted;
    // Comes after the flag, which `SetBgmVolume` reads to choose between 0 and the kept level.
    SetBgmVolume(_cachedBgmVolume);
}

void SoundManager::SetMuteSfx(bool isMuted) {
    _muteSfx = isMuted;
    SetSfxVolume(_cachedSfxVolume);
}

float SoundManager::MasterVolume() const {
    return ReadLevel(MASTER_VOLUME);
}

float SoundManager::BgmVolume() const {
    return ReadLevel(BGM_VOLUME);
}

float SoundManager::SfxVolume() const {
    return ReadLevel(SFX_VOLUME);
}

void SoundManager::SetMasterVolume(float level) {
    WriteLevel(MASTER_VOLUME, level);
}

void SoundManager::SetBgmVolume(float level) {
    _cachedBgmVolume = level;
    WriteLevel(BGM_VOLUME, _muteMusic ? 0 : level);
}

void SoundManager::SetSfxVolume(float level) {
    _cachedSfxVolume = level;
    WriteLevel(SFX_VOLUME, _muteSfx ? 0 : level);
}

bool SoundManager::IsMusicPlaying() const {
    return MusicSource1->IsPlaying() || MusicSource2->IsPlaying();
}

void SoundManager::PlayMusic(const Clip& clip) {
    // Switched before the choice, so the previous track keeps its source and can fade out there.
    // The first call uses `MusicSource1`.
    _activeFirstMusicSource = !_activeFirstMusicSource;
    AudioSource& source = _activeFirstMusicSource ? *MusicSource1 : *MusicSource2;
    source.clip = clip;
    source.Play();
    MoveToSnapshot(false, _transitionTime);
}

void SoundManager::PlayMusic(std::vector<std::string> playlist) {
    if (playlist.empty()) {
        return;
    }
    const bool isSingle = playlist.size() == 1;
    // Tracks of a longer playlist must not loop: a looping source never stops, and `HandleFrame`
    // waits for that.
    MusicSource1->loop = MusicSource2->loop = isSingle;
    SetPlaylistActive(!isSingle);
    if (isSingle) {
        PlayMusic(GetClip(playlist.front()));
        return;
    }
    _playlist = std::move(playlist);
    // Makes the default order begin at (-1 + 1) % count = 0, and leaves `Random` free to begin
    // with any track.
    _playlistPointer = -1;
    if (PlaylistPlayingOrder == PlayingOrder::Shuffle) {
        // Each round puts a random one of the first `count` tracks in the last of those places and
        // then leaves it there. Three tracks take two rounds, settling index 2 and then 1.
        for (int count = static_cast<int>(_playlist.size()); count > 1; --count) {
            std::swap(_playlist[Random::Range(0, count)], _playlist[count - 1]);
        }
    }
    PlayNextTrack();
}

void SoundManager::PlayMusic(const std::string& first, std::vector<std::string> playlist) {
    // With an empty `first` nothing starts, even if the playlist has tracks.
    if (!first.empty()) {
        playlist.insert(playlist.begin(), first);
        PlayMusic(std::move(playlist));
    }
}

void SoundManager::StopMusic() {
    // Switched off first, or the silence would count as the end of a track and start the next one.
    SetPlaylistActive(false);
    MusicSource1->Stop();
    MusicSource2->Stop();
}

void SoundManager::SetPlaylistActive(bool isActive) {
    _isPlaylistActive = isActive;
    // Removed even when switching on, so that a second playlist does not subscribe twice and skip
    // a track at each change.
    OnPlaylistTrackChange.Remove(this, &SoundManager::PlayNextTrack);
    if (isActive) {
        OnPlaylistTrackChange.Add(this, &SoundManager::PlayNextTrack);
    }
}

void SoundManager::PlayNextTrack() {
    const int count = static_cast<int>(_playlist.size()), last = _playlistPointer;
    // Needs at least two tracks, which `PlayMusic` ensures: with one, the index could never change
    // and the loop would not end. In order, index 2 of 3 goes on to 0.
    while (_playlistPointer == last) {
        _playlistPointer =
            PlaylistPlayingOrder == PlayingOrder::Random ? Help::Random().Next(count) : (last + 1) % count;
    }
    PlayMusic(GetClip(_playlist[_playlistPointer]));
}

void SoundManager::HandleFrame() {
    if (_isPlayingMusic && _isPlaylistActive && !IsMusicPlaying()) {
        OnPlaylistTrackChange.Raise();
    }
}

void SoundManager::Lowpass(bool enable) {
    // `std::exchange` gives the old state, so repeating the same request does not start another
    // transition.
    if (std::exchange(_lowpass, enable) != enable) {
        MoveToSnapshot(enable, LOWPASS_TIME);
    }
}

void SoundManager::MoveToSnapshot(bool isMuffled, float seconds) {
    // The second source muffled gives "Music2Lowpass", for example. The mixer's snapshots must
    // bear these names, as an unknown one leaves the sound unchanged.
    const std::string name =
        std::string(_activeFirstMusicSource ? "Music1" : "Music2") + (isMuffled ? "Lowpass" : "");
    if (const AudioMixer::Snapshot* snapshot = Mixer ? Mixer->FindSnapshot(name) : nullptr) {
        Mixer->TransitionTo(*snapshot, seconds);
    }
}

// `fade` only picks the source, and `DuckSource` is also the one that voices use.
void SoundManager::PlaySfx(const Clip& clip, bool fade, float volume) {
    (fade ? DuckSource : SfxSource)->PlayOneShot(clip, volume);
}

void SoundManager::PlaySfx(const std::string& path, bool fade, float volume) {
    PlaySfx(GetClip(path), fade, volume);
}

void SoundManager::PlayVoice(const Clip& clip, float delay) {
    // There is one source for voices, so a new clip takes the place of the last one.
    DuckSource->clip = clip;
    DuckSource->Play(delay);
}

void SoundManager::PlayVoice(const std::string& path) {
    PlayVoice(GetClip(path));
}

void SoundManager::StopVoice() {
    DuckSource->Stop();
}
