#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "desktop/graphics/picture_budget.h"
#include "engine/render/picture.h"

namespace Desktop {

/// Decodes a PNG file from any thread, turned as `orientation` says (the camera's, 1 for as stored): grey,
/// colour and palette files of any depth, with or without alpha or a transparent colour, interlaced or not,
/// all give 8-bit red, green, blue and alpha, with no gamma applied. With a `leastSide`, the picture may
/// come at a half, a quarter or an eighth of its size, each pixel the mean of a square of them, as long as
/// the shorter side keeps at least that many pixels. Nothing for a damaged file or one that would cost more
/// than the budget, which its header shows before anything is allocated; then `why` gets the reason, for the
/// player.
/// How many of a PNG file's bytes hold its picture: those of its image data chunks, as far as the file holds
/// them. What a decoding may cost is weighed against these alone, since the decoder skips the rest unread.
std::uint64_t PngPictureDataBytes(std::span<const std::uint8_t> file);

std::optional<Engine::Picture> DecodePng(std::span<const std::uint8_t> file, const PictureBudget& budget,
                                         int leastSide = 0, int orientation = 1, std::string* why = nullptr);

}  // namespace Desktop
