#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/audio_source.h"

namespace Engine {

/// Everything that sounds. The main thread decides what plays and how loud; a device pulls the samples.
class AudioOutput {
public:
    static AudioOutput& Instance();

    AudioOutput();

    /// Without a device, the frames advance the sounds instead.
    void SetHasDevice(bool hasDevice) { _hasDevice = hasDevice; }

    /// Produces the next samples: interleaved stereo at `SAMPLE_RATE`, from -1 to 1. For any thread.
    void Mix(std::span<float> samples);

private:
    friend class AudioSource;

    struct Voice {
        bool IsOver() const;
        void FollowSource();
        void AddTo(std::span<float> samples);

        Ref<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        bool isOneShot;
        float volumeScale;
        /// In frames; negative during a delay.
        std::int64_t position;
        bool loops = false;
        bool isStopped = false;
        AudioTreatment wanted;
        float gain = 0;
        /// Two low-pass stages for each channel.
        std::array<float, 4> filter{};
    };

    void Start(Voice voice);
    void Stop(const AudioSource& source, bool includesOneShots);
    bool IsPlaying(const AudioSource& source);
    void Update();

    std::mutex _lock;
    std::vector<Voice> _voices;
    bool _hasDevice = false;
};

}  // namespace Engine
