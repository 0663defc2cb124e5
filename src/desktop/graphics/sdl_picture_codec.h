#pragma once

#include "engine/render/picture.h"

namespace Desktop {

/// Needs no window. Any number of threads may use codecs at once.
class SdlPictureCodec : public Engine::PictureCodec {
public:
    SdlPictureCodec();

    /// Hands one to the engine, for this run.
    static void Install();

    std::optional<Engine::Picture> Decode(std::span<const std::uint8_t> file) override;
    std::optional<Engine::Picture> DecodeForSide(std::span<const std::uint8_t> file, int leastSide,
                                                 std::string* why = nullptr) override;
    std::optional<Engine::Picture> Rasterize(std::span<const std::uint8_t> svg, int width,
                                             int height) override;
    std::vector<std::uint8_t> EncodePng(const Engine::Picture& picture) override;
};

}  // namespace Desktop
