#pragma once

#include <cstdint>
#include <string>

namespace Desktop {

/// What decoding one file may cost. A decoder works out what a file's header asks of it, and refuses a file
/// that would need more before it allocates its pixels.
struct PictureBudget {
    /// The longest side of a file's picture, in pixels.
    std::uint64_t mostSide = 0;
    /// For the decoder's own buffers and the picture, counted `pictureCopies` times.
    std::uint64_t mostBytes = 0;
    /// 2 when the picture is to be turned afterwards, into a copy of its own.
    int pictureCopies = 1;

    /// Whether a file's picture of that size, decoded into a picture of so many bytes, fits beside buffers of
    /// so many bytes. If not, puts the reason in `why`, for the player.
    bool Allows(std::uint64_t width, std::uint64_t height, std::uint64_t pictureBytes,
                std::uint64_t bufferBytes, std::string* why = nullptr) const {
        if (width <= mostSide && height <= mostSide && pictureBytes <= mostBytes / pictureCopies &&
            bufferBytes <= mostBytes - pictureBytes * pictureCopies) {
            return true;
        }
        if (why) {
            constexpr std::uint64_t MB = 1 << 20;
            *why = "its picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
            *why += width > mostSide || height > mostSide
                        ? " has a side longer than " + std::to_string(mostSide)
                        : " would need " +
                              std::to_string((pictureBytes * pictureCopies + bufferBytes) / MB + 1) +
                              " MB, more than the " + std::to_string(mostBytes / MB) +
                              " MB that a file of its size may take";
        }
        return false;
    }
};

}  // namespace Desktop
