#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "desktop/graphics/picture_budget.h"
#include "engine/render/picture.h"

namespace Desktop {

/// Decodes a JPEG file from any thread, turned as `orientation` says (the camera's, 1 for as stored). Grey,
/// colour, CMYK and YCCK files all give red, green and blue. Nothing for a file whose picture data are cut
/// short or corrupt (one that lacks only its end marker is whole), whose scans repeat or are more than the
/// common tools write, or one that would cost more memory or work than the budget; then `why` gets the
/// reason, for the player. Arithmetic-coded data that end early are read on with zeros, as the common
/// decoders read them, for their encoder's own may: they are refused only for markers that no encoder puts
/// in them, or for lacking restart intervals.
///
/// With a `leastSide`, it may decode at a half, a quarter or an eighth of the size, which is that many times
/// quicker, as long as the shorter side keeps at least that many pixels. A progressive file still needs its
/// coefficients at full size.
std::optional<Engine::Picture> DecodeJpeg(std::span<const std::uint8_t> file, const PictureBudget& budget,
                                          int leastSide = 0, int orientation = 1, std::string* why = nullptr);

/// The bytes of a JPEG file's scans: the coded data that make its picture, which the rest only describes.
std::uint64_t JpegPictureDataBytes(std::span<const std::uint8_t> file);

}  // namespace Desktop
