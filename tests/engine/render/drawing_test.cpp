/*
 * Draws small scenes through the engine and judges them by the pixels that come back, and by
 * counts of renderers, draw calls and texture uploads. The helpers of DrawingTest put a coloured
 * mesh or a shader written on the spot before a camera; a test then changes one thing at a time
 * and looks again. PixelAtWorld and Capture show the scene as it stands at the call, while
 * ReadBack reads a render texture, or the screen for nullptr. At 540 by 960 pixels the view is
 * 1920 world units high, so a pixel is two units wide and world (0, 0) falls on pixel (270, 480).
 * PartlyShownDrawing puts NarrowDevice between the engine and the graphics device to learn which
 * rasters of a drawing are uploaded.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "engine/assets/resources.h"
#include "engine/render/draw.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/graphics.h"
#include "support/screen_test.h"

namespace Engine {
namespace {

using Testing::IsNear;

// Black is also what the tests expect wherever nothing is painted and no other background is set.
constexpr Color32 BLACK{0, 0, 0, 255};
constexpr Color32 WHITE{255, 255, 255, 255};
constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 GREEN{0, 255, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};

// The default material paints with the colours of the vertices, so the colour given to Square is
// the one to expect on the screen, as long as it is opaque and the material's main colour is left
// alone.
class DrawingTest : public Testing::ScreenTest {
protected:
    // Gives the filter its own copy of the mesh, so a caller may go on changing the one it passed
    // and show it again, and changing one renderer's mesh leaves the others as they are.
    Ref<MeshRenderer> Show(const Mesh& mesh, const Vector3& position = {}) {
        const auto renderer = Make<MeshRenderer>();
        renderer->Owner().AddComponent<MeshFilter>()->SetSharedMesh(std::make_shared<Mesh>(mesh));
        renderer->SetSharedMaterial(Resources::Load<Material>("Materials/VertexColor"));
        renderer->GetTransform().SetPosition(position);
        return renderer;
    }

    /// 200 units wide.
    Ref<MeshRenderer> Square(Color32 color, const Vector3& position = {}) {
        Mesh mesh;
        // The quad is centred on its object and covers 100 by 100 pixels on the small screen, from
        // 50 pixels left of the centre to 50 right of it.
        mesh.SetQuad({-100, -100}, {100, 100});
        mesh.SetColors32({color, color, color, color});
        return Show(mesh, position);
    }

    // Builds one file for both stages: the head stands before the #ifdef, so its declarations and
    // its directives belong to both, while each body becomes the main function of its own stage.
    // The file name is fixed, so a second call within a test writes over the first shader's file.
    std::shared_ptr<Material> WriteMaterial(const std::string& head, const std::string& vertex,
                                            const std::string& fragment) {
        // The closing brace follows the body directly, so a body that ends in a preprocessor line
        // has to bring its own line break, or the brace would become part of that line.
        WriteAsset("shaders/Test.glsl", head + "\n#ifdef VERTEX\nvoid main() {" + vertex +
                                            "}\n#else\nvoid main() {" + fragment + "}\n#endif\n");
        return std::make_shared<Material>(Shader::Find("Test"));
    }

    // Made anew for each test. Tests that restart the engine make another camera afterwards and
    // leave this one alone.
    const Ref<Camera> camera = MakeCamera();
};

// The rules are tried from the weakest to the strongest: each step gives the hidden square an
// advantage under the next stronger rule, while all the weaker ones still speak for the other
// square.
TEST_F(DrawingTest, PaintsBySortingOrderThenQueueThenDepthThenAge) {
    const auto red = Square(RED);
    const auto green = Square(GREEN);
    // Switching the older square off and on must not make it count as the newer one, so green,
    // made second, stays on top.
    red->SetEnabled(false);
    red->SetEnabled(true);
    EXPECT_TRUE(IsNear(PixelAtWorld(0, 0), GREEN));

    // A smaller z is nearer to the camera, and that outweighs being older.
    red->GetTransform().SetPosition({0, 0, -1});
    EXPECT_TRUE(IsNear(PixelAtWorld(0, 0), RED));
    // The queue belongs to the material, so green gets its own copy first; changing the shared one
    // would move red to the later queue as well.
    green->OwnMaterial()->SetRenderQueue(Material::DEFAULT_RENDER_QUEUE + 1);
    EXPECT_TRUE(IsNear(PixelAtWorld(0, 0), GREEN));
    red->SetSortingOrder(1);
    EXPECT_TRUE(IsNear(PixelAtWorld(0, 0), RED));

    // The object is gone only after the step, and what it covered has to show again.
    Destroy(Ref(red->Owner()));
    Step();
    EXPECT_TRUE(IsNear(PixelAtWorld(0, 0), GREEN));
}

// Counts the renderers that were drawn instead of looking at pixels, since a square outside the
// view would leave no pixels even if it had been sent to the device.
TEST_F(DrawingTest, LeavesOutWhatIsOutsideTheViewOrCannotBeDrawn) {
    camera->SetNearPlane(-50);
    camera->SetFarPlane(50);
    const struct {
        // The view reaches 540 units to either side and 960 up and down. At x 630 the left edge of
        // the square lies at 530, just inside; at 800 it lies at 700, and at y -1200 the upper
        // edge is at -1100, both outside. In depth, -49 and -51 lie on either side of the near
        // plane. A position that is not a number has to count as outside too.
        Vector3 position;
        int inView;
    } cases[] = {{{630, 0, 0}, 1}, {{800, 0, 0}, 0}, {{0, -1200, 0}, 0}, {{0, 0, -49}, 1},
                 {{0, 0, -51}, 0}, {{0, 0, 51}, 0},  {{0, 0, NAN}, 0}};
    const auto square = Square(RED);
    for (const auto& [position, inView] : cases) {
        square->GetTransform().SetPosition(position);
        DrawFrame();
        EXPECT_EQ(LastDrawStatistics().renderers, inView)
            << position.x << ", " << position.y << ", " << position.z;
    }

    square->GetTransform().SetPosition({});
    // A quad has the vertices 0 to 3, so index 4 points past them. The square is back in the
    // middle of the view, so only the bad index can keep it from being painted.
    square->GetComponent<MeshFilter>()->SharedMesh()->SetTriangles({0, 1, 2, 0, 2, 4});
    EXPECT_TRUE(IsNear(PixelAtWorld(50, -50), BLACK));
}

// A large screen keeps samples only for the part where triangles with visible edges are. Wherever that part
// is, their edges are smooth there, and all the rest is painted as on a small screen, also what is painted
// after the frame.
TEST_F(DrawingTest, EdgesAreSmoothWhereverTheyAreAndAllElseIsPaintedOnAnyScreen) {
    const struct {
        int width, height;
        // Where the turned square goes, the only thing here with slanted edges: in the middle,
        // near opposite corners, or within a viewport that covers the right half.
        Vector3 smooth;
        Rect viewport;
    } cases[] = {
        {540, 960, {}, Texture::WHOLE},
        {2560, 1080, {}, Texture::WHOLE},
        {2560, 1080, {-1800, -650, 0}, Texture::WHOLE},
        {2560, 1080, {1800, 650, 0}, Texture::WHOLE},
        {2560, 1080, {300, -300, 0}, {0.5f, 0, 0.5f, 1}},
    };
    for (const auto& [width, height, smooth, viewport] : cases) {
        options.screenWidth = width;
        options.screenHeight = height;
        RestartEngine();
        MakeCamera()->SetViewport(viewport);
        // Half the width of the view in world units, less 60. On the small screen that is 540 - 60
        // = 480, at 2560 by 1080 about 2216, and in the half viewport about 1078. The sprites
        // there are 100 units wide and so end 10 units before the border.
        const float end =
            960.0f * static_cast<float>(width) / static_cast<float>(height) * viewport.width - 60;
        // These upright sprites at both ends show whether the parts of the screen far from the
        // smoothed square are painted as well.
        for (const float side : {-end, end}) {
            const auto sprite = Make<SpriteRenderer>();
            sprite->SetTexture(std::make_shared<Texture>(Picture(2, 2, RED)));
            sprite->GetTransform().SetPosition({side, 0, 0});
            sprite->GetTransform().SetLocalScale({50, 50, 1});
        }
        Mesh square;
        square.SetQuad({-200, -200}, {200, 200});
        square.SetColors32({WHITE, WHITE, WHITE, WHITE});
        // The slight turn makes the upper edge cross the rows of pixels at a low angle, so that
        // several neighbouring pixels are covered in part, each by a different share.
        Show(square, smooth)->GetTransform().SetEulerAngles({0, 0, 7});
        const auto painter = Square(GREEN, {0, 700, 0});
        // Switched off, so that the frame itself leaves it out; it only lends its mesh and
        // material to the painting after the frame.
        painter->SetEnabled(false);

        // Goes through the main camera, so the same world point is found on every screen size and
        // in the half viewport.
        const auto at = [](const Picture& picture, const Vector3& world) {
            const Vector3 point = Camera::Main()->WorldToScreen(world);
            return picture.At(static_cast<int>(point.x), static_cast<int>(point.y));
        };
        const std::string where = std::to_string(width) + "x" + std::to_string(height) + " at " +
                                  std::to_string(smooth.x) + ", " + std::to_string(smooth.y);
        const auto levelsAlongEdge = [&](const Picture& picture) {
            std::set<int> levels;
            for (float x = -200; x < 200; ++x) {
                levels.insert(at(picture, smooth + Vector3{x, 190, 0}).r);
            }
            return levels.size();
        };
        const Picture screen = Capture();
        EXPECT_TRUE(IsNear(at(screen, smooth), WHITE)) << where;
        EXPECT_TRUE(IsNear(at(screen, {-end, 0, 0}), RED)) << where;
        EXPECT_TRUE(IsNear(at(screen, {end, 0, 0}), RED)) << where;
        // The disabled square must not have been painted yet, or finding its colour later would
        // prove nothing.
        EXPECT_TRUE(IsNear(at(screen, {0, 700, 0}), BLACK)) << where;
        EXPECT_GE(levelsAlongEdge(screen), 5u) << where;

        // Painting now goes by the whole screen, whatever the camera's viewport.
        if (viewport == Texture::WHOLE) {
            // Starts from a finished frame, then paints straight onto the screen and reads it back
            // without drawing the scene again.
            DrawFrame();
            DrawMeshNow(*painter->GetComponent<MeshFilter>()->SharedMesh(), *painter->SharedMaterial(),
                        {.origin = {0, 700, 0}});
            const Picture painted = ReadBack(nullptr);
            EXPECT_TRUE(IsNear(at(painted, {0, 700, 0}), GREEN)) << where;
            // Painting afterwards must not cost the edges the smoothness they already had.
            EXPECT_GE(levelsAlongEdge(painted), 5u) << where;
        }
    }
}

// The camera of the fixture shows layer 0 and, with depth 2, comes after the one built here, which
// shows layer 9 in the left half of the screen.
TEST_F(DrawingTest, CamerasDrawTheirLayersByDepthInTheirViewports) {
    camera->SetLayerMask(1);
    camera->SetDepth(2);
    // Clearing would wipe out what the other camera has painted by then.
    camera->SetClearMode(Camera::ClearMode::Nothing);
    Build(R"({"components": [{"type": "Engine.Camera", "layers": [9], "backgroundColor": "#0000ff",
                              "viewport": [0, 0, 0.5, 1]}]})");
    // Nearer than the green square, so within a single camera it would be painted last. The order
    // of the cameras has to win over that.
    Square(RED, {0, 0, -10})->Owner().SetLayer(9);
    // Centred on pixel (135, 530), it covers the rows from 480 to 580. The red one is centred in
    // the left viewport at (135, 480) and covers 430 to 530, so the two overlap from 480 to 530.
    Square({0, 255, 0, 128}, {-270, 100, 0});

    const Picture screen = Capture();
    EXPECT_TRUE(IsNear(screen.At(10, 10), BLUE));
    // Below the overlap there is only red; at row 490 green with an alpha of 128 lies over it,
    // which leaves 127 of the red and adds 128 of green.
    EXPECT_TRUE(IsNear(screen.At(135, 470), RED));
    EXPECT_TRUE(IsNear(screen.At(135, 490), {127, 128, 0, 255}));
    // Just right of the left viewport, so its blue background must not reach here.
    EXPECT_TRUE(IsNear(screen.At(280, 480), BLACK));
}

// Two triangles share a diagonal and together make a rectangle, turned so that neither the
// diagonal nor the outer edges run along the pixels.
TEST_F(DrawingTest, EdgesAreSmoothAndNeighboursLeaveNoSeam) {
    Mesh half;
    half.SetVertices({{-301, -203, 0}, {297, -203, 0}, {297, 211, 0}});
    half.SetTriangles({0, 1, 2});
    Show(half)->GetTransform().SetEulerAngles({0, 0, 7});
    // The same mesh is filled again for the second half, which works because Show took a copy for
    // the first.
    half.SetVertices({{-301, -203, 0}, {-301, 211, 0}, {297, 211, 0}});
    Show(half)->GetTransform().SetEulerAngles({0, 0, 7});

    const Picture screen = Capture();
    std::set<int> inside, alongEdge;
    for (int x = 170; x < 370; ++x) {
        // Row 480 crosses the shared diagonal. Each pixel there is covered partly by one triangle
        // and partly by the other, and has to come out fully white, without background between
        // them.
        inside.insert(screen.At(x, 480).r);
        // Row 586 lies about 213 units above the middle, where the turned upper edge crosses it
        // near the centre of the screen.
        alongEdge.insert(screen.At(x, 586).r);
    }
    EXPECT_THAT(inside, ::testing::ElementsAre(255));
    EXPECT_GE(alongEdge.size(), 5u);
}

// Renderers are put together by what their materials hold, not by whether they share one material
// object.
TEST_F(DrawingTest, LookAlikesShareOneDrawCall) {
    std::vector<Ref<MeshRenderer>> squares;
    for (int i = 0; i < 50; ++i) {
        squares.push_back(Square(WHITE, {0, i * 10.0f, -1.0f * i}));
        // Asking for the own material makes a separate copy for each square, still with equal
        // values.
        squares.back()->OwnMaterial();
    }
    DrawFrame();
    EXPECT_EQ(LastDrawStatistics().drawCalls, 1);

    // The last square is centred at y 490 and is the nearest, so it is what shows at 500. The
    // first one at y 0 has to stay white, and the two colours need a draw call each.
    squares.back()->OwnMaterial()->SetMainColor({1, 0, 0, 1});
    EXPECT_TRUE(IsNear(PixelAtWorld(0, 500), RED));
    EXPECT_TRUE(IsNear(PixelAtWorld(0, 0), WHITE));
    EXPECT_EQ(LastDrawStatistics().drawCalls, 2);
}

// Objects put into one batch share their buffers, yet the shader has to get each mesh's own vertex
// numbers, its normals as they were stored and the axes of its own object.
TEST_F(DrawingTest, BatchedShadersSeeRawNormalsOwnIndicesAndTheirObjectsAxes) {
    // Vertices 1 and 2, the right side of the quad, are pushed 200 units along the object's own x
    // axis, and the normal is painted as a colour.
    const auto material = WriteMaterial("VARYING vec3 v_normal;",
                                        "v_normal = a_normal;"
                                        "float push = a_index == 1.0 || a_index == 2.0 ? 200.0 : 0.0;"
                                        "gl_Position = ToClip(a_world + ToWorld(vec2(push, 0.0)));",
                                        "o_color = vec4(v_normal / 255.0, 1.0);");
    // A second mesh with the same material, so that numbers counted through the whole batch would
    // differ from those within a mesh.
    Square(WHITE, {0, -500, 0})->SetSharedMaterial(material);
    const auto turned = Square(WHITE);
    turned->SetSharedMaterial(material);
    // Far from unit length on purpose: normalising or turning them would change the colour that is
    // read below.
    turned->GetComponent<MeshFilter>()->SharedMesh()->SetNormals(std::vector<Vector3>(4, {200, 100, 50}));
    // Turned by 90 degrees and doubled along x, the quad's right side points up: (100 + 200) * 2 =
    // 600 units. Hence 590 is painted and 610 is not, and across it reaches only 100. The scale of
    // 0 in z must not spoil the normals.
    turned->GetTransform().SetEulerAngles({0, 0, 90});
    turned->GetTransform().SetLocalScale({2, 1, 0});

    EXPECT_TRUE(IsNear(PixelAtWorld(0, 590), {200, 100, 50, 255}));
    EXPECT_TRUE(IsNear(PixelAtWorld(0, 610), BLACK));
    EXPECT_TRUE(IsNear(PixelAtWorld(110, 0), BLACK));
    EXPECT_EQ(LastDrawStatistics().drawCalls, 1);
}

// One float goes through all its sources in turn: 0.2 from the shader's default gives a red of 51,
// 0.4 from the globals gives 102, and 1 from the material gives 255.
TEST_F(DrawingTest, ValuesComeFromMaterialThenGlobalsThenDefaultsAndKeywordsPickVariants) {
    // The underlay pass paints the same square 50 units further right in blue, from -50 to 150, so
    // x 125 lies in the underlay but outside the square itself, which ends at 100.
    const auto material = WriteMaterial(
        "//! default _Level 0.2\n//! default _Tone #33669980\n//! default _Ink #FF0000\n"
        "//! keywords TINT\n//! underlay SHADOW\nuniform float _Level;",
        "vec2 at = a_world;\n#ifdef UNDERLAY\nat.x += 50.0;\n#endif\ngl_Position = ToClip(at);",
        "o_color = vec4(_Level, 0, 0, 1);\n#ifdef TINT\no_color.g = 1.0;\n#endif\n"
        "#ifdef UNDERLAY\no_color = vec4(0, 0, 1, 1);\n#endif\n");
    Square(WHITE)->SetSharedMaterial(material);

    EXPECT_EQ(material->GetFloat("_Level"), 0.2f);
    // The eight digits are read as red, green, blue and alpha in that order, and six digits mean
    // an opaque colour.
    EXPECT_EQ(Color32::From(material->GetColor("_Tone")), (Color32{0x33, 0x66, 0x99, 0x80}));
    EXPECT_EQ(Color32::From(material->GetColor("_Ink")), (Color32{255, 0, 0, 255}));
    EXPECT_TRUE(IsNear(PixelAtWorld(0, 0), {51, 0, 0, 255}));
    Shader::Globals().SetFloat("_Level", 0.4f);
    EXPECT_TRUE(IsNear(PixelAtWorld(0, 0), {102, 0, 0, 255}));
    material->SetFloat("_Level", 1);
    material->SetKeyword("TINT", true);
    // No underlay is painted as long as the keyword it is tied to is off.
    EXPECT_TRUE(IsNear(PixelAtWorld(125, 0), BLACK));
    Shader::Globals().SetKeyword("SHADOW", true);
    EXPECT_TRUE(IsNear(PixelAtWorld(125, 0), BLUE));
    // The square is painted over its underlay, and the keyword set on the material adds full green
    // to its red.
    EXPECT_TRUE(IsNear(PixelAtWorld(0, 0), {255, 255, 0, 255}));
}

// The broken square is the newer one and would cover the red one if anything of it were painted.
TEST_F(DrawingTest, ABrokenShaderIsReportedOnceAndTheRestIsDrawn) {
    Square(RED);
    Square(WHITE)->SetSharedMaterial(WriteMaterial("", "gl_Position = nonsense;", ""));
    DrawFrame();
    // This draws a further frame with the same broken shader, so the single error expected below
    // shows that it is not reported again for each frame.
    EXPECT_TRUE(IsNear(PixelAtWorld(0, 0), RED));
    EXPECT_THAT(TakeErrors(), ::testing::ElementsAre(::testing::ContainsRegex("\"Test\".*nonsense")));
}

// Compiles the shaders of the assets folder on the device itself, so that a mistake in a seldom
// used variant shows here and not first in a scene that needs it.
TEST_F(DrawingTest, EveryShaderOfTheGameCompilesWithEachKeyword) {
    const std::vector<std::string> files = Resources::ListFiles("shaders");
    // Without this the loop would have nothing to do and the test would pass even if no shader
    // were found.
    ASSERT_FALSE(files.empty());
    GraphicsDevice& device = *Base::Slot<GraphicsDevice>::Find();
    for (const std::string& file : files) {
        // Assets are loaded by their path without the extension, so the part from the last dot on
        // is cut off.
        Material material(Resources::Load<Shader>(file.substr(0, file.rfind('.'))));
        Shader& shader = *material.GetShader();
        for (const bool byCoverage : {false, true}) {
            EXPECT_TRUE(shader.OnDevice(device, material, false, byCoverage) &&
                        shader.OnDevice(device, material, true, byCoverage))
                << file;
            for (const std::string& keyword : shader.Keywords()) {
                // A fresh copy for each keyword keeps the earlier ones from adding up, so each is
                // tried alone.
                Material variant = material;
                variant.SetKeyword(keyword, true);
                EXPECT_TRUE(shader.OnDevice(device, variant, false, byCoverage))
                    << file << " with " << keyword;
            }
        }
    }
}

// A post effect that uses whatever material the test gives it. As a component it can be switched
// off, which has to take the effect out of the camera's picture.
class TestEffect : public Component, public IPostEffect {
public:
    std::shared_ptr<Material> PostEffectMaterial() override { return material; }

    // Empty until a test sets it, which has to happen before the next frame is drawn.
    std::shared_ptr<Material> material;
};

// The inner camera draws a half transparent square into a texture, and a sprite shows that texture
// over the blue background of the main camera.
TEST_F(DrawingTest, ARenderTextureKeepsAlphaAndGoesThroughThePostEffectWhileThatIsEnabled) {
    camera->SetBackgroundColor({0, 0, 1, 1});
    camera->SetLayerMask(1);
    const auto texture = std::make_shared<RenderTexture>(540, 960, 2);
    // White with an alpha of 0 has to clear to nothing at all; white that survived would brighten
    // the blue seen at (0, -400).
    const auto inner = MakeCamera({1, 1, 1, 0});
    inner->SetLayerMask(1 << 9);
    // Even with this depth its picture has to be ready when the sprite shows it in the same frame.
    inner->SetDepth(5);
    inner->SetTargetTexture(texture);
    Square({255, 0, 0, 128}, {0, 400, 0})->Owner().SetLayer(9);
    const auto picture = Make<SpriteRenderer>();
    picture->SetTexture(texture);
    // A texel takes one world unit at scale 1, so doubling 540 by 960 fills the view of 1080 by
    // 1920.
    picture->GetTransform().SetLocalScale({2, 2, 1});

    const auto effect = inner->Owner().AddComponent<TestEffect>();
    // With blending off the effect replaces the picture instead of adding to it. Swapping red and
    // green leaves a visible trace while alpha passes unchanged.
    effect->material = WriteMaterial("//! blend off\nuniform sampler2D _MainTex; VARYING vec2 v_uv;",
                                     "v_uv = a_uv; gl_Position = ToClip(a_world);",
                                     "o_color = texture(_MainTex, v_uv).grba;");
    // Green with an alpha of 128 over blue leaves 127 of the blue; without the effect the same
    // mixture appears in red.
    EXPECT_TRUE(IsNear(PixelAtWorld(0, 400), {0, 128, 127, 255}));
    EXPECT_TRUE(IsNear(PixelAtWorld(0, -400), BLUE));
    effect->SetEnabled(false);
    EXPECT_TRUE(IsNear(PixelAtWorld(0, 400), {128, 0, 127, 255}));
}

// Checks both the texture itself and the screen that shows it, by counting the pixels that are
// exactly red.
TEST_F(DrawingTest, WhatMovesInATransparentTextureShowsWholeAndLeavesNoTrail) {
    camera->SetLayerMask(1);
    const auto inner = MakeCamera({0, 0, 0, 0});
    inner->SetLayerMask(1 << 9);
    inner->SetTargetTexture(std::make_shared<RenderTexture>(540, 960, 2));
    const auto image = Make<RawImage>();
    // As large as the view, so each texel of the texture falls on exactly one pixel of the screen.
    image->GetTransform().GetRect()->SetSize({1080, 1920});
    image->SetTexture(inner->TargetTexture());
    const auto square = Square(RED);
    square->Owner().SetLayer(9);

    const auto countRed = [](const Picture& picture) { return std::ranges::count(picture.pixels, RED); };
    // The edges of the square fall between whole pixels at both places, so none is covered in part
    // and the count is exactly 100 by 100. At the second place, red left over from the first would
    // raise it.
    for (const Vector3& place : {Vector3{-300, 600, 0}, {300, -600, 0}}) {
        square->GetTransform().SetPosition(place);
        // Two units inside the lower right corner, to catch a square that is cut off there.
        EXPECT_EQ(PixelAtWorld(place.x + 98, place.y - 98), RED);
        EXPECT_EQ(countRed(Capture()), 100 * 100);
        EXPECT_EQ(countRed(ReadBack(inner->TargetTexture().get())), 100 * 100);
    }
    // With nothing left to draw, the texture still has to be cleared.
    square->SetEnabled(false);
    EXPECT_EQ(countRed(Capture()), 0);
    EXPECT_EQ(countRed(ReadBack(inner->TargetTexture().get())), 0);
}

// Translucency can come from the vertices or from the material's main colour, and either has to
// make the same shader blend. Both ways lead to the same mixture: half red over blue is (128, 0,
// 127).
TEST_F(DrawingTest, ASolidShaderStillBlendsWhenAVertexOrItsColourIsTranslucent) {
    camera->SetBackgroundColor({0, 0, 1, 1});
    const auto opaque = Square(RED, {0, 400, 0});
    const auto translucent = Square({255, 0, 0, 128});
    EXPECT_TRUE(IsNear(PixelAtWorld(0, 0), {128, 0, 127, 255}));
    // Leaves only the square with opaque vertices, so the second check depends on the material's
    // alpha alone.
    translucent->SetEnabled(false);
    opaque->OwnMaterial()->SetMainColor({1, 1, 1, 0.5f});
    EXPECT_TRUE(IsNear(PixelAtWorld(0, 400), {128, 0, 127, 255}));
}

// White on a clear background makes the alpha of a pixel the share of it that is covered, so the
// number of different alphas tells how many samples were taken: n samples give up to n + 1 values.
TEST_F(DrawingTest, ARenderTextureSmoothsEdgesWithItsOwnCountOfSamples) {
    camera->SetEnabled(false);
    camera->SetBackgroundColor({0, 0, 0, 0});
    camera->SetOrthographicSize(200);
    Mesh sliver;
    // Three sides of different slope cross many pixels at different places, so that each possible
    // share turns up somewhere.
    sliver.SetVertices({{-190, -170, 0}, {190, -120, 0}, {-150, 180, 0}});
    sliver.SetColors32({WHITE, WHITE, WHITE});
    sliver.SetTriangles({0, 1, 2});
    Show(sliver);
    for (const int samples : {1, 2, 4}) {
        const auto target = std::make_shared<RenderTexture>(100, 100, samples);
        camera->SetTargetTexture(target);
        camera->Render();
        std::set<int> coverages;
        for (const Color32& pixel : ReadBack(target.get()).pixels) {
            coverages.insert(pixel.a);
        }
        // A driver may give more samples than asked for, up to the four that every one has.
        EXPECT_GE(coverages.size(), samples + 1) << samples << " samples";
        EXPECT_LE(coverages.size(), std::max(samples, 4) + 1) << samples << " samples";
        // A single sample must give only none and all, and with two or more there has to be
        // something in between.
        EXPECT_EQ(coverages.size() == 2, samples == 1) << samples << " samples";
    }
}

// Here the shader itself works out how much of a pixel a triangle covers and writes that as alpha.
// The test looks at the joins, the number of shades, the total area and the order in depth.
TEST_F(DrawingTest, ATransparentTextureSmoothedByCoverageHasNoSeamsAndCoversTheTrueArea) {
    camera->SetEnabled(false);
    camera->SetBackgroundColor({0, 0, 0, 0});
    camera->SetOrthographicSize(200);
    const auto smoothing = WriteMaterial("//! coverage\nVARYING vec4 v_color;\nVARYING vec3 v_sides;",
                                         "v_color = a_color; "
                                         "gl_Position = ToClip(SmoothCorner(a_world, a_index, v_sides));",
                                         "o_color = vec4(v_color.rgb, v_color.a * SmoothCoverage(v_sides));");
    // The tangents carry what the shader needs to know about the sides. They are worked out from
    // the corners in the same order as the vertices, so that vertex and tangent belong together.
    const auto triangle = [&](const Vector3& a, const Vector3& b, const Vector3& c, Color32 color, float z) {
        Mesh mesh;
        mesh.SetVertices({a, b, c});
        mesh.SetColors32({color, color, color});
        mesh.SetTriangles({0, 1, 2});
        const auto tangents = SmoothEdgeTangents(a, b, c);
        mesh.SetTangents({tangents.begin(), tangents.end()});
        const auto renderer = Show(mesh, {0, 0, z});
        renderer->SetSharedMaterial(smoothing);
        // The turn is about the origin for all four triangles, since the front square's offset is
        // in its vertices and not in its position. One turned frame therefore serves for both
        // squares.
        renderer->GetTransform().SetEulerAngles({0, 0, 7});
    };
    // A square of two triangles that meet along a diagonal, and a smaller one in front, over a corner.
    constexpr float HALF = 121, FRONT_HALF = 40, FRONT_AT = 60;
    triangle({-HALF, -HALF, 0}, {HALF, -HALF, 0}, {HALF, HALF, 0}, RED, 0);
    triangle({-HALF, -HALF, 0}, {HALF, HALF, 0}, {-HALF, HALF, 0}, GREEN, 0);
    const Vector3 front{FRONT_AT, FRONT_AT, 0};
    triangle(front + Vector3{-FRONT_HALF, -FRONT_HALF, 0}, front + Vector3{FRONT_HALF, -FRONT_HALF, 0},
             front + Vector3{FRONT_HALF, FRONT_HALF, 0}, BLUE, -1);
    triangle(front + Vector3{-FRONT_HALF, -FRONT_HALF, 0}, front + Vector3{FRONT_HALF, FRONT_HALF, 0},
             front + Vector3{-FRONT_HALF, FRONT_HALF, 0}, BLUE, -1);

    const auto target = std::make_shared<RenderTexture>(100, 100, 4);
    camera->SetTargetTexture(target);
    camera->Render();
    const Picture picture = ReadBack(target.get());

    // Four world units to a pixel; a pixel's place in the square's own turned frame.
    const float angle = 7 * Math::DEG_TO_RAD;
    const auto place = [&](int x, int y) {
        const Vector2 world{(x + 0.5f) * 4 - 200, (y + 0.5f) * 4 - 200};
        return Vector2{world.x * std::cos(angle) + world.y * std::sin(angle),
                       -world.x * std::sin(angle) + world.y * std::cos(angle)};
    };
    // The sum of all alphas, with a full pixel counting as 1, is the painted area in pixels.
    double covered = 0;
    std::set<int> partial;
    int seams = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Color32 pixel = picture.At(x, y);
            covered += pixel.a / 255.0;
            const Vector2 at = place(x, y);
            // Six units are one and a half pixels, which keeps pixels touched by the outer edge
            // out of the seam count. The diagonal lies within this part, and every pixel on it has
            // to be fully covered.
            if (std::max(std::abs(at.x), std::abs(at.y)) < HALF - 6) {
                seams += pixel.a != 255;
            } else if (pixel.a > 0 && pixel.a < 255) {
                partial.insert(pixel.a);
            }
        }
    }
    EXPECT_EQ(seams, 0);
    // Four samples would give only three shades between none and all.
    EXPECT_GE(partial.size(), 20u);
    // The large square is 242 units wide: 58564 square units, or about 3660 pixels of 16 each,
    // with 18 either way allowed. The front square reaches only to 100 and so adds nothing.
    EXPECT_NEAR(covered, 4 * HALF * HALF / 16, 4 * HALF * HALF / 16 * 0.005);
    // What is nearer covers what lies behind it, although it is drawn first.
    int inFront = 0, notBlue = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Vector2 offset = place(x, y) - front.XY();
            if (std::max(std::abs(offset.x), std::abs(offset.y)) < FRONT_HALF - 6) {
                ++inFront;
                notBlue += !IsNear(picture.At(x, y), BLUE);
            }
        }
    }
    // About 289 pixels lie inside the reduced front square, 68 units wide. This check makes sure
    // that the next one has really looked at some.
    EXPECT_GT(inFront, 200);
    EXPECT_EQ(notBlue, 0);
}

// Follows a half transparent picture from the render texture through a PNG and back, and checks
// that the camera draws when asked although it is disabled.
TEST_F(DrawingTest, ADisabledCameraRendersOnDemandAndItsPictureSurvivesAPngFile) {
    const auto target = std::make_shared<RenderTexture>(100, 100, 4);
    camera->SetEnabled(false);
    camera->SetBackgroundColor({0, 0, 0, 0});
    camera->SetTargetTexture(target);
    camera->SetOrthographicSize(200);
    // At four units to a pixel the square covers the pixels from 50 to 99 in both directions, the
    // upper right quarter of the target.
    Square({255, 0, 0, 128}, {100, 100, 0});
    camera->Render();

    Texture shot(60, 60);
    RenderTexture::SetActive(target);
    // The area reaches far beyond the target, and only the 60 by 60 pixels from (40, 40) on exist.
    // Pixel (10, 59) of the shot is therefore (50, 99) of the target, the first red column, and
    // column 9 or row 9 is still clear.
    shot.ReadPixels({40, 40, 500, 500});
    Texture loaded;
    ASSERT_TRUE(loaded.LoadPicture(shot.EncodePng()));
    EXPECT_EQ(loaded.Width(), 60);
    EXPECT_TRUE(IsNear(loaded.GetPicture().At(10, 59), {255, 0, 0, 128}));
    EXPECT_EQ(loaded.GetPicture().At(9, 59).a, 0);
    EXPECT_EQ(loaded.GetPicture().At(10, 9).a, 0);

    const std::vector<std::uint8_t> noise(100, 7);
    // Bytes that are no picture, or none at all, are refused, and the texture keeps what it had.
    EXPECT_FALSE(loaded.LoadPicture(noise));
    EXPECT_FALSE(loaded.LoadPicture({}));
    EXPECT_EQ(loaded.Width(), 60);
}

// No frame is asked for before the first read, which still has to show the square that was just
// made.
TEST_F(DrawingTest, TheScreenIsReadAsItIsNowAndCanBePaintedOver) {
    const auto square = Square(RED);
    Texture shot(1, 1);
    shot.ReadPixels({270, 480, 1, 1});
    EXPECT_TRUE(IsNear(shot.GetPicture().At(0, 0), RED));

    // Painted 400 units to the right, which is pixel 470. The square from the scene has to remain
    // at 270 beside it.
    DrawMeshNow(*square->GetComponent<MeshFilter>()->SharedMesh(), *square->SharedMaterial(),
                {.origin = {400, 0, 0}});
    EXPECT_TRUE(IsNear(ReadBack(nullptr).At(470, 480), RED));
    EXPECT_TRUE(IsNear(ReadBack(nullptr).At(270, 480), RED));
}

// The first frame draws the texture as it was, so the change has to reach a texture that is
// already in use.
TEST_F(DrawingTest, ChangedPixelsShowInTheNextDrawing) {
    const auto sprite = Make<SpriteRenderer>();
    sprite->SetTexture(std::make_shared<Texture>(Picture(2, 2, RED)));
    // Without this the four texels would run into each other, and the colours near the middle
    // would be mixtures.
    sprite->GetTexture()->SetFilter(TextureFilter::Point);
    sprite->GetTransform().SetLocalScale({100, 100, 1});
    DrawFrame();
    sprite->GetTexture()->SetPixel(1, 0, {0, 1, 0, 1});
    sprite->SetColor({1, 1, 1, 0.5f});
    // Each texel is 100 units wide here, and row 0 is the lower one, so texel (1, 0) lies right of
    // and below the middle. The sprite's alpha halves both colours over black.
    EXPECT_TRUE(IsNear(PixelAtWorld(10, -10), {0, 128, 0, 255}));
    EXPECT_TRUE(IsNear(PixelAtWorld(10, 10), {128, 0, 0, 255}));
}

TEST_F(DrawingTest, DrawingsAreUprightFillTheirSizeAndHaveNoDarkFringe) {
    WriteAsset("Shape.svg", R"(<svg width="402" height="298"><circle cx="201" cy="90" r="70" fill="#fff"/>
                               <rect y="200" width="402" height="98" fill="#f00"/></svg>)");
    const auto sprite = Make<SpriteRenderer>();
    sprite->SetTexture(Resources::Load<Texture>("Shape"));
    // Puts the edges of the drawing on whole pixels: 402 units wide and moved by 1, it runs from
    // -200 to 202, and in height from -148 to 150.
    sprite->GetTransform().SetPosition({1, 1, 0});
    EXPECT_EQ(sprite->GetTexture()->Height(), 298);
    // The last pixel in the lower right corner is still red, so the drawing fills its size, and
    // the circle from the upper part of the file lies above the middle.
    EXPECT_TRUE(IsNear(PixelAtWorld(201, -147), RED));
    EXPECT_TRUE(IsNear(PixelAtWorld(0, 60), WHITE));

    // White, red and the background all have full red, so any pixel with less of it comes from
    // dark texels mixed in at an edge.
    camera->SetBackgroundColor({1, 1, 1, 1});
    EXPECT_THAT(Capture().pixels, ::testing::Each(::testing::Field(&Color32::r, ::testing::Ge(254))));
}

// At this size a world unit takes one and a half pixels. The edge between the white and the clear
// half falls exactly between columns 809 and 810, and a raster of only 100 texels would blur
// across it.
TEST_F(DrawingTest, DrawingsAreSharpOnALargeScreen) {
    options.screenWidth = 1620;
    options.screenHeight = 2880;
    RestartEngine();
    MakeCamera();
    WriteAsset("Bar.svg",
               R"(<svg width="100" height="100"><rect width="50" height="100" fill="#fff"/></svg>)");
    Make<SpriteRenderer>()->SetTexture(Resources::Load<Texture>("Bar"));

    const Picture screen = Capture();
    EXPECT_TRUE(IsNear(screen.At(809, 1440), WHITE, 35));
    EXPECT_TRUE(IsNear(screen.At(810, 1440), BLACK, 35));
}

// Half white and half clear, so that its middle is an edge: shown at any size, a sharp raster leaves at most
// two pixels part covered across it, where one enlarged from a smaller raster smears it over many.
TEST_F(DrawingTest, DrawingsAreAsSharpAsTheSizeTheyAreShownAt) {
    const struct {
        const char* way;
        int width, height;
        std::string object;
    } cases[] = {
        {"scaled by its object", 540, 960,
         R"({"scale": 6, "components": [{"type": "Engine.SpriteRenderer", "texture": "Half"}]})"},
        {"stretched to cover a wide screen, in a canvas of pixels", 2560, 1080,
         R"({"components": [{"type": "Engine.Canvas"}], "children": [
             {"rect": {"size": [2560, 2560]}, "components": [{"type": "Engine.RawImage", "texture": "Half"}]}]})"},
    };
    for (const auto& [way, width, height, object] : cases) {
        options.screenWidth = width;
        options.screenHeight = height;
        RestartEngine();
        MakeCamera();
        WriteAsset("Half.svg",
                   R"(<svg width="100" height="100"><rect width="50" height="100" fill="#fff"/></svg>)");
        Build(object);

        const Picture screen = Capture();
        int partCovered = 0;
        for (int x = 0; x < width; ++x) {
            const int red = screen.At(x, height / 2).r;
            // Counts pixels clearly between black and white; the margin of 30 at either end leaves
            // room for slight rounding.
            partCovered += red > 30 && red < 225;
        }
        EXPECT_LE(partCovered, 2) << way;
        // The checks on both sides of the middle make sure there is an edge at all, since an empty
        // screen would have no part covered pixels either.
        EXPECT_TRUE(IsNear(screen.At(width / 2 - 3, height / 2), WHITE, 30)) << way;
        EXPECT_TRUE(IsNear(screen.At(width / 2 + 3, height / 2), BLACK, 30)) << way;
    }
}

/// The real device, which says that it takes textures of at most 1024 texels on a side and tells the sizes of
/// those it was asked for.
class NarrowDevice : public GraphicsDevice {
public:
    static constexpr int MOST_SIDE = 1024;

    explicit NarrowDevice(GraphicsDevice& real) : _real(real) {}

    // Notes the size before passing the request on. It does not refuse a texture above the limit,
    // so the tests have to compare the sizes themselves.
    std::unique_ptr<DeviceTexture> CreateTexture(const TextureUpload& upload) override {
        uploads.emplace_back(upload.width, upload.height);
        return _real.CreateTexture(upload);
    }
    std::unique_ptr<DeviceTarget> CreateTarget(int width, int height) override {
        return _real.CreateTarget(width, height);
    }
    int MaxTextureSide() const override { return MOST_SIDE; }
    std::unique_ptr<DeviceProgram> CreateProgram(const std::string& vertex,
                                                 const std::string& fragment) override {
        return _real.CreateProgram(vertex, fragment);
    }
    DeviceTarget& ScreenTarget() override { return _real.ScreenTarget(); }
    void BeginPass(DeviceTarget& target, const PixelRect& area, int samples) override {
        _real.BeginPass(target, area, samples);
    }
    void BeginSparsePass(DeviceTarget& target, const PixelRect& painted, int samples) override {
        _real.BeginSparsePass(target, painted, samples);
    }
    void SampleScreenOnlyIn(const PixelRect& part) override { _real.SampleScreenOnlyIn(part); }
    void Clear(const Color& premultiplied) override { _real.Clear(premultiplied); }
    void SetGeometry(std::span<const DeviceVertex> vertices,
                     std::span<const std::uint32_t> indices) override {
        _real.SetGeometry(vertices, indices);
    }
    void DrawTriangles(std::size_t firstIndex, std::size_t indexCount, BlendMode blend) override {
        _real.DrawTriangles(firstIndex, indexCount, blend);
    }

    // Width and height in the order of the requests. Render targets are not counted.
    std::vector<std::pair<int, int>> uploads;

private:
    // Not owned, so the real device has to outlive this one.
    GraphicsDevice& _real;
};

// Bands of red, green, blue and white from the top, shown so large that only the lower half of the green and
// the upper half of the blue show: a third of the drawing, as the loader's splash shows on a wide screen.
class PartlyShownDrawing : public DrawingTest {
protected:
    // The sprite already exists here, since members are made before this body runs. The device has
    // to be installed before the drawing is shown, so that its first raster is asked for through
    // it.
    PartlyShownDrawing() {
        WriteAsset("Bands.svg", R"(<svg width="100" height="400" viewBox="0 0 50 200">
            <rect width="50" height="50" fill="#f00"/><rect y="50" width="50" height="50" fill="#0f0"/>
            <rect y="100" width="50" height="50" fill="#00f"/><rect y="150" width="50" height="50" fill="#fff"/>
            </svg>)");
        auto owned = std::make_shared<NarrowDevice>(*Base::Slot<GraphicsDevice>::Find());
        // Taken before ownership moves to the slot, which then keeps the device alive for the
        // tests.
        device = owned.get();
        Base::Slot<GraphicsDevice>::Install(std::move(owned));
        sprite->SetTexture(Resources::Load<Texture>("Bands"));
        // The drawing becomes 1080 by 4320 units, each band 1080 tall. Green runs from 1080 down
        // to 0 and blue from there to -1080, so the view holds 960 units of each.
        sprite->GetTransform().SetLocalScale({10.8f, 10.8f, 1});
    }

    /// Draws until this many frames have passed, as the window's loop does.
    void DrawFrames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            DrawFrame();
        }
    }

    NarrowDevice* device = nullptr;
    const Ref<SpriteRenderer> sprite = Make<SpriteRenderer>();
};

// Looks along one column for the right colours and a sharp join, then at the single raster that
// was made for it.
TEST_F(PartlyShownDrawing, IsRasterisedOnlyWhereItShowsWithinTheDevicesLimitAndStaysSharp) {
    const Picture screen = Capture();
    EXPECT_TRUE(IsNear(screen.At(270, 959), GREEN));
    EXPECT_TRUE(IsNear(screen.At(270, 500), GREEN));
    EXPECT_TRUE(IsNear(screen.At(270, 460), BLUE));
    EXPECT_TRUE(IsNear(screen.At(270, 0), BLUE));
    int partCovered = 0;
    for (int y = 0; y < screen.height; ++y) {
        const Color32 pixel = screen.At(270, y);
        // Only a mixture of the two bands has both green and blue in it.
        partCovered += pixel.g > 30 && pixel.b > 30;
    }
    EXPECT_LE(partCovered, 2) << "between the green and the blue";

    // The whole would be 540 x 2160 texels at this size; 540 x 960 pixels show.
    ASSERT_EQ(device->uploads.size(), 1u);
    const auto [width, height] = device->uploads.front();
    // Allows a quarter more than what shows, 648000 texels, where the whole drawing would take
    // 1166400 and have a side above the limit.
    EXPECT_LE(width * height, 540 * 960 * 5 / 4) << width << " x " << height;
    EXPECT_LE(std::max(width, height), NarrowDevice::MOST_SIDE);
}

// The number of uploads tells whether a raster was kept or made again, since nothing else here
// uploads a texture.
TEST_F(PartlyShownDrawing, IsFreedOnceNothingHasShownItForAWhileAndShrinksWhenShownSmaller) {
    DrawFrames(10);
    sprite->SetEnabled(false);
    DrawFrames(10);
    sprite->SetEnabled(true);
    DrawFrames(10);
    EXPECT_EQ(device->uploads.size(), 1u) << "A drawing hidden for a moment keeps its raster.";

    sprite->SetEnabled(false);
    // Long enough for the raster to be given up, unlike the ten frames before.
    DrawFrames(150);
    sprite->SetEnabled(true);
    EXPECT_TRUE(IsNear(PixelAtWorld(0, 500), GREEN));
    ASSERT_EQ(device->uploads.size(), 2u) << "Its raster was freed, and is made again.";

    // Shown at its own size, whole, it needs a fiftieth of those texels; the larger raster goes in time, and
    // then it stays.
    sprite->GetTransform().SetLocalScale({1, 1, 1});
    DrawFrames(300);
    const std::size_t uploads = device->uploads.size();
    const auto [width, height] = device->uploads.back();
    // The drawing now covers 50 by 200 pixels. The bound of 90000 texels leaves it ample room but
    // is far below the 518400 that showed before.
    EXPECT_LE(width * height, 150 * 600) << width << " x " << height;
    DrawFrames(300);
    // Once the size has settled, further frames must not make the raster again and again.
    EXPECT_EQ(device->uploads.size(), uploads);
    EXPECT_TRUE(IsNear(PixelAtWorld(0, -100), BLUE));
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {
// Scrolled a long way within a couple of seconds, more than the device's limit takes at this size: each frame
// shows the band that is under each pixel, and its edges stay sharp.
TEST_F(PartlyShownDrawing, ScrolledAcrossMoreThanTheDeviceTakesShowsEachFrameWhole) {
    // Twice the scale of the other tests, so the drawing is 4320 pixels tall, of which 960 show at
    // a time.
    sprite->GetTransform().SetLocalScale({21.6f, 21.6f, 1});
    // 8640 world units tall, its bands 2160 each; the view spans -960 to 960.
    for (int frame = 0; frame <= 60; ++frame) {
        // Moves 108 units, or 54 pixels, a frame. At the start the view lies within the red band,
        // at the end within the white one, so each band and each join passes through it.
        const float y = -3240 + 6480.0f * static_cast<float>(frame) / 60;
        sprite->GetTransform().SetPosition({0, y, 0});
        const Picture screen = Capture();
        int partCovered = 0;
        for (int row = 0; row < screen.height; ++row) {
            // The world height of the middle of the pixel: row 0 gives -959 and row 959 gives 959.
            const float world = (static_cast<float>(row) - 479.5f) * 2;
            // From the top: red, green, blue, white.
            const int band = static_cast<int>(std::floor((y + 4320 - world) / 2160));
            const Color32 expected = std::array{RED, GREEN, BLUE, WHITE}[std::clamp(band, 0, 3)];
            // The remainder is taken to the nearest multiple, so this is the distance to the
            // closest join, whether above or below.
            const float toEdge = std::abs(std::remainder(y + 4320 - world, 2160.0f));
            const Color32 pixel = screen.At(270, row);
            // Further than four pixels from a join the colour has to be that of the band. Closer,
            // a pixel may belong to either side, and only those that match none of the four
            // colours count as blurred.
            if (toEdge > 8) {
                ASSERT_TRUE(IsNear(pixel, expected, 40)) << "frame " << frame << " row " << row;
            } else {
                partCovered += !IsNear(pixel, expected, 40) && !IsNear(pixel, RED, 40) &&
                               !IsNear(pixel, GREEN, 40) && !IsNear(pixel, BLUE, 40) &&
                               !IsNear(pixel, WHITE, 40);
            }
        }
        EXPECT_LE(partCovered, 2) << "frame " << frame;
    }
}
}  // namespace
}  // namespace Engine
