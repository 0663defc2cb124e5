/*
 * Checks sprites, toolkit services and finished screens, from exact vertices up to rendered
 * pixels. The Sprites tests build components from JSON fragments and read back mesh, colours,
 * bounds and transform. The Toolkit tests cover platform choice, the commit queue, identifiers,
 * reachability and language tables, writing assets before the code that loads them. Showcase
 * captures real pictures, so its checks depend on how far the animations have been stepped.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/assets/resources.h"
#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "presentation/legacy/bundle_prefix.h"
#include "presentation/legacy/internet_reachability_manager.h"
#include "presentation/legacy/localisation_manager.h"
#include "presentation/legacy/tm_batch_object.h"
#include "presentation/scenes/dialog_shade.h"
#include "presentation/scenes/transaction_screen.h"
#include "presentation/toolkit/vq_components.h"
#include "presentation/toolkit/vq_font_data.h"
#include "presentation/toolkit/vq_system.h"
#include "presentation_test.h"
#include "support/screen_test.h"

namespace {

using Engine::Color32;
using Engine::Ref;
using Engine::Vector2;
using Engine::Vector3;
using testing::ElementsAre;
using testing::HasSubstr;

class Sprites : public Testing::PresentationTest {
protected:
    // The fields are pasted in as raw JSON, so a caller can close the component and open a second
    // one, as TheirBatchHearsOfChanges does. Any T other than vqSprite builds a sliced sprite.
    template <class T>
    Ref<T> MakeSprite(const std::string& fields) {
        const std::string type = std::is_same_v<T, vqSprite> ? "vqSprite" : "vqSlicedSprite";
        return Build(R"({"components": [{"type": ")" + type + "\", " + fields + "}]}")->GetComponent<T>();
    }

    // The mesh is a grid with four vertices to a row, so the first four give the x of every column
    // edge.
    static std::vector<float> Columns(vqSlicedSprite& sprite) {
        const std::vector<Vector3>& grid = sprite.MeshVertices();
        return {grid[0].x, grid[1].x, grid[2].x, grid[3].x};
    }
};

TEST_F(Sprites, FollowNameTintAndScale) {
    options.isDebugBuild = true;
    RestartEngine();
    const auto sprite = MakeSprite<vqSprite>(R"("size": [64, 16], "sprite": "dot", "renderLayer": 3)");
    int changes = 0;
    sprite->SpriteChanged.Add([&](vqBaseSprite&) { ++changes; });
    EXPECT_EQ(sprite->MeshVertices()[3], (Vector3{32, 8, 0}));
    // Layer 3 moves the bounds to -0.03, a hundredth of a unit for a layer, while the vertices
    // keep z at 0.
    EXPECT_FLOAT_EQ(sprite->MeshBounds().center.z, -0.03f);
    EXPECT_EQ(sprite->CachedRenderer().SortingOrder(), 3);

    sprite->SetColor({1, 0, 0, 0.5f});
    sprite->SetScale({2, 0.5f, 1});
    EXPECT_FALSE(sprite->SetSprite("nothing"));
    EXPECT_THAT(TakeErrors(), ElementsAre("SetSprite - Sprite not found in collection: nothing"));
    EXPECT_EQ(changes, 0);

    EXPECT_TRUE(sprite->SetSprite("7"));
    sprite->SetScale({-1, 1, 1});
    EXPECT_EQ(changes, 2);
    // A negative scale mirrors the vertices, taking x to -23, but the bounds stay positive at 46.
    // The tint outlives the change of sprite, with 0.5 * 255 rounded up to 128.
    EXPECT_EQ(sprite->GetBounds().size, (Vector3{46, 72, 0}));
    EXPECT_EQ(sprite->MeshVertices()[3], (Vector3{-23, 36, 0}));
    EXPECT_EQ(sprite->MeshColors32()[3], (Color32{255, 0, 0, 128}));
    EXPECT_EQ(sprite->CurrentMaterial()->MainTexture()->Name(), "7");

    sprite->Collection()->premultipliedAlpha = true;
    sprite->SetColor({0, 1, 0, 0.5f});
    EXPECT_EQ(sprite->MeshColors32()[3], (Color32{0, 128, 0, 128}));
}

TEST_F(Sprites, AnUnknownNameFailsTheAsset) {
    EXPECT_THAT([&] { MakeSprite<vqSprite>(R"("sprite": "dott")"); },
                testing::ThrowsMessage<Engine::AssetError>(HasSubstr("dott")));
}

TEST_F(Sprites, ACopyIsItsOwnAndCountsOnTheCollection) {
    const auto original = MakeSprite<vqSprite>(R"("sprite": "icon_lock", "size": [48, 48])");
    const auto copy = Engine::Instantiate(original);
    copy->SetColor({0, 0, 0, 1});
    EXPECT_EQ(copy->MeshVertices(), original->MeshVertices());
    EXPECT_EQ(original->MeshColors32()[0], Color32::White());

    vqSpriteCollectionData& collection = *original->Collection();
    collection.AddRetainCount(copy);
    EXPECT_EQ(collection.RetainCount(), 2);
    // Destroying the owner gives the count back by itself; no release is called here.
    Engine::DestroyNow(Ref(copy->Owner()));
    EXPECT_EQ(collection.RetainCount(), 1);
}

TEST_F(Sprites, SlicesKeepTheirCorners) {
    // Panel corners are 48 wide. At 301 the left edge of -150.5 moves to the whole -150, and the
    // right one follows at -150 + 301 = 151. The anchor picks the edge that lies at 0, and a scale
    // of 2 doubles the corners to 96. At a width of 48 the two corners do not fit, so both shrink
    // to 24 and the middle has no width.
    const struct {
        const char* fields;
        std::vector<float> columns;
    } cases[] = {
        {R"("sprite": "panel", "size": [301, 200])", {-150, -102, 103, 151}},
        {R"("sprite": "panel", "size": [300, 200], "_anchor": "MiddleLeft")", {0, 48, 252, 300}},
        {R"("sprite": "panel", "size": [300, 200], "_anchor": "UpperRight", "_scale": [2, 1, 1])",
         {-600, -504, -96, 0}},
        {R"("sprite": "panel", "size": [48, 200])", {-24, 0, 0, 24}},
        {R"("sprite": "dot", "size": [100, 32])", {-50, -34, 34, 50}},
    };
    for (const auto& [fields, columns] : cases) {
        EXPECT_EQ(Columns(*MakeSprite<vqSlicedSprite>(fields)), columns) << fields;
    }
    const auto frame = MakeSprite<vqSlicedSprite>(R"("sprite": "panel", "_borderOnly": true)");
    EXPECT_EQ(frame->MeshTriangles().size(), 8u * 6);
    // Vertex 6 is the third in the second row, so u is 1 - 0.375 and v is 0.375.
    EXPECT_EQ(frame->MeshUV()[6], (Vector2{0.625f, 0.375f}));
}

TEST_F(Sprites, ReshapingMovesOnlyTheNamedCornerAndTheColliderFollows) {
    const auto sprite = MakeSprite<vqSlicedSprite>(
        R"("sprite": "panel", "size": [200, 100], "_scale": [2, 1, 1], "_createBoxCollider": true)");
    EXPECT_EQ(sprite->boxCollider2D->Size(), (Vector2{400, 100}));
    // The second argument moves the upper corner in world units. At an x scale of 2, 40 units add
    // 20 to the width. The centre moves by half, 20 and 10, which leaves the left edge at 20 - 220
    // = -200.
    sprite->ReshapeBounds({}, {40, 20, 0});
    EXPECT_EQ(sprite->dimensions(), (Vector2{220, 120}));
    EXPECT_EQ(sprite->boxCollider2D->Size(), (Vector2{440, 120}));
    EXPECT_EQ(sprite->GetTransform().Position(), (Vector3{20, 10, 0}));
}

TEST_F(Sprites, APixelPerfectScaleComesFromTheCameraAndKeepsItsSigns) {
    const auto sprite = MakeSprite<vqSprite>(R"("sprite": "dot", "_scale": [-7, 7, 1])");
    sprite->Collection()->invOrthoSize = 0.01f;
    sprite->Collection()->halfTargetHeight = 3;
    const auto camera = Make<Engine::Camera>();
    camera->SetOrthographicSize(200);
    sprite->MakePixelPerfect();
    // 200 * 0.01 gives 2, which replaces the size on each axis, z included, while x keeps its
    // minus.
    EXPECT_EQ(sprite->scale(), (Vector3{-2, 2, 2}));

    const auto settings = camera->Owner().AddComponent<vqCamera>();
    settings->isPerspective = true;
    settings->fieldOfView = 90;
    settings->zoomFactor = 2;
    camera->GetTransform().SetPosition({0, 0, -100});
    sprite->MakePixelPerfect();
    EXPECT_NEAR(sprite->scale().x, -1.5f, 1e-5);
}

TEST_F(Sprites, ACellStretchesThemOrMovesThoseThatAreLocked) {
    const LayoutCellInfo cell{.anchor = AnchorType::Left, .cellRect = {0, 0, 320, 64}};
    const auto plain = MakeSprite<vqSprite>(R"("sprite": "dot")");
    plain->RepositionForCell(cell);
    EXPECT_EQ(plain->scale(), (Vector3{10, 2, 1}));
    const auto sliced = MakeSprite<vqSlicedSprite>(
        R"("sprite": "bar", "_scale": [2, 2, 1], "size": [50, 16], "isLayoutSizeLocked": true)");
    sliced->RepositionForCell(cell);
    // Locked, it keeps its width of 50 * 2 = 100 and goes against the cell's left edge: -160 + 50
    // = -110.
    EXPECT_EQ(sliced->GetTransform().LocalPosition().x, -110);
    sliced->isLayoutSizeLocked = false;
    sliced->RepositionForCell(cell);
    // Unlocked, it keeps its scale of 2 and takes new dimensions, 320 / 2 and 64 / 2.
    EXPECT_EQ(sliced->dimensions(), (Vector2{160, 32}));
}

TEST_F(Sprites, RoundShiftPutsThemOnWholeUnits) {
    const auto sprite =
        Build(R"({"position": [1.5, 2.75], "children": [{"name": "Dot", "position": [0.25, 0.5],
        "components": [{"type": "vqSprite", "sprite": "dot", "isRoundShiftDisabled": false}]}]})")
            ->GetComponentInChildren<vqSprite>();
    EXPECT_EQ(VQ_RoundShiftExtentions::RoundShift(sprite->GetTransform(), false), (Vector3{0.5f, 0.75f, 0}));
    Step();
    // Parent and sprite drop their fractions separately: 16 + 1 + 0 = 17 and 16 + 2 + 0 = 18.
    // Rounding down the sum, 16 + 3.25, would give 19.
    EXPECT_EQ(sprite->GetTransform().TransformPoint(sprite->MeshVertices()[3]), (Vector3{17, 18, 0}));
}

TEST_F(Sprites, TheirBatchHearsOfChanges) {
    const auto sprite = MakeSprite<vqSprite>(R"("sprite": "dot"}, {"type": "tmBatchObject")");
    const auto batch = sprite->BatchObject();
    EXPECT_EQ(batch->BatchingType(), tmBatchingType::Skinning);
    EXPECT_FALSE(batch->IsMeshModified());
    sprite->SetColor({});
    EXPECT_TRUE(batch->IsMeshModified());
    sprite->SetCurrentMaterial(nullptr);
    EXPECT_FALSE(batch->IsBatched());
}

TEST_F(Sprites, OneMadeFromATextureLetsItGo) {
    const auto maker = Make<vqSpriteFromTexture>();
    maker->Create(std::make_shared<Engine::Texture>(6, 4));
    EXPECT_EQ(maker->GetComponent<vqSprite>()->MeshBounds().size, (Vector3{6, 4, 0}));
    maker->Clear();
    // A count of 1 means that maker->texture is the last holder, so nothing built by Create still
    // keeps the texture alive.
    EXPECT_EQ(maker->texture.use_count(), 1);
    EXPECT_TRUE(maker->GetComponent<vqSprite>()->MeshVertices().empty());
}

using Toolkit = Testing::PresentationTest;

TEST_F(Toolkit, ThePlatformIsDetectedUnlessAnAssetNamesIt) {
    // 4x needs the first number to reach 240 and the smaller side to pass 1000: 239 fails the one,
    // 1000 the other.
    EXPECT_EQ(vqSystem::DetectPlatform(240, 1001, 1001), "4x");
    EXPECT_EQ(vqSystem::DetectPlatform(239, 1080, 1920), "2x");
    EXPECT_EQ(vqSystem::DetectPlatform(420, 1000, 1920), "2x");
    WriteAsset("vq/vqSystem.json",
               R"({"type": "vqSystem", "usePlatform": "4x", "autoDetectPlatform": false})");
    EXPECT_TRUE(vqSystem::IsRetina());
}

TEST_F(Toolkit, ACommitStaysQueuedUntilItSucceeds) {
    struct Text : Engine::Component, vqICommittable {
        bool DoNotUse__CommitInternal() override { return ++attempts == 3; }
        int attempts = 0;
    };
    const auto text = Make<Text>();
    const auto doomed = Make<Text>();
    vqUpdateManager::QueueCommit(doomed);
    vqUpdateManager::QueueCommit(text);
    // Destroyed while first in the queue, so the update has to pass over it and still reach text.
    Engine::DestroyNow(Ref(doomed->Owner()));
    Step();
    // One frame tries a failing commit twice, so the third try falls in the next. Success must
    // take it off the queue, or the count would pass 3.
    EXPECT_EQ(text->attempts, 2);
    Step(3);
    EXPECT_EQ(text->attempts, 3);
}

TEST_F(Toolkit, AnIdentifierIsSplitAtItsSecondDot) {
    // Whatever follows the second dot stays together, as in c.d. With fewer than two dots, or with
    // a dot in front, both halves come back empty.
    const struct {
        const char *id, *company, *app;
    } cases[] = {
        {"a.b.c", "a.b", "c"}, {"a.b.c.d", "a.b", "c.d"}, {"a.b", "", ""}, {".a.b", "", ""}, {"", "", ""}};
    for (const auto& [id, company, app] : cases) {
        EXPECT_EQ(BundlePrefix::Split(id).company, company) << id;
        EXPECT_EQ(BundlePrefix::Split(id).app, app) << id;
    }
    EXPECT_EQ(BundlePrefix::PrefixInAppPurchaseID(), Engine::Application::Identifier() + ".iap.");
}

TEST_F(Toolkit, ReachabilityIsAnnouncedAtFirstAndOnceForEachChange) {
    using Engine::NetworkReachability;
    using Manager = Modules::Legacy::InternetReachability::ZmInternetReachabilityManager;
    std::vector<NetworkReachability> heard;
    // Subscribed before Instance is called, or the first announcement would be missed.
    Manager::OnInternetReachabilityChanged->Add([&](NetworkReachability value) { heard.push_back(value); });
    Engine::Application::SetReachability(NetworkReachability::NotReachable);
    Manager::Instance();
    Engine::Application::SetReachability(NetworkReachability::Carrier);
    // A change is not announced at once: after 2.9 seconds the list still holds just the first
    // value.
    StepSeconds(2.9f);
    EXPECT_EQ(heard.size(), 1u);
    StepSeconds(4);
    EXPECT_THAT(heard, ElementsAre(NetworkReachability::NotReachable, NetworkReachability::Carrier));
}

TEST_F(Toolkit, KeyTablesFollowTheLanguage) {
    options.isDebugBuild = true;
    RestartEngine();
    EXPECT_EQ(LocalisationManager::LocalizedStringOrSource("hi"), "hi");
    // The tags stand for a comma and a line break. The second hi is reported and ignored, and
    // lines without a key or a value are dropped silently.
    WriteAsset("english.txt", "hi,Hello%tag_comma%%tag_line%you\nhi,Again\n,nameless\nblank,\nlast,End");
    WriteAsset("german.txt", "hi,Hallo");
    WriteAsset("fonts.txt", "Missing\nSerif");
    WriteAsset("Serif data.json", R"({"type": "vqFontData"})");
    const auto manager =
        Build(
            R"({"components": [{"type": "LocalisationManager", "keysFile": "english", "fontsData": ["Serif data"],
        "defaultLanguageAsset": {"languages": ["English"], "textAsset": "english"},
        "otherLanguagesAssets": [{"languages": ["German", "Dutch"], "textAsset": "german", "fontsAsset": "fonts"}]}]})")
            ->GetComponent<LocalisationManager>();
    EXPECT_THAT(manager->AllTexts(),
                ElementsAre(testing::Pair("hi", "Hello,\nyou"), testing::Pair("last", "End")));
    EXPECT_THAT(TakeErrors(), ElementsAre("KEY ALLREADY EXISTS = hi"));

    int changes = 0;
    LocalisationManager::OnLanguageChanged->Add([&] { ++changes; });
    manager->ChangeLanguage("German");
    // Dutch shares an entry with German, so this switch raises no event.
    manager->ChangeLanguage("Dutch");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(LocalisationManager::LocalizedStringOrSource("hi"), "Hallo");
    EXPECT_EQ(manager->CurrentLanguageFonts().size(), 1u);
    // Thai is in no list, so the default asset is used again.
    manager->ChangeLanguage("Thai");
    EXPECT_EQ(manager->KeysFile()->Name(), "english");
}

/// Set MOSARO_SHOTS to a folder to see what this draws.
class Showcase : public Testing::Hosted<Testing::ScreenTest> {
protected:
    // Does nothing without the variable, so no check may depend on it.
    void Shoot(const std::string& name) {
        if (const char* folder = std::getenv("MOSARO_SHOTS")) {
            SaveScreenshot(std::string(folder) + "/" + name + ".png");
        }
    }

    /// In a box of the world, given by its centre and half its size.
    int CountPixels(const Vector2& center, const Vector2& half, Color32 color) {
        const Engine::Picture picture = Capture();
        // Moves the origin from the middle of 1080 by 1920 units to a corner, then halves to
        // pixels: a centre of 500 with a half of 40 starts at (460 + 540) / 2 = 500.
        const Vector2 min = (center - half + Vector2{540, 960}) / 2;
        int count = 0;
        // The box is 2 * half units across, which is half in pixels, so half serves as the pixel
        // count: {40, 170} scans 40 * 170 pixels.
        for (int y = 0; y < half.y; ++y) {
            for (int x = 0; x < half.x; ++x) {
                count += Testing::IsNear(picture.At(x + min.x, y + min.y), color, 12) ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(Showcase, DrawsTextSpritesADialogAndTheCurtain) {
    constexpr Color32 INK{0x2B, 0x31, 0x47, 255}, ACCENT{0xF2, 0x6B, 0x53, 255},
        SURFACE{255, 0xFD, 0xFA, 255};
    constexpr Color32 PAPER{0xF6, 0xF1, 0xEA, 255};
    host.worldCamera = MakeCamera(PAPER.ToColor());
    const auto root = Engine::Instantiate(Engine::Resources::LoadTemplate("Templates/Showcase"));
    host.Launch().Raise();
    Step(2);
    Shoot("showcase");
    EXPECT_GT(CountPixels({0, 520}, {440, 90}, INK), 300) << "Latin";
    EXPECT_GT(CountPixels({0, 330}, {440, 70}, ACCENT), 300) << "the outline of the Chinese";
    EXPECT_EQ(CountPixels({500, 430}, {40, 170}, PAPER), 40 * 170) << "both wrap before the margin";
    EXPECT_TRUE(Testing::IsNear(PixelAtWorld(-225, -300), ACCENT)) << "the pill's round end";
    EXPECT_TRUE(Testing::IsNear(PixelAtWorld(-230, -245), PAPER));

    root->GetComponentInChildren<SolidColorShade>()->Show();
    root->GetTransform().Find("Dialog")->Owner().SetActive(true);
    StepSeconds(0.5f);
    Shoot("showcase_dialog");
    // PAPER has a red of 246, so less than 170 means that the shade covers it. The dialog keeps
    // its full SURFACE and so lies above the shade.
    EXPECT_LT(PixelAtWorld(500, 700).r, 170);
    EXPECT_TRUE(Testing::IsNear(PixelAtWorld(400, 0), SURFACE));

    root->GetComponentInChildren<TransactionScreen>()->Show();
    StepSeconds(0.25f);
    Shoot("showcase_curtain");
    StepSeconds(0.4f);
    // By 0.65 seconds after Show the curtain hides the dialog as well, across the full 540 pixels.
    EXPECT_EQ(CountPixels({0, 0}, {540, 300}, PAPER), 540 * 300);
}

TEST_F(Showcase, TheButtonShadersAnswerTheirValues) {
    MakeCamera();
    // The triangle covers the origin, where the pixel is read, and its half red vertex colours
    // leave the shaders room to brighten.
    const auto renderer =
        Build(R"({"components": [{"type": "Engine.MeshRenderer"}, {"type": "Engine.MeshFilter", "mesh":
        {"vertices": [[-90, -90], [90, -90], [0, 90]], "triangles": [0, 1, 2], "colors": ["#800000", "#800000", "#800000"]}}]})")
            ->GetComponent<Engine::Renderer>();
    const struct {
        const char *material, *value;
        float lit;
    } cases[] = {{"Materials/ButtonFill", "_Filled", 1}, {"Materials/ButtonWave", "_Progress", 80}};
    for (const auto& [path, value, lit] : cases) {
        renderer->SetSharedMaterial(Engine::Resources::Load<Engine::Material>(path));
        renderer->OwnMaterial()->SetFloat("_NumberOfPolygons", 1);
        // Read once the polygon count is set, so that the value under test alone makes the
        // difference.
        const int atRest = PixelAtWorld(0, 0).r;
        renderer->OwnMaterial()->SetFloat(value, lit);
        EXPECT_GT(PixelAtWorld(0, 0).r, atRest + 30) << path << " " << value;
    }
}

}  // namespace
