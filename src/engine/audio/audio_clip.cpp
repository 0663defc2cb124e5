/*
 * Checks a WAV file held in memory and copies its samples into a clip. The file is walked chunk by
 * chunk to find the format and the data, and each number is read with a bounds check.
 */
#include "engine/audio/audio_clip.h"

#include <cstring>
#include <string_view>

namespace Engine {

namespace {

constexpr std::size_t FILE_HEADER_BYTES = 12;
constexpr std::size_t CHUNK_HEADER_BYTES = 8;

// Fills the low bytes of a zeroed number, so `size` may be at most 4 and the host must be
// little-endian like the file: 44 AC 00 00 gives 44100.
std::uint32_t ReadNumber(std::string_view bytes, std::size_t offset, std::size_t size) {
    if (offset + size > bytes.size()) {
        throw AssetError("the sound is cut off");
    }
    std::uint32_t number = 0;
    std::memcpy(&number, bytes.data() + offset, size);
    return number;
}

std::string_view FindChunk(std::string_view file, std::string_view name) {
    for (std::size_t offset = FILE_HEADER_BYTES;;) {
        // This read also ends the search: when no chunk matches, the offset runs past the end and
        // it throws.
        const std::size_t size = ReadNumber(file, offset + name.size(), 4);
        if (file.substr(offset).starts_with(name)) {
            return file.substr(offset + CHUNK_HEADER_BYTES, size);
        }
        // Chunks are padded to an even length: a size of 5 advances by 8 + 5 + 1 = 14.
        offset += CHUNK_HEADER_BYTES + size + size % 2;
    }
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(Base::ByteView file) {
    const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
    if (!bytes.starts_with("RIFF")) {
        throw AssetError("this is no WAV file");
    }
    const std::string_view format = FindChunk(bytes, "fmt "), data = FindChunk(bytes, "data");
    const bool isPcm16 = ReadNumber(format, 0, 2) == 1 && ReadNumber(format, 14, 2) == 16;
    const std::uint32_t channels = ReadNumber(format, 2, 2);
    if (!isPcm16 || ReadNumber(format, 4, 4) != SAMPLE_RATE || channels < 1 || channels > 2 ||
        data.size() < 4) {
        throw AssetError("a sound must be 16-bit PCM at 44,100 Hz, mono or stereo, and not empty");
    }
    std::vector<std::int16_t> samples(data.size() / sizeof(std::int16_t));
    std::memcpy(samples.data(), data.data(), samples.size() * sizeof(std::int16_t));
    return std::make_shared<AudioClip>(std::move(samples), static_cast<int>(channels));
}

}  // namespace Engine
