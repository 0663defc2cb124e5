#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace Engine {

/// Plays its clip, and any number of one-shots over it, into a mixer group. Disabling it stops them all.
class AudioSource : public Component {
public:
    static void Describe(Base::TypeBuilder<AudioSource>& type);

    /// Starts `clip` from its beginning, in place of what an earlier `Play` started.
    void Play(float delaySeconds = 0);
    /// A null clip does nothing. The scale may be above 1.
    void PlayOneShot(std::shared_ptr<AudioClip> sound, float volumeScale = 1);
    void Stop();

    /// Its clip or a one-shot. Sounds take their time also when there is no device to hear them on.
    bool IsPlaying() const;

    /// Read by the next `Play`.
    std::shared_ptr<AudioClip> clip;

    // These act on what is playing too.
    bool loop = false;
    float volume = 1;
    std::shared_ptr<AudioMixer> mixer;
    std::string group;

protected:
    void HandleDisable() override { Stop(); }
};

}  // namespace Engine
