/*
 * Follows textures from loading to drawing and release. One group of tests asks the cache for a
 * path and collects the callbacks' results in answers, running frames in between because loads
 * finish later. Another builds a manager whose collection maps names to parts of one atlas, then
 * adds renders that use those names. Whether the atlas is still held after a render is disabled or
 * destroyed shows who keeps it alive. AddManager comes before AddRender in these tests, since the
 * renders find their collection by its GUID.
 */
#include "base/text.h"
#include "engine/assets/resources.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "presentation/legacy/textures/texture_cache.h"
#include "presentation/legacy/textures/tm_renders.h"
#include "presentation/legacy/tm_batch_object.h"
#include "presentation/presentation_test.h"
#include "presentation/toolkit/vq_components.h"
#include "support/screen_test.h"

namespace {

using namespace Modules::Legacy::TextureManagement;
using namespace TextureCache;
using Engine::Color32;
using Testing::IsNear;

constexpr auto RGBA = TextureFormat::RGBA32;

/// "Atlas" is green on its left half, and a half-clear red on its right.
class Textures : public Testing::Hosted<Testing::ScreenTest> {
protected:
    Textures() {
        Engine::Picture picture(8, 1, {255, 0, 0, 128});
        std::fill_n(picture.pixels.begin(), 4, Color32{0, 255, 0, 255});
        const auto png = Engine::Texture(picture).EncodePng();
        WriteAsset("Atlas.png", {png.begin(), png.end()});
        WriteAsset("Broken.png", "no picture");
    }

    static std::string Url(const char* file) { return "file://" + Engine::Resources::FindFile(file); }

    // A failed load appends a null pointer, so tests can tell an answer without a texture from no
    // answer at all.
    void Request(const std::string& path, TextureDataSource source) {
        LoadTextureAsync(path, source, RGBA, false,
                         [this](const TexturePointer& texture) { answers.push_back(texture); });
    }

    CollectionPointer AddManager() {
        return Build(
                   R"({"components": [{"type": "Modules.Legacy.TextureManagement.tmManager", "collections": [
            {"collectionGuid": "pack", "atlasPath": "Atlas",
             "textures": {"green": {"uv": [0, 0, 0.5, 1]}, "red": {"uv": [0.5, 0, 0.25, 1], "offset": [0, 0, 0.125, 0]}}}]}]})")
            ->GetComponent<tmManager>()
            ->collections.at(0);
    }

    /// An object that draws `textureId` of the manager's collection.
    Engine::Ref<Engine::SceneObject> AddRender(const char* type, const char* textureId,
                                               const char* others = R"({"type": "Engine.MeshRenderer"})") {
        return Build(
            Base::Format(R"({{"components": [{2}, {{"type": "Modules.Legacy.TextureManagement.Renders.{0}",
            "material": "Materials/Sprite", "mainTexCollectionGUID": "pack", "mainTextureID": "{1}"}}]}})",
                         type, textureId, others));
    }

    std::vector<TexturePointer> answers;
};

TEST_F(Textures, EveryoneWhoWaitsIsAnsweredFromOneLoad) {
    Request("Atlas", static_cast<TextureDataSource>(0));
    EXPECT_FALSE(HasIncompleteDownloads());
    Request("Atlas", TextureDataSource::Resources);
    Request("Atlas", TextureDataSource::Resources);
    EXPECT_TRUE(HasIncompleteDownloads());
    Step(3);
    Request("Atlas", TextureDataSource::WWW);
    // Four requests lead to three answers, all with the same texture. The last request gets no
    // frame of its own, since the path is already loaded by then.
    ASSERT_EQ(answers.size(), 3u);
    ASSERT_TRUE(answers[0]);
    EXPECT_EQ(answers, std::vector(3, answers[0]));

    UnloadTexture(answers[0]);
    // answers still holds the old texture, so its address cannot be reused and a different pointer
    // proves a new load.
    EXPECT_NE(LoadTexture("Atlas", TextureDataSource::Resources, RGBA, false), answers[0]);
}

