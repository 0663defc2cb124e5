/*
 * Checks how outlines become triangles, how colours convert to a 0 to 240 scale and back, how the
 * two grids place and refuse cells, and how polygons and wireframes are drawn. The plain tests
 * call functions and value types directly. The tests on the fixture go through a scene: they
 * create components under a camera, then compare pixels or read back the shared mesh's triangles,
 * normals and UVs.
 */
#include <gmock/gmock.h>

#include "engine/assets/resources.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/util/grids.h"
#include "game/puzzle/geometry/hsl_color.h"
#include "game/puzzle/geometry/polygon_mesh.h"
#include "game/puzzle/geometry/triangulator.h"
#include "game/puzzle/geometry/wireframe.h"
#include "game/register_types.h"
#include "support/matchers.h"
#include "support/screen_test.h"

namespace {

using namespace Engine;
using namespace Quorin::Geometry;
using Kelvary::WireframeView;
using Quorin::HSLColor;
using testing::ElementsAre;
using Testing::IsNear;
using Outline = std::vector<Vector3>;

// Both outlines run counter-clockwise with y upwards; the expected indices and the side on which a
// wireframe lies depend on it.
const Outline SQUARE{{0, 0}, {200, 0}, {200, 200}, {0, 200}};
const Outline CORNER{{0, 0}, {400, 0}, {0, 300}};
constexpr Color32 RED{255, 0, 0, 255}, BLACK{0, 0, 0, 255};

TEST(Triangulator, ClipsEars) {
    // The square gives the same two triangles whichever way it is listed: 3, 2, 1 is (0, 200),
    // (200, 200), (200, 0), and so is 0, 1, 2 of the reversed list. The outline that crosses
    // itself yields one triangle instead of two.
    const std::pair<Outline, std::vector<int>> cases[] = {
        {SQUARE, {3, 2, 1, 1, 0, 3}},
        {{SQUARE.rbegin(), SQUARE.rend()}, {0, 1, 2, 2, 3, 0}},
        {CORNER, {1, 0, 2}},
        {{{0, 0}, {1, 0}}, {}},
        {{{0, 0}, {1, 1}, {1, 0}, {0, 1}}, {3, 2, 1}},
        // An arrowhead, whose first convex corner is no ear because the notch lies in it.
        {{{0, 0}, {4, 0}, {1, 1}, {0, 4}}, {0, 3, 2, 2, 1, 0}},
    };
    for (const auto& [outline, indices] : cases) {
        EXPECT_EQ(Triangulator::Triangulate(outline, 0), indices);
    }
    // The second argument is added to each index, as for a mesh that already holds 10 vertices: 1,
    // 0, 2 becomes 11, 10, 12.
    EXPECT_THAT(Triangulator::Triangulate(CORNER, 10), ElementsAre(11, 10, 12));
}

TEST(HslColor, ConvertsBothWaysAndClamps) {
    for (const Color color :
         {Color{0.9f, 0.2f, 0.4f, 1}, {0.1f, 0.5f, 0.2f, 1}, {0.6f, 0.7f, 1, 1}, {0.3f, 0.3f, 0.3f, 1}}) {
        EXPECT_TRUE(IsNear(Color32::From(HSLColor(color).ToColor()), Color32::From(color), 1));
    }
    HSLColor red(RED.ToColor());
    EXPECT_EQ(red.ToString(), "H: 0 S: 240 L: 120");
    red.SetLuminosity(130);
    // Saturation is clamped to 0 to 240, so 300 counts as full and -5 as none. Luminosity 130 /
    // 240 is 0.542: the weaker channels are 2 * 0.542 - 1 = 0.08, and the later grey is 0.542 *
    // 255 = 138.
    red.SetSaturation(300);
    EXPECT_EQ(red.ToRGBString(), "R: 1 G: 0.08 B: 0.08");
    red.SetSaturation(-5);
    EXPECT_EQ(red.ToColor32(), (Color32{138, 138, 138, 255}));
}

TEST(Grids, AListedGridGrowsOnlyDownwards) {
    ListedGrid<int> grid(2);
    EXPECT_EQ(grid.ToString(), "[Empty grid]");
    // Writing to row 1 of the empty grid creates row 0 as well, filled with zeros. Get adds no
    // rows, so j = 2 throws below.
    grid.Set(1, 1, 7);
    EXPECT_EQ(grid.ToString(), "0: [0, 0]\n1: [0, 7]\n");

    const std::pair<Point2, std::string> outside[] = {
        {{2, 0}, "i = 2"}, {{-1, 0}, "i = -1"}, {{0, 2}, "j = 2"}};
    for (const auto& [cell, parameter] : outside) {
        EXPECT_THAT([&] { grid.Get(cell.x, cell.y); }, testing::Throws<Base::ArgumentError>(testing::Property(
                                                           &Base::ArgumentError::ParameterName, parameter)));
    }
    EXPECT_THROW(grid.Set(0, -1, 1), Base::ArgumentOutOfRangeError);
}

TEST(Grids, AMatrixFillsAroundItsBigCells) {
    GridMatrix matrix(3, 4);
    // The big cell takes the 2 x 2 block from (0, 0) to (1, 1). Elements then fill free cells row
    // by row: 8 gets (2, 0), 9 gets (2, 1) and 10 starts row 2.
    matrix.SetBigCell(0, 0, 7);
    for (const int element : {8, 9, 10}) {
        matrix.AddElement(element);
    }
    EXPECT_EQ(matrix.GetElementPosition(9), (Point2{2, 1}));
    EXPECT_EQ(matrix.GetElementPosition(10), (Point2{0, 2}));
    EXPECT_EQ(matrix.GetElementPosition(11), (Point2{-1, -1}));
    EXPECT_EQ(matrix.GetNumberOfRows(), 3);

    // The block would need column 3 of a grid that is 3 wide, but column 2 is written before the
    // throw, so (2, 3) keeps the 5. No row is wholly free after that, and the row count turns from
    // 3 to -1.
    EXPECT_THROW(matrix.SetBigCell(2, 2, 5), Base::IndexOutOfRangeError);
    EXPECT_EQ(matrix.GetCell(2, 3), 5);
    EXPECT_TRUE(matrix.IsFreeCell(0, 3));
    EXPECT_EQ(matrix.GetNumberOfRows(), -1);
}

class Polygons : public Testing::ScreenTest {
protected:
    Polygons() {
        Libraries::Game::RegisterTypes();
        MakeCamera();
    }

