/*
 * Follows a photo on its way to a puzzle mesh: pixels are resized, cropped to a square, filtered,
 * turned into points and triangulated into numbered pieces. The early tests take single stages,
 * with inputs small enough to work out by hand. The later ones run the generator, first by a
 * direct call and then on a worker, which is given its Input, set off by Go and waited for before
 * Output is read.
 */
#include <gmock/gmock.h>

#include "base/errors.h"
#include "engine/render/texture.h"
#include "game/core/util/test_drawer.h"
#include "game/core/util/texture_extensions.h"
#include "game/puzzle/photo/points_manager.h"
#include "game/puzzle/photo/puzzle_generator.h"
#include "support/engine_test.h"
#include "support/matchers.h"

namespace {

using namespace Engine;
using namespace Kelvary::PhotoImport;
using namespace Texture2DExtensions;
using enum ImageFilterMode;
using PointsManager::MergeStrategy;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::IsNear;

using PhotoPipeline = Testing::EngineTest;

/// Transparent pixels whose red counts up in tens.
Pixels Ramp(int count) {
    Pixels pixels(count);
    for (int i = 0; i < count; ++i) {
        pixels[i].r = static_cast<std::uint8_t>(10 * i);
    }
    return pixels;
}

std::vector<int> Reds(const Pixels& pixels) {
    std::vector<int> reds;
    for (const Color32 pixel : pixels) {
        reds.push_back(pixel.r);
    }
    return reds;
}

TEST_F(PhotoPipeline, ResizesWithEachFilter) {
    const struct {
        ImageFilterMode mode;
        Size from, to;
        std::vector<int> reds;
    } cases[] = {
        // 2.5 and 3.5 both go to the even column.
        {Nearest, {5, 1}, {2, 1}, {0, 20}},
        {Nearest, {7, 1}, {2, 1}, {0, 40}},
        // 1.5 is past the row's end, and reads the next row, or else the last pixel.
        {Nearest, {2, 2}, {4, 2}, {0, 0, 10, 20, 20, 20, 30, 30}},
        {Nearest, {2, 2}, {0, 2}, {}},
        {Bilinear, {3, 3}, {2, 2}, {0, 15, 45, 60}},
        {Average, {4, 2}, {2, 1}, {0, 15}},
        {Average, {1, 1}, {2, 1}, {0, 0}},
    };
    // The bilinear case steps 1.5 source pixels at a time: 1.5 * 10 = 15 along the row, 1.5 * 30 =
    // 45 for the next row, and 60 for both.
    for (const auto& [mode, from, to, reds] : cases) {
        const Pixels resized = *ResizeTexture(Ramp(from.width * from.height), from.width, from.height, mode,
                                              to.width, to.height);
        EXPECT_EQ(Reds(resized), reds);
        // Averaging makes the result opaque, while the other two filters carry over the source's
        // alpha of 0.
        EXPECT_THAT(resized, testing::Each(testing::Field(&Color32::a, mode == Average ? 255 : 0)));
    }
    EXPECT_THROW(ResizeTexture(Ramp(3), 2, 2, Nearest, 1, 1), Base::ArgumentError);
}

TEST_F(PhotoPipeline, CropsToTheCentredSquare) {
    Pixels tall = Ramp(10);
    // The crop works in place and returns the side. Of the 5 rows (5 - 2) / 2 = 1 is skipped, so
    // pixels 2 to 5 remain.
    EXPECT_EQ(CropToSquare(tall, 2, 5), 2);
    EXPECT_THAT(Reds(tall), ElementsAre(20, 30, 40, 50));

    Texture wide;
    SetPixels(wide, Ramp(10), 5, 2);
    // A side of 4 is asked for, but the square is 2 wide: it is cropped without being enlarged,
    // and an error is logged.
    EXPECT_EQ(ResizeAndCrop(wide, Bilinear, 4), 2);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Do not use Bilinear filter while upscaling")));
    EXPECT_THAT(Reds(wide.GetPicture().pixels), ElementsAre(10, 20, 60, 70));
    EXPECT_EQ(RealResize(wide, Nearest, 1.4f), (Size{3, 3}));
}

TEST_F(PhotoPipeline, FiltersGreyValuesOrSingleChannels) {
    Picture dots(4, 3, {0, 0, 0, 255});
    dots.pixels[5].r = 255;
    dots.pixels[6].b = 255;
    // The greys are 28 and 76: 8 * 28 - 76 and 8 * 76 - 28, scaled, biased and clamped.
    const TriangulationData data{.Colors = dots.pixels,
                                 .Width = 4,
                                 .Height = 3,
                                 .Matrix = ImageMatrix::Laplacian3x3(),
                                 .Factor = 0.5f};
    // 148 * 0.5 = 74 becomes 75 with the bias, and 580 * 0.5 = 290 stops at 255. Pixels on the rim
    // get no value, so 4 x 3 pixels give two.
    EXPECT_THAT(ImageProcessing::CalculateConvolutionMatrix(data), ElementsAre(75 / 255.0f, 1));

    const auto blur = [&](bool isGrey) {
        return ImageProcessing::ConvolutionFilter(Texture(dots), ImageMatrix::Gaussian3x3(), 1 / 16.0f, 0,
                                                  isGrey);
    };
    // The kernel weighs the centre 4 and a side neighbour 2: 255 * 4 / 16 = 63.75 and 255 * 2 / 16
    // = 31.875, both cut to whole numbers. In grey the first pixel is (4 * 28 + 2 * 76) / 16 =
    // 16.5, cut to 16.
    EXPECT_THAT(blur(false)->GetPicture().pixels,
                ElementsAre(Color32{63, 0, 31, 255}, Color32{31, 0, 63, 255}));
    EXPECT_THAT(blur(true)->GetPicture().pixels,
                ElementsAre(Color32{16, 16, 16, 255}, Color32{22, 22, 22, 255}));
}

TEST_F(PhotoPipeline, MergesWithTheNearestPointInReach) {
    const struct {
        float x;
        MergeStrategy strategy;
        PointsManager::Points result;
    } cases[] = {{6, MergeStrategy::Between, {{0}, {8}}},
                 {6, MergeStrategy::ToSource, {{0}, {6}}},
                 {6, MergeStrategy::ToTarget, {{0}, {10}}},
                 {18, MergeStrategy::Between, {{0}, {10}, {18}}}};
    for (const auto& [x, strategy, result] : cases) {
        PointsManager::Points points{{0}, {10}};
        // Both points lie within 8 of x = 6 and 10 is the nearer, so Between gives (6 + 10) / 2 =
        // 8. At 18 the distance is exactly 8, which is out of reach, so the point is added and
        // true returned.
        EXPECT_EQ(PointsManager::MergeOrAddTo({x}, points, 8, strategy), result.size() == 3);
        EXPECT_EQ(points, result);
    }
}

TEST_F(PhotoPipeline, PicksPointsOnEdgesCornersAndBorders) {
    constexpr int SIZE = 100;
    std::vector<float> weights(SIZE * SIZE);
    weights[50 * SIZE + 30] = 1;
    weights[56 * SIZE + 34] = 0.8f;
    // This is under the threshold, so its cell gets no point, whereas 0.8 just counts.
    weights[42 * SIZE + 50] = 0.7f;
    weights[5 * SIZE + 5] = 1;
    weights[27] = 1;
    // Cells of 20: the two strong pixels of the cell at (20, 40) give ((10, 10) + 0.8 * (14, 16)) / 2. The
    // bottom border has an edge; the others get the middle of their third empty cell.
    EXPECT_THAT(
        PointsManager::GeneratePoints([&](int pixel) { return weights.at(pixel); }, SIZE, 5, 0.8f, 8),
        ElementsAre(IsNear(Vector3{30.6f, 51.4f}), Vector3{0, 0}, Vector3{0, 99}, Vector3{99, 0},
                    Vector3{99, 99}, Vector3{70, 99}, Vector3{27, 0}, Vector3{0, 70}, Vector3{99, 70}));
}

TEST_F(PhotoPipeline, APlainPictureGivesBrightenedNumberedPieces) {
    // Red in the centred square, and blue beside it.
    Picture picture(60, 40, {0, 0, 255, 255});
    for (int y = 0; y < 40; ++y) {
        std::fill_n(picture.pixels.begin() + y * 60 + 10, 40, Color32{255, 0, 0, 255});
    }
    // Every third of a border's 8, 19 or 31 inner cells has a point, and n border points make n - 2
    // triangles.
    for (const auto& [detail, pieces] : {std::pair{-1.0f, 10}, {0.5f, 26}, {1.0f, 42}}) {
        PictureData input{picture.pixels, 60, 40, detail};
        PuzzleMeshData mesh;
        PuzzleGenerator::GenerateMeshAsync(input, mesh);
        // Pieces share no vertices, so there are three for each, and the last normal holds the
        // number of pieces in x.
        ASSERT_EQ(std::ssize(mesh.Vertices), 3 * pieces);
        EXPECT_EQ(mesh.Normals.back(), (Vector3{static_cast<float>(pieces), 0, 0}));
        EXPECT_THAT(mesh.Colors, testing::Each(Color32{255, 21, 21, 255}));
        EXPECT_THAT(mesh.Vertices,
                    testing::IsSupersetOf({Vector3{-199.5f, -199.5f}, Vector3{199.5f, 199.5f}}));
    }
}

TEST_F(PhotoPipeline, ADebugDrawerShowsTheTriangulation) {
    struct Counts : IDebugDraw {
        void DrawSphere(const Vector3&, float, const Color&) override { ++spheres; }
        void DrawLine(const Vector2&, const Vector2&, const Color&) override { ++lines; }
        int spheres = 0, lines = 0;
    } counts;
    const auto drawer = Make<TestDrawer>();
    PuzzleMeshData mesh;
    PuzzleGenerator::FromColorsMatrix({Pixels(404 * 404), 404, 404, 2}, mesh, &*drawer);
    drawer->Draw(counts);
    // The plain picture leaves its four corners, which make two triangles of three sides; four
    // more lines are drawn besides.
    EXPECT_EQ(counts.spheres, 4);
    EXPECT_EQ(counts.lines, 2 * 3 + 4);
}

TEST_F(PhotoPipeline, TheWorkerOutlivesFailedRunsAndEndsInMidRun) {
    TriangulationJob job;
    job.Start();
    const auto run = [&](PictureData input) {
        job.Input = std::move(input);
        job.Go();
        const RoutineHandle wait = Make<Component>()->StartRoutine(job.WaitFor());
        // A failed ASSERT leaves the lambda, not the test.
        ASSERT_TRUE(WaitUntil([&] { return !wait; }));
        Step();
    };
    run({});
    run({Ramp(3), 2, 2});
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("from an empty texture!"), HasSubstr("do not fill")));
    EXPECT_EQ(job.Output.ToString(), "Mesh data: v:0, t:0, c:0, n:0, uv:0");

    run({Pixels(4), 2, 2});
    EXPECT_EQ(job.Output.ToString(), "Mesh data: v:30, t:30, c:30, n:30, uv:30");
    // The job goes out of scope without a wait, so its destructor has to end a run that may still
    // be going.
    job.Go();
    Step();
}

}  // namespace
