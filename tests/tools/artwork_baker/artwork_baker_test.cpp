/*
 * Drives the artwork baker from SVG text to mesh bytes and checks what comes out at several
 * stages: the parsed drawing, its facets, the baked pieces and the encoded file. Poly and Svg
 * build small drawings in memory, while one test walks a directory of real ones. Overlap and
 * IsWellInside supply the geometry for that sweep, in which facets must neither overlap nor leave
 * gaps. The expected numbers follow from the coordinates in the drawings, so a changed drawing
 * needs new numbers.
 */
#include <gmock/gmock.h>

#include <cstring>
#include <fstream>

#include "artwork_baker/artwork.h"
#include "artwork_baker/facets.h"

namespace ArtworkBaker {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr char SQUARE[] = "0,0 100,0 100,100 0,100";

// Passing attributes replaces the default fill instead of adding to it, so a solid or a marking
// has to bring its own. The values are set in single quotes and can't contain one.
std::string Poly(const std::string& points, const std::string& attributes = "fill='#808080'") {
    return "<polygon points='" + points + "' " + attributes + "/>";
}

std::string Svg(const std::string& polygons) {
    return "<svg><g id='part'>" + polygons + "</g></svg>";
}

/// Two triangles are apart exactly when a side of one has all of the other outside it.
bool Overlap(const Triangle& a, const Triangle& b) {
    // Counts on corners that run so that a triangle's own third corner gives a positive Turn. Zero
    // counts as outside, so neighbours that share a side or a corner do not overlap.
    const auto hasOutside = [](const Triangle& own, const Triangle& other) {
        for (int i = 0; i < 3; ++i) {
            if (std::ranges::all_of(other, [&](Point p) { return Turn(own[i], own[(i + 1) % 3], p) <= 0; })) {
                return true;
            }
        }
        return false;
    };
    return !hasOutside(a, b) && !hasOutside(b, a);
}

/// Welding may open or close a narrow gap, so only points well inside the picture must be covered.
bool IsWellInside(const Drawing& drawing, Point point) {
    // A point over nothing needs no facet. Otherwise the same solid and paint must also show two
    // units away in four directions, which leaves out points near an outline.
    const Surface surface = drawing.SurfaceAt(point);
    if (surface.IsEmpty()) {
        return false;
    }
    return std::ranges::all_of(std::array<Point, 4>{{{2, 0}, {-2, 0}, {0, 2}, {0, -2}}},
                               [&](Point step) { return drawing.SurfaceAt(point + step) == surface; });
}

TEST(ArtworkBaker, LayersFlattenIntoWhatIsSeenOfThem) {
    // A square with a hole, a second one over its corner, and a stripe painted across both and beyond.
    const Drawing drawing =
        ParseDrawing(Svg(Poly("0,0 60,0 60,60 0,60") + Poly("40,40 80,40 80,80 40,80") +
                         Poly("-20,45 100,45 100,55 -20,55", "class='marking' fill='#ff0000'") +
                         Poly("10,10 30,10 30,30 10,30", "class='hole'")));
    // Indexed by shape in drawing order. The first square has 3600, less 400 under the second, 400
    // in the hole and 400 under the stripe: 2400. The second has 1600 less 400 of stripe: 1200.
    // The stripe is 10 high and shows only where a solid lies, from x 0 to 80: 800. The hole
    // itself shows nowhere.
    std::array<double, 4> areas{};
    for (const Facet& facet : CutIntoFacets(drawing)) {
        areas.at(facet.surface.paint) += Area(facet.corners);
    }
    EXPECT_THAT(areas, testing::Pointwise(testing::DoubleNear(0.01), {2400.0, 1200.0, 800.0, 0.0}));
}

TEST(ArtworkBaker, OutlinesThatAlmostMeetAreWelded) {
    const Drawing drawing =
        ParseDrawing(Svg(Poly("0,0 50,0 50,50 0,50") + Poly("50.3,9 90,9 90,41 50.3,41")));
    // The gap runs from x 50 to 50.3, and the point looked up below lies in the middle of it,
    // where neither polygon reaches. Only a weld can put a facet there.
    const std::vector<Facet> facets = CutIntoFacets(drawing);
    EXPECT_TRUE(std::ranges::any_of(facets, [](const Facet& facet) {
        return Contains({facet.corners.begin(), facet.corners.end()}, {50.15, 25.01});
    }));
}

TEST(ArtworkBaker, NoDrawingOfTheGameHasGapsOverlapsOrSlivers) {
    int drawings = 0;
    for (const auto& file : std::filesystem::directory_iterator(MOSARO_DRAWINGS_DIR)) {
        // Names the drawing in the message of a failure, since the assertions below give only
        // numbers.
        SCOPED_TRACE(file.path());
        ++drawings;
        std::ifstream stream(file.path());
        const Drawing drawing = ParseDrawing({std::istreambuf_iterator<char>(stream), {}});
        const std::vector<Facet> facets = CutIntoFacets(drawing);
        std::vector<Polygon> outlines;
        for (const Facet& facet : facets) {
            ASSERT_GE(Plumpness(facet.corners), MIN_PLUMPNESS);
            // The count includes the facet itself, which overlaps itself by this test, so 1 means
            // that no other does. It compares all pairs, and its cost grows with the square of the
            // number of facets.
            ASSERT_EQ(std::ranges::count_if(
                          facets, [&](auto& other) { return Overlap(facet.corners, other.corners); }),
                      1);
            outlines.emplace_back(facet.corners.begin(), facet.corners.end());
        }
        // The odd starting fractions with steps of 3 keep the samples off whole coordinates. The
        // facets are searched first, so the drawing is asked only about points that none of them
        // covers.
        for (Point point{0, 0.137}; point.y < 100; point.y += 3) {
            for (point.x = 0.291; point.x < 100; point.x += 3) {
                ASSERT_TRUE(
                    std::ranges::any_of(outlines, [&](auto& outline) { return Contains(outline, point); }) ||
                    !IsWellInside(drawing, point))
                    << "a gap at " << point.x << "," << point.y;
            }
        }
    }
    // An empty directory would otherwise pass without having checked anything.
    EXPECT_GT(drawings, 0);
}

TEST(ArtworkBaker, MeshIsCentredUprightAndNumberedPieceByPiece) {
    // Mirrors the 36 bytes that EncodeMesh writes for a vertex: eight floats and four colour
    // bytes, without padding. The order of the fields must change together with the encoder.
    struct Vertex {
        float x, y, z, number, incentreX, incentreY, u, v;
        std::array<uint8_t, 4> color;
    };
    // 50 x 30 would come out 600 high, which the game takes for fitted already.
    const std::string svg = Svg(Poly("45,10 70,40 20,40"));
    const std::string bytes = EncodeMesh(Bake(svg));
    // Baking twice must give the same bytes, so the noise that shifts points may not depend on
    // earlier runs.
    EXPECT_EQ(bytes, EncodeMesh(Bake(svg)));
    ASSERT_TRUE(bytes.starts_with("MESH"));
    uint32_t count;
    std::memcpy(&count, &bytes[4], sizeof count);
    // Has to stop the test on a mismatch: the copy below takes its length from the bytes but its
    // room from the count, and would run past the vector if they disagreed.
    ASSERT_EQ(bytes.size(), 8 + count * sizeof(Vertex));
    std::vector<Vertex> vertices(count);
    std::memcpy(vertices.data(), &bytes[8], bytes.size() - 8);

    Bounds bounds;
    for (size_t i = 0; i < count; i += 3) {
        Polygon corners;
        for (const Vertex& vertex : {vertices[i], vertices[i + 1], vertices[i + 2]}) {
            // Pieces are numbered from 1 and their three vertices share the number: vertices 3 to
            // 5 belong to piece 2.
            EXPECT_EQ(vertex.number, i / 3 + 1);
            EXPECT_EQ(vertex.color, vertices[i].color);
            EXPECT_EQ(vertex.color[3], 255);
            EXPECT_THAT((std::array{vertex.z, vertex.u, vertex.v}), testing::Each(0));
            corners.push_back({vertex.x, vertex.y});
        }
        // A negative turn is clockwise here, where y points up.
        EXPECT_LT(Turn(corners[0], corners[1], corners[2]), 0);
        const Point incentre{vertices[i].incentreX, vertices[i].incentreY};
        // A point equally far from the sides is the incentre; the tolerance allows for the
        // rounding to float.
        EXPECT_NEAR(Distance(incentre, Side(corners, 0)), Distance(incentre, Side(corners, 1)), 0.01);
        bounds.Add(corners);
    }
    EXPECT_EQ(bounds.min + bounds.max, Point{});
    EXPECT_EQ(bounds.Size().x, 1000);
    // The width of 50 becomes 1000, a scale of 20. The height of 30 would then be 600, so it is
    // stretched by 1.001 to 600.6.
    EXPECT_NEAR(bounds.Size().y, 600.6, 0.01);
    // The tip at x 45 is midway between 20 and 70, so centring puts it at 0. It has the smallest y
    // on the sheet and must have the largest in the mesh.
    EXPECT_EQ(std::ranges::max(vertices, {}, &Vertex::y).x, 0) << "the tip points up";
}

// The square spans -500 to 500 once baked. Only facets centred well into the upper left or lower
// right corner are compared with the fill of 0x80; those between may go either way.
TEST(ArtworkBaker, LightFallsFromTheUpperLeft) {
    for (const auto& [corners, color] : Bake(Svg(Poly(SQUARE)))) {
        const Point centre = Centroid(corners);
        if (centre.x < -250 && centre.y > 250) {
            EXPECT_GT(color[1], 0x80);
        } else if (centre.x > 250 && centre.y < -250) {
            EXPECT_LT(color[1], 0x80);
        }
    }
}

TEST(ArtworkBaker, BadDrawingsAreRefusedWithTheReason) {
    // Each row pairs a drawing with a part of the message it must cause. The row with nan is there
    // because a number parser accepts that word, so the range check has to catch it. The last row
    // gives its length explicitly, since a plain literal would end at the NUL and lose the bytes
    // after it.
    const struct {
        std::string svg, reason;
    } cases[] = {
        {"<svg><g>", "XML"},
        {"<svg/>", "empty"},
        {Svg("<circle r='5'/>"), "group \"part\": <circle> is not supported"},
        {Svg(Poly("0,0 9,0 9")), "pairs"},
        {Svg(Poly("0,0 9,0 9,x")), "not a number"},
        {Svg(Poly("0,0 9,0 9,nan")), "off the 100 x 100 sheet"},
        {Svg(Poly("0,0 50,50 50,0 0,40")), "crosses itself"},
        {Svg(Poly("0,0 10,10 20,20")), "encloses nothing"},
        {Svg(Poly(SQUARE, "fill='red'")), "#rrggbb"},
        {Svg(Poly(SQUARE, "fill='#808080' data-facet='0'")), "data-facet"},
        {Svg(Poly(SQUARE, "fill='#808080' transform='scale(2)'")), "transforms"},
        {Svg(Poly(SQUARE, "fill='#808080' class='marking'")), "needs a solid"},
        {Svg(Poly(SQUARE) + Poly(SQUARE, "class='hole'")), "nothing can be seen"},
        {Svg(Poly(SQUARE, "fill='#808080'")) + std::string("\0<<", 3), "NUL"},
    };
    for (const auto& bad : cases) {
        EXPECT_THAT([&] { Bake(bad.svg); }, ThrowsMessage<std::runtime_error>(HasSubstr(bad.reason)))
            << bad.svg;
    }
    // BakeFile must put the path before the reason, also for a file that does not exist.
    EXPECT_THAT([] { BakeFile("Nowhere.svg"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("Nowhere.svg: ")));
}

}  // namespace
}  // namespace ArtworkBaker
