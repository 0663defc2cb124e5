/*
 * Builds a WAV file in memory from nested chunks, each a four-letter name, the size of its content
 * and the content itself.
 */
#include "sound_baker/wav.h"

#include <cmath>
#include <cstdint>

namespace SoundBaker {
namespace {

constexpr uint16_t PCM_FORMAT = 1;
constexpr uint16_t CHANNELS = 2;
constexpr uint16_t SAMPLE_BITS = 16;
constexpr uint16_t FRAME_BYTES = CHANNELS * SAMPLE_BITS / 8;

template <class Integer>
void Append(std::string& bytes, Integer value) {
    // Lowest byte first, whatever the machine's own order: 44100 as 32 bits becomes 44 AC 00 00.
    for (size_t i = 0; i < sizeof value; ++i) {
        bytes += static_cast<char>(value >> (8 * i));
    }
}

std::string Chunk(std::string name, const std::string& content) {
    Append(name, static_cast<uint32_t>(content.size()));
    return name + content;
}

}  // namespace

std::string EncodeWav(const Sound& sound) {
    std::string format;
    Append(format, PCM_FORMAT);
    Append(format, CHANNELS);
    Append<uint32_t>(format, SAMPLE_RATE);
    Append<uint32_t>(format, SAMPLE_RATE * FRAME_BYTES);
    Append(format, FRAME_BYTES);
    Append(format, SAMPLE_BITS);

    std::string samples;
    for (const Frame& frame : sound) {
        for (const double sample : frame) {
            // Expects samples from -1 to 1, which become -32767 to 32767; a 2 would not fit into
            // 16 bits.
            Append(samples, static_cast<int16_t>(std::lround(sample * INT16_MAX)));
        }
    }
    return Chunk("RIFF", "WAVE" + Chunk("fmt ", format) + Chunk("data", samples));
}

}  // namespace SoundBaker
