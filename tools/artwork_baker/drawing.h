#pragma once

#include <string>

#include "artwork_baker/geometry.h"

namespace ArtworkBaker {

/// Red, green and blue from 0 to 1.
using Color = std::array<double, 3>;

enum class Role {
    Solid,    ///< A body of its own, rounded by the light.
    Marking,  ///< Paint on the solids of its group: cut to their outline, and lit as they are.
    Hole,     ///< Cuts away everything drawn before it.
};

struct Shape {
    Polygon outline;
    Role role = Role::Solid;
    int group = 0;
    Color topColor{};
    Color bottomColor{};
    /// The usual length of a facet's side.
    double facetSize = 0;
    /// 1 inflates a circle to a ball, 0 leaves it flat.
    double relief = 1;
};

/// What is seen at a point, as indices of shapes.
struct Surface {
    int solid = -1;
    /// The marking on the solid, or else the solid itself.
    int paint = -1;

    auto operator<=>(const Surface&) const = default;
    bool IsEmpty() const { return solid < 0; }
};

/// Coloured polygons from back to front, on a sheet about 100 units wide with y pointing down.
struct Drawing {
    std::vector<Shape> shapes;

    Surface SurfaceAt(Point point) const;
};

/// Reads the SVG dialect of docs/artworks.md. Throws `std::runtime_error` at anything else.
Drawing ParseDrawing(const std::string& svg);

}  // namespace ArtworkBaker
