/*
 * Turns pixels into a mesh of single-coloured triangles. GenerateMeshAsync shrinks the picture,
 * wraps it in a TriangulationData and passes that to FromColorsMatrix, which picks points,
 * triangulates them and samples a colour for each triangle. The result is plain lists, which
 * ApplyMeshData copies into an engine mesh as a separate, later step.
 */
#include "game/puzzle/photo/puzzle_generator.h"

#include <algorithm>

#include "base/text.h"
#include "engine/core/log.h"
#include "engine/math/delaunay.h"
#include "engine/render/mesh.h"
#include "game/core/util/geometry_helper.h"
#include "game/core/util/test_drawer.h"
#include "game/core/util/texture_extensions.h"
#include "game/puzzle/geometry/hsl_color.h"
#include "game/puzzle/photo/points_manager.h"

namespace Kelvary::PhotoImport {

std::string PictureData::ToString() const {
    return Base::Format("Picture data: {0} pixels ({1}x{2}), LOD: {3}", Colors.size(), Width, Height, LOD);
}

std::string PuzzleMeshData::ToString() const {
    return Base::Format("Mesh data: v:{0}, t:{1}, c:{2}, n:{3}, uv:{4}", Vertices.size(), Triangles.size(),
                        Colors.size(), Normals.size(), UVs.size());
}

namespace PuzzleGenerator {

namespace {

using namespace Engine;

constexpr float FEWEST_CELLS = 10;
constexpr float MOST_CELLS = 32;
/// On `HSLColor`'s scale. A mean is duller than the pixels that it stands for.
constexpr float EXTRA_SATURATION = 30;
constexpr float EXTRA_LUMINOSITY = 10;
/// All pieces lie flat.
constexpr Vector4 TANGENT{1, 0, 0, 1};

void ReduceToSquare(PictureData& picture, int side) {
    using namespace Texture2DExtensions;
    // Cropping first lets both sides scale by the same factor, so nothing is stretched. Width and
    // Height must follow the new pixels, since they are looked up at y * Width + x.
    const int cropped = CropToSquare(picture.Colors, picture.Width, picture.Height);
    picture.Colors = *ResizeTexture(picture.Colors, cropped, cropped, ImageFilterMode::Nearest, side, side);
    picture.Width = picture.Height = side;
}

PointsManager::Points FindPoints(const TriangulationData& data) {
    const std::vector<float> edges = ImageProcessing::CalculateConvolutionMatrix(data);
    const auto weightOf = [&edges](int pixel) { return edges.at(pixel); };
    return PointsManager::GeneratePoints(weightOf, std::min(data.DownscaleTo, data.Width), data.EdgePoints,
                                         data.Tolerance, data.MergeDist);
}

Color32 Brighten(Color32 pixel) {
    Quorin::HSLColor hsl(pixel.ToColor());
    hsl.SetSaturation(hsl.Saturation() + EXTRA_SATURATION);
    hsl.SetLuminosity(hsl.Luminosity() + EXTRA_LUMINOSITY);
    const auto byte = [](float value) {
        // Without the clamp, a channel of 1.2 would become 306 and wrap round to 50 in the byte.
        return static_cast<std::uint8_t>(Math::RoundToInt(Math::Clamp01(value) * 255));
    };
    const Color color = hsl.ToColor();
    return {byte(color.r), byte(color.g), byte(color.b), 255};
}

/// Black for a triangle so thin that it holds no pixel. The corners come from the edge image, which lacks the
/// picture's rim, so the pixels are those a rim's width down and to the left.
Color32 ColorUnder(const TriangulationData& data, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 min = Vector3::Min(a, Vector3::Min(b, c)), max = Vector3::Max(a, Vector3::Max(b, c));
    Texture2DExtensions::ColorSum sum;
    // Tests the pixels of the bounding box without its upper ends: corners (2, 1), (6, 1) and (2,
    // 5) give x from 2 to 5 and y from 1 to 4, so 16 tests.
    for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y) {
        for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x) {
            if (GeometryHelper::InTriangle(Vector3{static_cast<float>(x), static_cast<float>(y)}, a, b, c)) {
                sum.Add(data.Colors[y * data.Width + x]);
            }
        }
    }
    return sum.IsEmpty() ? Color32{0, 0, 0, 255} : Brighten(sum.Mean());
}

void ShowIn(TestDrawer& drawer, const PointsManager::Points& points,
            std::span<const IndexedTriangle> triangles) {
    drawer.Points = points;
    drawer.DelaunayTriangulation.clear();
    for (const IndexedTriangle& corners : triangles) {
        // Corners 0-1, 1-2 and 2-0 each give a line, so a side that two triangles share is listed
        // twice.
        for (int i = 0; i < 3; ++i) {
            drawer.DelaunayTriangulation.push_back(
                {points[corners[i]].XY(), points[corners[(i + 1) % 3]].XY()});
        }
    }
}

}  // namespace

