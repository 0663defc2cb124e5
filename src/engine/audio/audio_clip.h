#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/bytes.h"
#include "engine/assets/asset.h"

namespace Engine {

constexpr int SAMPLE_RATE = 44100;

/// A sound in memory, from a ".wav" asset.
class AudioClip : public Asset {
public:
    /// Takes 16-bit PCM at `SAMPLE_RATE`, mono or stereo. Throws `AssetError`.
    static std::shared_ptr<AudioClip> FromWav(Base::ByteView file);

    /// The channels are interleaved.
    AudioClip(std::vector<std::int16_t> samples, int channels)
        : _samples(std::move(samples)), _channels(channels) {}

    /// In seconds.
    float Length() const { return static_cast<float>(FrameCount()) / SAMPLE_RATE; }
    std::int64_t FrameCount() const { return std::ssize(_samples) / _channels; }

    /// From -1 to 1. A mono clip answers the same for both channels.
    float Sample(std::int64_t frame, int channel) const {
        return _samples[frame * _channels + channel % _channels] / 32768.0f;
    }

private:
    std::vector<std::int16_t> _samples;
    int _channels;
};

}  // namespace Engine
