#pragma once

#include "artwork_baker/facets.h"

namespace ArtworkBaker {

/// The facet's colour when its solid is inflated like a cushion and lit from the upper left.
Color Shade(const Drawing& drawing, const Facet& facet);

}  // namespace ArtworkBaker
