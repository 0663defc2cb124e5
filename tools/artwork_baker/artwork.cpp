/*
 * Turns an SVG drawing into coloured triangles scaled to the game's size, and those into the bytes
 * of a mesh file. Bake parses the drawing, cuts it into facets, shades them while they are still
 * in sheet coordinates, and only then centres, scales and flips them. BakeFile adds reading and
 * the file's name in errors. EncodeMesh numbers the pieces by their order in the artwork, so that
 * order is part of the output.
 */
#include "artwork_baker/artwork.h"

#include <bit>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "artwork_baker/shading.h"

namespace ArtworkBaker {
namespace {

constexpr size_t MAX_PIECES = 9999;

/// The game takes a mesh with a side of one of these lengths for fitted already, and would not scale it.
constexpr double FITTED_SIZES[] = {350, 600, 900};

/// The factor that takes a side of the drawing to the mesh, where it is stretched a hair past a fitted size.
double ScaleOfSide(double side, double longerSide) {
    // For a drawing of 50 x 30 the scale is 20, which makes the short side 600, a fitted size.
    // That side alone gets 20.02 and comes out 600.6 long.
    const double scale = ARTWORK_SIZE / longerSide;
    const auto isNear = [&](double size) { return std::abs(side * scale - size) < 0.1; };
    return std::ranges::any_of(FITTED_SIZES, isNear) ? scale * 1.001 : scale;
}

// Weighs each corner by the length of the side opposite. For the corners 0,0 4,0 0,3 the weights
// are 5, 3 and 4, which gives 1,1. Corners that all coincide would divide by zero.
Point Incentre(const Triangle& t) {
    const double a = Distance(t[1], t[2]);
    const double b = Distance(t[2], t[0]);
    const double c = Distance(t[0], t[1]);
    return (t[0] * a + t[1] * b + t[2] * c) * (1 / (a + b + c));
}

// Writes the low byte first on any machine: 3 becomes 03 00 00 00.
void AppendWord(std::string& bytes, uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<char>(word >> shift));
    }
}

}  // namespace

Artwork Bake(const std::string& svg) {
    const Drawing drawing = ParseDrawing(svg);
    const std::vector<Facet> facets = CutIntoFacets(drawing);
    // Has to come before the bounds are used, since without facets there is no size to divide by.
    if (facets.empty() || facets.size() > MAX_PIECES) {
        throw std::runtime_error(facets.empty() ? "nothing can be seen"
                                                : "too many pieces: raise data-facet");
    }
    Bounds bounds;
    for (const Facet& facet : facets) {
        bounds.Add(facet.corners);
    }
    const Point centre = Lerp(bounds.min, bounds.max, 0.5);
    const Point size = bounds.Size();
    const double longerSide = std::max(size.x, size.y);
    // The minus turns y from pointing down to pointing up, which also makes the corners run
    // clockwise. The two factors may differ by a thousandth.
    const Point scale{ScaleOfSide(size.x, longerSide), -ScaleOfSide(size.y, longerSide)};

    Artwork artwork;
    for (const Facet& facet : facets) {
        const Color color = Shade(drawing, facet);
        Piece& piece = artwork.emplace_back();
        for (int i = 0; i < 3; ++i) {
            const Point offset = facet.corners[i] - centre;
            piece.corners[i] = {offset.x * scale.x, offset.y * scale.y};
            // Needs channels from 0 to 1: 0.5 becomes 128, but anything that rounds to 256 would
            // wrap to 0.
            piece.color[i] = static_cast<uint8_t>(std::lround(color[i] * 255));
        }
    }
    return artwork;
}

Artwork BakeFile(const std::filesystem::path& path) {
    try {
        std::ostringstream svg;
        // Inserting a stream buffer that yields no characters sets the fail bit, so this one test
        // covers a file that will not open and an empty one.
        if (!(svg << std::ifstream(path).rdbuf())) {
            throw std::runtime_error("the file is missing or empty");
        }
        return Bake(svg.str());
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(path.string() + ": " + error.what());
    }
}

std::string EncodeMesh(const Artwork& artwork) {
    std::string bytes = "MESH";
    // Counts vertices, not pieces.
    AppendWord(bytes, static_cast<uint32_t>(3 * artwork.size()));
    double number = 0;
    for (const auto& [corners, color] : artwork) {
        ++number;
        const Point incentre = Incentre(corners);
        for (const Point corner : corners) {
            // Position, normal and UV.
            for (const double value : {corner.x, corner.y, 0.0, number, incentre.x, incentre.y, 0.0, 0.0}) {
                // The piece's number and its incentre travel where a normal and the UV's
                // neighbours would be, giving the game them per vertex; floats hold these small
                // whole numbers exactly.
                AppendWord(bytes, std::bit_cast<uint32_t>(static_cast<float>(value)));
            }
            bytes.append(color.begin(), color.end());
            // Opaque alpha, which completes the 36 bytes of a vertex.
            bytes.push_back('\xff');
        }
    }
    return bytes;
}

}  // namespace ArtworkBaker
