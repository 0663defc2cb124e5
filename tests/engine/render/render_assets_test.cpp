/*
 * Loads, copies and converts without drawing: mesh files are read or refused, materials and meshes
 * get their own copies, and cameras turn points between screen and world. Files and objects are
 * written within each test, so each expected number follows from the text beside it.
 */
#include <gmock/gmock.h>

#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using RenderAssets = Testing::EngineTest;

// Each vertex takes 36 bytes: eight floats for position, normal and texture coordinates, then four
// bytes of colour. The stated count is separate from the number of vertices written, so that the
// two can disagree.
std::string MeshFile(std::uint32_t statedCount, int vertexCount) {
    std::string file = "MESH" + std::string(reinterpret_cast<const char*>(&statedCount), sizeof statedCount);
    for (int i = 0; i < vertexCount; ++i) {
        const float numbers[] = {10.0f * i, -4.0f * i, 0, 7, 1, 0, 0.25f, 0.5f};
        file.append(reinterpret_cast<const char*>(numbers), sizeof numbers).append("\x01\x02\x03\xff");
    }
    return file;
}

TEST_F(RenderAssets, AMeshFileGivesUnindexedTriangles) {
    WriteAsset("Piece.mesh", MeshFile(3, 3));
    const auto mesh = Resources::Load<Mesh>("Piece");
    ASSERT_TRUE(mesh);
    EXPECT_THAT(mesh->Triangles(), ElementsAre(0, 1, 2));
    // The normal is not of unit length and has to be kept as stored.
    EXPECT_EQ(mesh->Normals().at(2), (Vector3{7, 1, 0}));
    EXPECT_EQ(mesh->Uvs().at(2), (Vector2{0.25f, 0.5f}));
    EXPECT_EQ(mesh->Colors32().at(2), (Color32{1, 2, 3, 255}));
    EXPECT_EQ(mesh->Colors().at(2).a, 1);
    // The vertices run from (0, 0) over (10, -4) to (20, -8), which puts the centre at (10, -4)
    // and makes the size 20 by 8.
    EXPECT_EQ(mesh->GetBounds(), (Bounds{{10, -4, 0}, {20, 8, 0}}));
}

TEST_F(RenderAssets, BrokenFilesAreRefusedByName) {
    const struct {
        // Short states six vertices and holds five. Huge states so many that their size in bytes
        // does not fit in 32 bits. Ragged is complete, but four vertices do not make whole
        // triangles. Padded is given its length of 30, as otherwise the string would end at the
        // zero byte.
        std::string name, extension, contents;
    } cases[] = {{"Empty", ".mesh", ""},
                 {"Short", ".mesh", MeshFile(6, 5)},
                 {"Huge", ".mesh", MeshFile(0xffffffff, 3)},
                 {"Ragged", ".mesh", MeshFile(4, 4)},
                 {"Directive", ".glsl", "//! blend sometimes"},
                 {"Shaderless", ".json", R"({"type": "Engine.Material", "shader": "None/Such"})"},
                 {"Drawing", ".svg", "plain text"},
                 {"Padded", ".svg", std::string("<svg width='2' height='2'/>\0<<", 30)},
                 {"Photo", ".png", "\x89PNG\r\n\x1a\n cut off"}};
    for (const auto& [name, extension, contents] : cases) {
        WriteAsset(name + extension, contents);
        const std::string path = name;
        // The path has no extension, yet the message has to name the file with it.
        EXPECT_THAT([&] { Resources::LoadAsset(path); },
                    ::testing::ThrowsMessage<AssetError>(::testing::HasSubstr(name + extension)));
    }
}

TEST_F(RenderAssets, OwnCopiesAreMadeOnceAndLeaveTheSharedOnesAlone) {
    const auto original = Build(R"({"components": [
        {"type": "Engine.MeshFilter", "mesh": {"vertices": [[0, 0], [4, 0], [0, 2]], "triangles": [0, 1, 2]}},
        {"type": "Engine.MeshRenderer", "material": {"shader": "Sprites/Default", "floats": {"_Shine": 3},
                                                     "colors": {"_Color": "#ff0000"}, "keywords": ["A"]}}]})");
    const auto renderer = Instantiate(original)->GetComponent<MeshRenderer>();
    // The first call makes the copy and later ones return the same, so the 4 set here is still
    // there when it is asked for again.
    renderer->OwnMaterial()->SetFloat("_Shine", 4);
    renderer->GetComponent<MeshFilter>()->OwnMesh()->SetVertices({{0, 0, 0}, {8, 0, 0}, {0, 2, 0}});
    renderer->GetTransform().SetLocalScale({-2, 1, 1});

    EXPECT_EQ(renderer->OwnMaterial()->GetFloat("_Shine"), 4);
    EXPECT_EQ(renderer->OwnMaterial()->MainColor(), (Color{1, 0, 0, 1}));
    EXPECT_TRUE(renderer->OwnMaterial()->IsKeywordEnabled("A"));
    // The mesh runs from 0 to 8 in x. A scale of -2 turns that into -16 to 0, so the centre is -8
    // and the size stays positive.
    EXPECT_EQ(renderer->WorldBounds(), (Bounds{{-8, 1, 0}, {16, 2, 0}}));
    EXPECT_EQ(original->GetComponent<Renderer>()->SharedMaterial()->GetFloat("_Shine"), 3);
    EXPECT_EQ(original->GetComponent<Renderer>()->WorldBounds().size.x, 4);
}

TEST_F(RenderAssets, ACameraConvertsBetweenScreenAndWorld) {
    const auto camera = Instantiate(Build(R"({"position": [100, 0, -10],
        "components": [{"type": "Engine.Camera", "hiddenLayers": [9]}]})")
                                        ->GetComponent<Camera>());
    EXPECT_EQ(camera->LayerMask(), ~(1u << 9));
    // The view is 1080 units wide, so its left border is at 100 - 540 = -440. The third number is
    // the distance in front of the camera, here none.
    EXPECT_EQ(camera->ViewportToWorld({0, 0, 0}), (Vector3{-440, -960, -10}));
    // Pixel 405 is 135 right of the middle, or 270 units, which added to 100 gives 370.
    EXPECT_EQ(camera->ScreenToWorld({405, 960, 10}), (Vector3{370, 960, 0}));

    // The viewport now covers the rows 240 to 720. With 1920 units in 480 rows a pixel is four
    // units, so the right border lies at 100 + 1080 = 1180 and the upper one at row 720.
    camera->SetViewport({0, 0.25f, 1, 0.5f});
    EXPECT_EQ(camera->WorldToScreen({1180, 960, 0}), (Vector3{540, 720, 10}));
}

}  // namespace
}  // namespace Engine
