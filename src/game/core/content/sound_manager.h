#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/scene/component.h"

namespace Engine {
class AudioClip;
class AudioMixer;
class AudioSource;
}  // namespace Engine

namespace BGM {
constexpr const char* Main = "Audio/BGM/millions_of_pixels";
}

/// The effects' paths. Only those that the game plays have a file.
namespace SFX {
constexpr const char* UIButton = "Audio/SFX/ui_button";
constexpr const char* UIWindowOut = "Audio/SFX/ui_window_out";
constexpr const char* PowerUpBright = "Audio/SFX/power_up_bright";
constexpr const char* PolyFuseNormal = "Audio/SFX/poly_fuse_v2";
constexpr const char* Confetti = "Audio/SFX/pixel_art_fireworks";
constexpr const char* TransitionWhoosh = "Audio/SFX/tolvane_transition_whoosh";
constexpr const char* Gallery1 = "Audio/SFX/gallery_1";
constexpr const char* Gallery2 = "Audio/SFX/gallery_2";
constexpr const char* PolyFuseWave = "Audio/SFX/poly_fuse_v3";
constexpr const char* Ready = "Audio/SFX/ready";
constexpr const char* Wrong = "Audio/SFX/wrong";
constexpr const char* NewArtwork = "Audio/SFX/pixel_art_menu_click_01";
constexpr const char* PopupAppear = "Audio/SFX/popup_appear";
constexpr const char* Start = "Audio/SFX/23";
constexpr const char* Button2_1 = "Audio/SFX/button_2_1";
constexpr const char* Shuriken = "Audio/SFX/click_blop_1";
}  // namespace SFX

/// Plays all music and effects. Music cross-fades between two sources. A volume is a level from 0 to 1 that
/// stands for -80 to +20 dB, so 0.8 leaves a sound as it is.
class SoundManager : public Engine::Component {
public:
    using Clip = std::shared_ptr<Engine::AudioClip>;

    /// `Random` never repeats a track at once; `Shuffle` shuffles the list one time.
    enum class PlayingOrder { Default = 0, Random = 1, Shuffle = 2 };

    static constexpr float DEFAULT_TRANSITION_TIME = 1.5f;
    static constexpr float LOWPASS_TIME = 0.4f;

    static void Describe(Base::TypeBuilder<SoundManager>& type);

    /// Never creates one.
    static Engine::Ref<SoundManager> Instance();
    /// Null for an unknown path.
    static Clip GetClip(const std::string& path);

    float TransitionTime() const { return _transitionTime; }
    void SetTransitionTime(float seconds) {
        _transitionTime = seconds > 0 ? seconds : DEFAULT_TRANSITION_TIME;
    }

    bool MuteMusic() const { return _muteMusic; }
    bool MuteSfx() const { return _muteSfx; }
    void SetMuteMusic(bool isMuted);
    void SetMuteSfx(bool isMuted);

    /// As the mixer has them, so 0 while muted. A level set meanwhile holds once it is unmuted.
    float MasterVolume() const;
    float BgmVolume() const;
    float SfxVolume() const;
    void SetMasterVolume(float level);
    void SetBgmVolume(float level);
    void SetSfxVolume(float level);

    bool IsMusicPlaying() const;
    void PlayMusic(const Clip& clip);
    /// One track loops; several are played in `PlaylistPlayingOrder`.
    void PlayMusic(std::vector<std::string> playlist);
    void PlayMusic(const std::string& first, std::vector<std::string> playlist);
    void StopMusic();
    /// Muffles the music, until the next cross-fade at the latest.
    void Lowpass(bool enable);

    /// Over any other sound. A null clip or an unknown path does nothing.
    void PlaySfx(const Clip& clip, bool fade = false, float volume = 1);
    void PlaySfx(const std::string& path, bool fade = false, float volume = 1);

    void PlayVoice(const Clip& clip, float delay = 0);
    void PlayVoice(const std::string& path);
    void StopVoice();

    /// A playlist's track has ended while the music is not muted.
    Base::Event<> OnPlaylistTrackChange;
    PlayingOrder PlaylistPlayingOrder = PlayingOrder::Default;

    std::shared_ptr<Engine::AudioMixer> Mixer;
    Engine::Ref<Engine::AudioSource> MusicSource1;
    Engine::Ref<Engine::AudioSource> MusicSource2;
    Engine::Ref<Engine::AudioSource> SfxSource;
    Engine::Ref<Engine::AudioSource> DuckSource;

protected:
    void HandleCreate() override;

private:
    void HandleFrame() override;

    void SetPlaylistActive(bool isActive);
    void PlayNextTrack();
    void MoveToSnapshot(bool isMuffled, float seconds);
    float ReadLevel(const char* parameter) const;
    void WriteLevel(const char* parameter, float level);

    std::vector<std::string> _playlist;
    int _playlistPointer = -1;
    /// A playlist goes on to its next track only while both hold; the first is set by unmuting.
    bool _isPlayingMusic = false;
    bool _isPlaylistActive = false;
    bool _activeFirstMusicSource = false;
    bool _lowpass = false;
    bool _muteMusic = false;
    bool _muteSfx = false;
    float _cachedBgmVolume = 0.6f;
    float _cachedSfxVolume = 0.6f;
    float _transitionTime = DEFAULT_TRANSITION_TIME;
};
