#pragma once

#include "artwork_baker/drawing.h"

namespace ArtworkBaker {

/// No facet has a lower `Plumpness`.
constexpr double MIN_PLUMPNESS = 0.08;

struct Facet {
    /// In the drawing's units, with a positive `Turn`.
    Triangle corners;
    Surface surface;
};

/// Cuts what is seen of a drawing into triangles that meet edge to edge, ordered from back to front.
/// Throws `std::runtime_error` if that cannot be done without a sliver.
std::vector<Facet> CutIntoFacets(const Drawing& drawing);

}  // namespace ArtworkBaker
