/*
 * Declares how sounds are configured, registered under a key, played and then controlled. A caller
 * registers a clip or a whole ISoundConfig with ISoundManager, plays it by key and receives a
 * shared IAudioSourceWrapper, which it passes back to pause, mute or stop that one sound. The
 * calls ending in All take no wrapper. Pauses, mutings and blocks carry a reason string, so
 * independent callers can hold the same sound without undoing each other.
 */
#pragma once

#include <memory>
#include <string>

#include "base/callback.h"
#include "engine/math/vector.h"
#include "engine/scene/ref.h"

namespace Engine {
// Forward declarations are enough here, because the contracts only name these types inside shared
// pointers and references. Code that uses a clip or source needs the full engine header.
class AudioClip;
class AudioSource;
}  // namespace Engine

/// The contracts of a general sound service. The game has its own `SoundManager` and registers none.
namespace Modules::General::Abstraction {

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

class ISoundConfig : public virtual Base::Object {
public:
    virtual std::shared_ptr<Engine::AudioClip> Clip() const = 0;
    virtual void SetClip(std::shared_ptr<Engine::AudioClip> value) = 0;
    virtual std::string OutputMixerGroup() const = 0;
    virtual void SetOutputMixerGroup(std::string value) = 0;
    virtual bool Loop() const = 0;
    virtual void SetLoop(bool value) = 0;
    virtual int Priority() const = 0;
    virtual void SetPriority(int value) = 0;
    virtual float Volume() const = 0;
    virtual void SetVolume(float value) = 0;
    virtual float Pitch() const = 0;
    virtual void SetPitch(float value) = 0;
    virtual float StereoPan() const = 0;
    virtual void SetStereoPan(float value) = 0;
    virtual float SpatialBlend() const = 0;
    virtual void SetSpatialBlend(float value) = 0;
    virtual float DopplerLevel() const = 0;
    virtual void SetDopplerLevel(float value) = 0;
    virtual int Spread() const = 0;
    virtual void SetSpread(int value) = 0;
    virtual AudioRolloffMode RolloffMode() const = 0;
    virtual void SetRolloffMode(AudioRolloffMode value) = 0;
    virtual float MinDistance() const = 0;
    virtual void SetMinDistance(float value) = 0;
    virtual float MaxDistance() const = 0;
    virtual void SetMaxDistance(float value) = 0;

    virtual void Initialize(std::shared_ptr<Engine::AudioClip> currentClip) = 0;
};

/// One sound that is playing.
class IAudioSourceWrapper : public virtual Base::Object {
public:
    using FinishCallback = Base::Callback<void(IAudioSourceWrapper&)>;

    virtual bool IsValid() const = 0;
    virtual bool IsDone() const = 0;
    // The callback receives the wrapper by plain reference, which gives no ownership. A listener
    // that needs the sound later must hold its own shared pointer.
    virtual FinishCallback FinishPlayCallback() const = 0;
    virtual Engine::Ref<Engine::AudioSource> Source() const = 0;
    virtual float Time() const = 0;
    virtual bool IsMuted() const = 0;
    // Takes no reason, unlike the manager's SetMuted, so a caller here can't tell its muting apart
    // from another's.
    virtual void SetMuted(bool value) = 0;
    virtual float Volume() const = 0;
    virtual void SetVolume(float value) = 0;
    virtual bool Loop() const = 0;
    virtual void SetLoop(bool value) = 0;
};

/// A pause, a muting or a block lasts until each of its reasons is withdrawn.
class ISoundManager : public virtual Base::Object {
public:
    using Playing = std::shared_ptr<IAudioSourceWrapper>;
    using FinishCallback = IAudioSourceWrapper::FinishCallback;

    virtual bool IsSoundEnabled() const = 0;
    virtual void SetSoundEnabled(bool value) = 0;
    virtual bool IsMusicEnabled() const = 0;
    virtual void SetMusicEnabled(bool value) = 0;
    virtual void SetMutedGlobally(bool isMuted) = 0;

    // The two overloads differ only in the pointer type of the second argument, so a bare nullptr
    // there is ambiguous and doesn't compile. Neither returns anything to tell whether the key was
    // already taken; ContainsSound can be asked beforehand.
    virtual void AddSound(const std::string& key, std::shared_ptr<ISoundConfig> config, bool replaceIfExists,
                          int limiter) = 0;
    virtual void AddSound(const std::string& key, std::shared_ptr<Engine::AudioClip> clip,
                          bool replaceIfExists, int limiter) = 0;
    virtual bool ContainsSound(const std::string& key) const = 0;

    virtual Playing Play(const std::string& key, FinishCallback finishPlayCallback) = 0;
    // Has no replaceIfExists or limiter parameter, so a caller that must choose these calls
    // AddSound and then Play.
    virtual Playing AddSoundAndPlay(const std::string& key, std::shared_ptr<Engine::AudioClip> soundClip,
                                    FinishCallback finishPlayCallback) = 0;
    virtual Playing Play(const std::string& key, const Engine::Vector3& position,
                         FinishCallback finishPlayCallback) = 0;

    // Unpause must be given the same reason. A sound paused for "menu" and "ad" stays paused after
    // "ad" is withdrawn, and goes on once "menu" is withdrawn too.
    virtual void Pause(const Playing& wrapper, const std::string& reason) = 0;
    virtual void PauseAll(const std::string& reason) = 0;
    virtual void Unpause(const Playing& wrapper, const std::string& reason) = 0;
    virtual void UnpauseAll(const std::string& reason) = 0;
    virtual void Mute(const Playing& wrapper, const std::string& reason) = 0;
    virtual void MuteAll(const std::string& reason) = 0;
    virtual void Unmute(const Playing& wrapper, const std::string& reason) = 0;
    virtual void UnmuteAll(const std::string& reason) = 0;
    // A stop takes no reason and has no call that withdraws it; the sound has to be played anew.
    virtual bool Stop(const Playing& wrapper) = 0;
    virtual void StopAll() = 0;
    virtual void SetMuted(const Playing& wrapper, bool isMuted, const std::string& reason) = 0;
    virtual void SetMutedAll(bool isMuted, const std::string& reason) = 0;
    virtual void ToggleSoundAvailability(bool isEnabled) = 0;
    virtual void SetBlocked(bool isBlocked, const std::string& reason) = 0;
};

}  // namespace Modules::General::Abstraction
