#pragma once

#include <filesystem>
#include <string>

#include "artwork_baker/geometry.h"

namespace ArtworkBaker {

/// The length of an artwork's longer side.
constexpr double ARTWORK_SIZE = 1000;

struct Piece {
    /// Clockwise, with y pointing up.
    Triangle corners;
    std::array<uint8_t, 3> color;
};

/// A finished picture, centred on the origin.
using Artwork = std::vector<Piece>;

/// Throws `std::runtime_error` at a bad drawing.
Artwork Bake(const std::string& svg);

/// As `Bake`, and the error names the file.
Artwork BakeFile(const std::filesystem::path& path);

/// The bytes of the ".mesh" file.
std::string EncodeMesh(const Artwork& artwork);

}  // namespace ArtworkBaker