TEST_F(Textures, AStoppedLoadAnswersNobodyAndCanBeBegunAgain) {
    Request("Atlas", TextureDataSource::Resources);
    // Stopping drops the waiting callback along with the load, and the path can then be requested
    // afresh.
    GetProviderForPath("Atlas", TextureDataSource::Resources)->StopLoading();
    Step(3);
    EXPECT_TRUE(answers.empty());
    Request("Atlas", TextureDataSource::Resources);
    Step(3);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(Textures, FailuresAreLoggedAndAnsweredWithNothing) {
    // The option is set before the restart so that the new engine starts with it.
    options.isDebugBuild = true;
    RestartEngine();
    Request("file:///nowhere.png", TextureDataSource::StreamingAssets);
    Request(Url("Broken.png"), TextureDataSource::WWW);
    // The file itself is good, but a WWW source cannot be loaded synchronously, so this returns
    // null.
    EXPECT_FALSE(LoadTexture(Url("Atlas.png"), TextureDataSource::WWW, RGBA, false));
    // How many frames a download takes is not fixed, so this waits for the answers instead of
    // stepping a set number.
    ASSERT_TRUE(WaitUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, std::vector<TexturePointer>(2));
    EXPECT_FALSE(GetProviderForPath(Url("Broken.png"), TextureDataSource::WWW)->IsLoaded());
    EXPECT_TRUE(WasLogged("File <file:///nowhere.png> load error :: "));
    EXPECT_TRUE(WasLogged("Can't download texture by url : " + Url("Broken.png")));
    EXPECT_EQ(TakeErrors().size(), 3u);

    Request(Url("Atlas.png"), TextureDataSource::WWW);
    ASSERT_TRUE(WaitUntil([&] { return answers.size() == 3; }));
    EXPECT_TRUE(answers.back());
}

TEST_F(Textures, AFileIsPremultipliedOnceAndItsSpriteCanBeUnloaded) {
    MakeCamera();
    const TexturePointer texture =
        LoadTexture(Url("Atlas.png"), TextureDataSource::StreamingAssets, RGBA, false);
    // Red is 255 * 128 / 255 = 128. Multiplying by the alpha a second time, on loading or on
    // drawing, would give about 64.
    EXPECT_EQ(texture->GetPicture().At(7, 0), (Color32{128, 0, 0, 128}));
    const auto sprite = Make<vqSpriteFromTexture>();
    sprite->Create(texture);
    sprite->GetTransform().SetLocalScale({100, 100, 1});
    EXPECT_TRUE(IsNear(PixelAtWorld(200, 0), {128, 0, 0, 255}));

    TextureHelper::Instance()->UnloadTexture(sprite);
    EXPECT_FALSE(sprite->texture);
    EXPECT_TRUE(IsNear(PixelAtWorld(200, 0), {0, 0, 0, 255}));
}

TEST_F(Textures, OnlyANativeResultWithAHandleAndAKnownKeyCounts) {
    TextureHelper::Instance()->requests["key"].callback = [this](const TexturePointer& texture) {
        answers.push_back(texture);
    };
    // The first message has no handle and the second an unknown key. The third handle is 2 to the
    // power of 33, whose lower 32 bits are all zero, so reading it as a 32-bit number would make
    // it look missing.
    for (const char* message :
         {R"({"texturePtr": 0, "loadKey": "key"})", R"({"texturePtr": 7, "loadKey": "other"})",
          R"({"texturePtr": 8589934592, "width": 4, "loadKey": "key"})"}) {
        Engine::PostMessage("TextureHelper", "Native_AsyncLoadCallback", message);
    }
    Step(2);
    // One answer is expected, holding a null texture.
    EXPECT_EQ(answers, std::vector<TexturePointer>(1));
}

TEST_F(Textures, ARenderShowsItsPartOfAnAtlasThatLivesWhileItIsUsed) {
    MakeCamera();
    const CollectionPointer collection = AddManager();
    // Adding the manager does not load the atlas; that waits until a render uses it.
    EXPECT_FALSE(collection->Atlas());
    const auto render = AddRender("tmTextureRender", "green")->GetComponent<Renders::tmTextureRender>();
    const auto quad = std::make_shared<Engine::Mesh>();
    quad->SetQuad({-200, -200}, {200, 200});
    render->SetMesh(quad);
    render->BatchObject().SetBatchingType(tmBatchingType::Dynamic);
    Step();
    EXPECT_TRUE(IsNear(PixelAtWorld(100, 0), {0, 255, 0, 255}));

    render->SetEnabled(false);
    // This render was the sole user, so disabling it releases the atlas and takes it out of its
    // batch at once, without a frame.
    EXPECT_FALSE(collection->Atlas());
    EXPECT_FALSE(render->BatchObject().IsBatched());
    render->SetEnabled(true);
    render->SetMainTextureID("red");
    Step();
    EXPECT_TRUE(IsNear(PixelAtWorld(100, 0), {128, 0, 0, 255}));
    EXPECT_TRUE(render->BatchObject().IsBatched());
}

TEST_F(Textures, ParticlesShareAMaterialForEachPlaceInTheAtlas) {
    const CollectionPointer collection = AddManager();
    std::vector<std::shared_ptr<Engine::Material>> materials;
    for (const char* id : {"red", "red", "green"}) {
        const auto object = AddRender("tmParticleSystemRender", id, R"({"type": "Engine.ParticleSystem"})");
        Step();
        materials.push_back(object->GetComponent<Engine::Renderer>()->SharedMaterial());
    }
    // The atlas is retained once for each render, even though the two red ones share a material.
    EXPECT_EQ(collection->RetainCount(), 3);
    EXPECT_EQ(materials[0], materials[1]);
    EXPECT_NE(materials[0], materials[2]);
    // Red starts at 0.5, is 0.25 wide and has an offset entry of 0.125. The expected scale equals
    // 0.25 + 0.125 = 0.375, and the expected start equals 0.5 + 0.125 / 2 = 0.5625.
    EXPECT_EQ(materials[0]->MainTextureOffset(), (Engine::Vector2{0.5625f, 0}));
    EXPECT_EQ(materials[0]->MainTextureScale(), (Engine::Vector2{0.375f, 1}));
}

TEST_F(Textures, AParticleRenderHoldsItsAtlasWhileDisabledUntilItIsDestroyed) {
    const CollectionPointer collection = AddManager();
    const auto object = AddRender("tmParticleSystemRender", "red", R"({"type": "Engine.ParticleSystem"})");
    Step();
    object->GetComponent<Renders::tmParticleSystemRender>()->SetEnabled(false);
    // Unlike tmTextureRender, this render keeps its hold when it is disabled or its object is
    // inactive; destroying the object is what lets go.
    EXPECT_TRUE(collection->Atlas());
    object->SetActive(false);
    EXPECT_TRUE(collection->Atlas());
    Engine::DestroyNow(*object);
    EXPECT_FALSE(collection->Atlas());
}

TEST_F(Textures, AnUnreadableMeshIsUnloadedWithItsLastRender) {
    WriteAsset("Shape.json", R"({"type": "Engine.Mesh", "readable": false})");
    const auto mesh = Engine::Resources::Load<Engine::Mesh>("Shape");
    const char* const filter = R"({"type": "Engine.MeshFilter", "mesh": "Shape"})";
    const auto first = AddRender("tmBatchRender", "", filter),
               second = AddRender("tmBatchRender", "", filter);
    first->SetActive(false);
    // One render still uses the mesh, so loading it again returns the same object. After the
    // second is inactive, a load makes a new one, and the pointer held here keeps the old address
    // from being reused.
    EXPECT_EQ(Engine::Resources::Load<Engine::Mesh>("Shape"), mesh);
    second->SetActive(false);
    EXPECT_NE(Engine::Resources::Load<Engine::Mesh>("Shape"), mesh);
}

TEST_F(Textures, TheBatchingManagerAndTheTextureSettingsGoByTheirClassNames) {
    EXPECT_EQ(tmBatchingManager::Instance()->Owner().Path(), "AutoSingletons/tmBatchingManager");
    EXPECT_FALSE(tmSettings::DoesInstanceExist());
    // The settings are found through a file named after the class, and the restart makes the
    // engine look for it again.
    WriteAsset("settings/tmSettings.json", R"({"type": "Modules.Legacy.TextureManagement.tmSettings"})");
    RestartEngine();
    EXPECT_TRUE(tmSettings::DoesInstanceExist());
}

}  // namespace