    Ref<PolygonMesh> MakePolygon(const Outline& outline, const Ref<Transform>& parent = {}) {
        const auto polygon = SceneObject::Create("Polygon", parent)->AddComponent<PolygonMesh>();
        polygon->SetVertices(outline);
        polygon->SetColor(RED.ToColor());
        return polygon;
    }
};

TEST_F(Polygons, ShowTheirColourInEitherModeWithoutTintingOthers) {
    const auto polygon = MakePolygon(SQUARE);
    for (const auto mode : {PolygonColorMode::Mesh, PolygonColorMode::Material, PolygonColorMode::Mesh}) {
        const Color32 color = mode == PolygonColorMode::Mesh ? RED : Color32{0, 255, 0, 255};
        polygon->SetColorMode(mode);
        polygon->SetColor(color.ToColor());
        Step();
        EXPECT_TRUE(IsNear(PixelAtWorld(50, 150), color));
    }
    EXPECT_EQ(polygon->Size(), (Vector3{200, 200, 0}));
    EXPECT_EQ(Resources::Load<Material>("Materials/PolygonMesh")->MainColor(), Color::White());
}

TEST_F(Polygons, BakeIntoOneNumberedMeshThatSurvivesCopying) {
    const auto baker = Make<MeshBaker>();
    MakePolygon(CORNER, MakePolygon(CORNER, baker->GetTransform())->GetTransform());
    baker->Bake(true);
    EXPECT_EQ(baker->GetTransform().ChildCount(), 0);

    const auto mesh = Instantiate(baker)->GetComponent<MeshFilter>()->SharedMesh();
    // The second piece's indices are moved up by the three vertices of the first, and x of a
    // normal carries the piece's number, counted from 1.
    EXPECT_THAT(mesh->Triangles(), ElementsAre(1, 0, 2, 4, 3, 5));
    EXPECT_THAT(mesh->Normals().at(2), IsNear(Vector3{1, 100, 100}));
    EXPECT_THAT(mesh->Normals().at(3), IsNear(Vector3{2, 100, 100}));

    MakePolygon(CORNER, baker->GetTransform());
    MakePolygon(SQUARE, baker->GetTransform());
    baker->Bake(true);
    EXPECT_EQ(baker->GetComponent<MeshFilter>()->SharedMesh()->Normals(), Outline(7));

    baker->Bake(true);
    EXPECT_TRUE(WasLogged("No PolygonMeses"));
    EXPECT_TRUE(IsNear(PixelAtWorld(50, 50), RED)) << "Only the copy is left to draw.";
}

TEST_F(Polygons, AWireframeIsAMiteredLineOfTheChosenWidth) {
    WireframeMeshBuilder builder(8);
    builder.AddPolygon(SQUARE, Color::White());
    const auto view = Make<WireframeView>();
    view->Init(builder, {}, false);
    view->SetLineWidth(20);
    view->SetColor(RED.ToColor());
    // The outline runs counter-clockwise, so the line lies outside it.
    for (const Vector2 point : {Vector2{100, -10}, {210, 100}, {100, 210}, {-10, 100}, {-16, -16}}) {
        // The point (-16, -16) tells a mitre from a round join: it is 22.6 from the corner, beyond
        // a radius of 20, but inside the square that reaches to (-20, -20).
        EXPECT_TRUE(IsNear(PixelAtWorld(point.x, point.y), RED)) << point;
    }
    EXPECT_TRUE(IsNear(PixelAtWorld(100, 10), BLACK));
    EXPECT_TRUE(IsNear(PixelAtWorld(100, -26), BLACK));
}

TEST_F(Polygons, AWireframeFindsAndHidesItsDigits) {
    const auto view = Make<WireframeView>();
    for (const bool withoutFrame : {true, false}) {
        view->Init(WireframeMeshBuilder(0), {{.Idx = 7}, {.Idx = 12}}, withoutFrame);
        EXPECT_THROW(view->HideNumbers(), Base::IndexOutOfRangeError);
        // A framed piece has six frame vertices before its digits, which take four each: 6 + 4 for
        // 7 and 6 + 8 for 12 make 24. Without frames the walk uses the first 12.
        view->MeshFilter()->SharedMesh()->SetUvs(std::vector<Vector2>(24));
        std::string walk;
        view->ForNumberUvs([&](char digit, std::vector<Vector2>&, int vertex, int piece) {
            walk += digit + Base::Format("@{0}/{1} ", vertex, piece);
        });
        EXPECT_EQ(walk, withoutFrame ? "7@0/0 1@4/1 2@8/1 " : "7@6/0 1@16/1 2@20/1 ");
    }
    view->HideNumbers();
    std::string hidden;
    for (const Vector2& uv : view->MeshFilter()->SharedMesh()->Uvs()) {
        hidden += uv == WireframeView::HIDDEN_UV ? 'x' : '.';
    }
    EXPECT_EQ(hidden, "......xxxx......xxxxxxxx");
}

}  // namespace