void GenerateMeshAsync(PictureData& input, PuzzleMeshData& data) {
    if (input.Colors.empty()) {
        Log::Error("Photo Import: Can't generate mesh from an empty texture!");
        return;
    }
    TriangulationData parameters;
    // With a Matrix of 5 rows the side is DownscaleTo + 4; the filter takes those 4 pixels off
    // again, which leaves an edge image of DownscaleTo to a side.
    ReduceToSquare(input, parameters.DownscaleTo + static_cast<int>(parameters.Matrix.size()) - 1);
    parameters.Colors = input.Colors;
    parameters.Width = input.Width;
    parameters.Height = input.Height;
    // An LOD of 0 gives 10 cells to a side, 0.5 gives 21, and 1 gives 32.
    parameters.EdgePoints = Math::FloorToInt(Math::Lerp(FEWEST_CELLS, MOST_CELLS, input.LOD));
    FromColorsMatrix(parameters, data);
}

void FromColorsMatrix(const TriangulationData& data, PuzzleMeshData& meshData, TestDrawer* testDrawer) {
    const PointsManager::Points points = FindPoints(data);
    std::vector<Vector2> flatPoints(points.size());
    // The order is kept, so the triangles' indices hold for points as well.
    std::ranges::transform(points, flatPoints.begin(), &Vector3::XY);
    const std::vector<IndexedTriangle> triangles = TriangulateDelaunay(flatPoints);
    if (testDrawer) {
        ShowIn(*testDrawer, points, triangles);
    }

    // Filled apart and moved over at the end, so an exception on the way leaves meshData as it
    // was.
    PuzzleMeshData mesh;
    float number = 0;
    for (const auto& [a, b, c] : triangles) {
        // Triangles share no vertices, as each has its own colour and number: the second one uses
        // indices 3, 4 and 5.
        const int first = static_cast<int>(mesh.Vertices.size());
        mesh.Vertices.insert(mesh.Vertices.end(), {points[a], points[b], points[c]});
        mesh.Triangles.insert(mesh.Triangles.end(), {first, first + 1, first + 2});
        mesh.Colors.insert(mesh.Colors.end(), 3, ColorUnder(data, points[a], points[b], points[c]));
        // Not a direction: x carries the triangle's number, counted from 1 and the same at its
        // three corners.
        mesh.Normals.insert(mesh.Normals.end(), 3, {++number, 0, 0});
    }
    mesh.UVs.resize(mesh.Vertices.size());
    GeometryHelper::OptimizeCenter(mesh.Vertices);
    meshData = std::move(mesh);
}

void ApplyMeshData(Mesh& mesh, const PuzzleMeshData& meshData) {
    // The old triangles go first, since their indices could lie beyond the end of a shorter new
    // vertex list.
    mesh.Clear();
    mesh.SetVertices(meshData.Vertices);
    mesh.SetTriangles(meshData.Triangles);
    mesh.SetColors32(meshData.Colors);
    mesh.SetNormals(meshData.Normals);
    mesh.SetUvs(meshData.UVs);
    mesh.SetTangents(std::vector(meshData.Vertices.size(), TANGENT));
}

}  // namespace PuzzleGenerator

}  // namespace Kelvary::PhotoImport
