#pragma once

#include <cstdint>
#include <span>

#include "engine/render/picture.h"

/// A camera stores its pixels as its sensor saw them, and writes down how the picture is to be turned and
/// mirrored for showing, as the EXIF orientation: 1 is as stored, 3 half a turn, 6 a quarter turn clockwise,
/// 8 a quarter turn anticlockwise, and 2, 4, 5 and 7 those with a mirror.
///
/// Files come from outside: everything here reads only within the bytes that it is given, and a block that is
/// cut short, malformed or absent reads as 1.
namespace Engine::CameraOrientation {

constexpr int AS_STORED = 1;

/// The orientation in a JPEG file's EXIF block (its first APP1 segment that starts "Exif").
int OfJpeg(std::span<const std::uint8_t> file);

/// The orientation in a PNG file's "eXIf" chunk.
int OfPng(std::span<const std::uint8_t> file);

/// The orientation in an EXIF block from its TIFF header on (after the "Exif" and its two zeros).
int OfExif(std::span<const std::uint8_t> tiff);

/// The picture as stored, turned to stand as the camera saw it. Values outside 1 to 8 change nothing.
Picture Apply(Picture stored, int orientation);

}  // namespace Engine::CameraOrientation
