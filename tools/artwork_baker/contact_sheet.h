#pragma once

#include "artwork_baker/artwork.h"

namespace ArtworkBaker {

/// Writes a PNG of the artworks at the size of a gallery preview: on the light background at the left, and on
/// the dark one at the right.
void WriteContactSheet(const std::vector<Artwork>& artworks, const std::filesystem::path& path);

}  // namespace ArtworkBaker
