#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace Engine {

/// Pixels in memory, row by row from the bottom left, with straight (not premultiplied) alpha.
struct Picture {
    Picture() = default;
    Picture(int width, int height, Color32 fill = {0, 0, 0, 0});

    /// Coordinates outside the picture give the nearest pixel. The picture must not be empty.
    Color32 At(int x, int y) const;

    /// Blends the four pixels around a point, where (0, 0) and (1, 1) are the picture's outer corners.
    Color Sample(float u, float v) const;

    Picture Resized(int newWidth, int newHeight) const;

    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

/// Reads and writes picture files. The platform installs one in `Base::Slot<PictureCodec>`.
class PictureCodec {
public:
    virtual ~PictureCodec() = default;

    /// PNG or JPEG, turned as the camera that took it says; nothing for anything else.
    virtual std::optional<Picture> Decode(std::span<const std::uint8_t> file) = 0;

    /// The same, but the picture may come smaller, as long as its shorter side keeps `leastSide` pixels,
    /// where that is much quicker. Thread-safe. Where it gives nothing, it puts in `why` a reason for the
    /// player, in a few plain words without a full stop ("the file ends before its picture does").
    virtual std::optional<Picture> DecodeForSide(std::span<const std::uint8_t> file, int /*leastSide*/,
                                                 std::string* why = nullptr) {
        std::optional<Picture> picture = Decode(file);
        if (!picture && why) {
            *why = "it is damaged or neither PNG nor JPEG";
        }
        return picture;
    }

    /// Draws an SVG file as large as fits into a size in pixels. Thread-safe.
    virtual std::optional<Picture> Rasterize(std::span<const std::uint8_t> svg, int width, int height) = 0;

    virtual std::vector<std::uint8_t> EncodePng(const Picture& picture) = 0;
};

}  // namespace Engine
