#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace Desktop {

/// What decoding one file may cost. A decoder works out what a file's header asks of it, and refuses a file
/// that would need more before it allocates its pixels.
struct PictureBudget {
    /// The longest side of a file's picture, in pixels.
    std::uint64_t mostSide = 0;
    /// For the picture and the decoder's own buffers, all that it holds at once.
    std::uint64_t mostBytes = 0;
    /// For the decoder's passes over the picture's data, in samples: each sample that a pass reads or
    /// writes counts once.
    std::uint64_t mostWork = UINT64_MAX;
    /// Where the budget grows with a file's bytes of picture data: how many it counted, and what each adds to
    /// `mostBytes` and to `mostWork`. A decoder that finds fewer of them carrying picture data holds its
    /// costs against `ForDataBytes` of those.
    std::uint64_t dataBytes = 0;
    std::uint64_t bytesPerDataByte = 0;
    std::uint64_t workPerDataByte = 0;
    /// A floor under the budget: a picture of at most `floorPixels` pixels may take `floorBytes` more than
    /// `mostBytes` and `floorWorkPerPixel` for each of its pixels more than `mostWork`, whatever its bytes. A
    /// larger one has only what its bytes buy beside what any picture may take.
    std::uint64_t floorPixels = 0;
    std::uint64_t floorBytes = 0;
    std::uint64_t floorWorkPerPixel = 0;

    /// All that a picture of that size may hold at once, and all the work that it may take.
    std::uint64_t MostBytesFor(std::uint64_t width, std::uint64_t height) const {
        return mostBytes + (IsOnTheFloor(width, height) ? floorBytes : 0);
    }
    std::uint64_t MostWorkFor(std::uint64_t width, std::uint64_t height) const {
        return mostWork + (IsOnTheFloor(width, height) ? width * height * floorWorkPerPixel : 0);
    }

    /// The budget of a file that held only so many of its bytes of picture data.
    PictureBudget ForDataBytes(std::uint64_t bytes) const {
        PictureBudget fewer = *this;
        const std::uint64_t gone = bytes < dataBytes ? dataBytes - bytes : 0;
        fewer.dataBytes -= gone;
        fewer.mostBytes -= gone * bytesPerDataByte;
        fewer.mostWork -= gone * workPerDataByte;
        return fewer;
    }

    /// How many of its bytes of picture data a file must hold for a picture of that size that costs so much,
    /// beyond what any file may take: 0 where no byte is needed.
    std::uint64_t DataBytesFor(std::uint64_t width, std::uint64_t height, std::uint64_t bytes,
                               std::uint64_t work) const {
        const auto needed = [this](std::uint64_t cost, std::uint64_t most, std::uint64_t perByte) {
            const std::uint64_t added = dataBytes * perByte, base = most > added ? most - added : 0;
            return perByte == 0 || cost <= base ? 0 : (cost - base + perByte - 1) / perByte;
        };
        return std::max(needed(bytes, MostBytesFor(width, height), bytesPerDataByte),
                        needed(work, MostWorkFor(width, height), workPerDataByte));
    }

    /// Whether a file's picture of that size, decoded into a picture of so many bytes, fits beside buffers of
    /// so many bytes. If not, puts the reason in `why`, for the player.
    bool Allows(std::uint64_t width, std::uint64_t height, std::uint64_t pictureBytes,
                std::uint64_t bufferBytes, std::string* why = nullptr) const {
        const std::uint64_t most = MostBytesFor(width, height);
        if (width <= mostSide && height <= mostSide && pictureBytes <= most &&
            bufferBytes <= most - pictureBytes) {
            return true;
        }
        if (why) {
            constexpr std::uint64_t MB = 1 << 20;
            *why = "its picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
            *why += width > mostSide || height > mostSide
                        ? " has a side longer than " + std::to_string(mostSide)
                        : " would need " + std::to_string((pictureBytes + bufferBytes) / MB + 1) +
                              " MB, more than the " + std::to_string(most / MB) +
                              " MB that its picture data allow";
        }
        return false;
    }

    /// Whether decoding a file's picture of that size may take that much work. If not, puts the reason in
    /// `why`, for the player.
    bool AllowsWork(std::uint64_t width, std::uint64_t height, std::uint64_t work,
                    std::string* why = nullptr) const {
        if (work <= MostWorkFor(width, height)) {
            return true;
        }
        if (why) {
            *why = "its picture of " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels would take longer to decode than its picture data allow";
        }
        return false;
    }

private:
    bool IsOnTheFloor(std::uint64_t width, std::uint64_t height) const {
        // Each side fits in 32 bits, so their product fits in 64.
        return width <= UINT32_MAX && height <= UINT32_MAX && width * height <= floorPixels;
    }
};

}  // namespace Desktop
