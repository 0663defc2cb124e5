#include "base/errors.h"
#include "base/serializer.h"
#include "engine/core/application.h"
#include "services/assets/asset_link.h"
#include "services/assets/texture_manager.h"
#include "services/utilities/splash_helper.h"
#include "services_test.h"

namespace {

using namespace Modules::General::Utilities;
using Engine::Vector2;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// Takes a file's two characters for the digits of a picture's width and height.
struct DigitCodec : Engine::PictureCodec {
    std::optional<Engine::Picture> Decode(std::span<const std::uint8_t> file) override {
        return Engine::Picture(file[0] - '0', file[1] - '0');
    }
    std::optional<Engine::Picture> Rasterize(std::span<const std::uint8_t>, int, int) override { return {}; }
    std::vector<std::uint8_t> EncodePng(const Engine::Picture&) override { return {}; }
};

class Loading : public Testing::ServicesTest {
protected:
    Loading() { Base::Slot<Engine::PictureCodec>::Install(std::make_shared<DigitCodec>()); }

    static AssetLink LinkTo(const std::string& guid) {
        return Base::Serializer().FromValue<AssetLink>(Base::Value::Object({{"assetGUID", guid}}));
    }
};

TEST_F(Loading, AResourceLinkLoadsInALaterFrameAndThenAnswersAtOnce) {
    WriteAsset("streaming/guids", R"({"1f": "Assets/Resources/Icons/star.json"})");
    WriteAsset("Icons/star.json", "{}");
    AssetLink link = LinkTo("1f");
    EXPECT_EQ(std::tuple(link.ResourcePath(), link.Name(), link.IsStreamingAsset()),
              std::tuple("Icons/star", "star", false));

    LoadedResource copy;
    link.GetInstanceAsync([&](const LoadedResource& made) { copy = made; });
    EXPECT_FALSE(copy);
    Step(2);
    EXPECT_TRUE(copy.object->IsActive());

    link.GetAssetAsync([&](const LoadedResource& original) { copy = original; });
    EXPECT_FALSE(copy.object->IsActive());
    link.Dispose();
    EXPECT_FALSE(link.IsLoaded());
}

TEST_F(Loading, ALoadEndsWithItsLink) {
    AssetLink("Resources/missing.png").GetAssetAsync([](const LoadedResource&) { FAIL(); });
    Step(2);
}

TEST_F(Loading, AStreamingLinkReadsItsFileOrLogsWhyNot) {
    WriteAsset("streaming/data/a.bin", "content");
    AssetLink link("Assets/StreamingAssets/data/a.bin");
    EXPECT_EQ(link.StreamingAssetPath(), Engine::Application::StreamingFolder() + "/data/a.bin");
    EXPECT_EQ(link.GetWWW()->Text(), "content");
    EXPECT_FALSE(link.GetAsset());

    EXPECT_EQ(AssetLink("StreamingAssets/missing.bin").GetWWW(), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("AssetLink Error WWW :: ")));
}

TEST_F(Loading, ALinkThatLeadsNowhereAnswersWithNothing) {
    Libraries::Services::StartUp();
    AssetLink link = LinkTo("unknown");
    EXPECT_FALSE(link.IsAssetExists());
    int emptyAnswers = 0;
    link.GetAssetAsync([&](const LoadedResource& asset) { emptyAnswers += !asset; });
    link.GetWWWAsync([&](std::shared_ptr<Engine::WebRequest> request) { emptyAnswers += !request; });
    EXPECT_EQ(emptyAnswers, 2);
}

TEST_F(Loading, AMissingGuidTableIsReportedOnce) {
    options.assetFolders = {DataFolder()};
    RestartEngine();
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath("a") + GUIDMapper::GUIDToAssetPath("b"), "");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("GUIDMapper.Error can't find file : ")));
}

TEST_F(Loading, TheRoutineHostReportsWhatIsDoneUnlessStopped) {
    using namespace AsyncOperationExtension;
    std::string reports;
    const auto operation = std::make_shared<Engine::SceneOperation>();
    StartRoutine(operation, [&] { reports += "waited "; });
    StopRoutine(StartRoutine(operation, [&] { reports += "stopped "; }));
    Step(2);
    operation->isDone = true;
    StartRoutine(operation, [&] { reports += "at once "; });
    Step(2);
    EXPECT_EQ(reports, "at once waited ");
}

Engine::Routine WaitAMinute() {
    co_await Engine::Seconds(60);
}

TEST_F(Loading, TheRoutineHostStopsOnlyTheRoutinesItStarted) {
    const auto elsewhere = Engine::SceneObject::Create("Elsewhere")->AddComponent<Engine::Component>();
    const Engine::RoutineHandle foreign = elsewhere->StartRoutine(WaitAMinute());
    AsyncOperationExtension::StopRoutine(foreign);
    AsyncOperationExtension::StopRoutine({});
    Step();
    EXPECT_TRUE(foreign.IsRunning());
}

Engine::Routine WaitTwoMinutes() {
    co_await Engine::Seconds(60);
    co_await Engine::RealSeconds(60);
}

TEST_F(Loading, TheRoutineHostTakesAStepEachFrameWhateverARoutineWaitsFor) {
    bool isFinished = false;
    AsyncOperationExtension::StartRoutine(WaitTwoMinutes(), [&] { isFinished = true; });
    Step();
    EXPECT_FALSE(isFinished);
    Step();
    EXPECT_TRUE(isFinished);
}

TEST_F(Loading, ToolsLoadATextureStraightFromItsFileOrGetNone) {
    WriteAsset("picture.png", "52");
    const std::string folder = Engine::Application::AssetFolder();
    EXPECT_EQ(TextureManager::LoadTextureEditor(folder + "/picture.png")->Width(), 5);
    EXPECT_FALSE(TextureManager::LoadTextureEditor(folder + "/missing.png"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("does not exist"), "Image bytes is null"));
}

TEST_F(Loading, WithoutALoaderTexturesComeFromTheStreamingFolder) {
    WriteAsset("streaming/picture.png", "73");
    EXPECT_EQ(TextureManager::LoadTexture("picture.png", false)->Width(), 7);
    const auto later = TextureManager::LoadTextureAsync("picture.png", false, 1, 1);
    EXPECT_TRUE(WaitUntil([&] { return later->Height() == 3; }));
    EXPECT_EQ(TextureManager::LoadTexture("missing.png", false)->Width(), 4);
    EXPECT_EQ(TakeErrors().size(), 1u);
}

/// Never dereferenced.
NativeTexturePointer Pointer(std::uintptr_t number) {
    return reinterpret_cast<NativeTexturePointer>(number);
}

struct CountingLoader : ZmTextureManager::ZmTextureLoader {
    TextureManager::TextureInfo GetInfo(const std::string&) override { return {true, 8, 2}; }
    NativeTexturePointer LoadTextureAsync(const std::string&, bool) override { return Pointer(++loads); }
    void ReleaseTexture(NativeTexturePointer texture) override { released.push_back(texture); }
    void Deinit() override { ++deinits; }

    int loads = 0;
    int deinits = 0;
    std::vector<NativeTexturePointer> released;
};

TEST_F(Loading, ANativeCompletionReachesOnlyTheTextureThatStillWaitsForIt) {
    const auto loader = std::make_shared<CountingLoader>();
    TextureManager::RegisterLoader(loader);
    const auto load = [] {
        return std::dynamic_pointer_cast<ExternalTexture>(
            TextureManager::LoadTextureAsync("any", false, 1, 1));
    };
    const auto kept = load();
    const auto unloaded = load();
    const auto failed = load();
    load();
    TextureManager::UnloadTexture(unloaded);
    CountingLoader::OnTextureFail(Pointer(3), nullptr);
    CountingLoader::OnTextureLoad(Pointer(1), nullptr);
    for (const int id : {1, 2, 3, 4, 5}) {
        CountingLoader::OnTextureLoad(Pointer(id), Pointer(100 + id));
    }
    EXPECT_EQ(kept->Native(), Pointer(101));
    EXPECT_EQ(unloaded->Native(), nullptr);
    EXPECT_EQ(failed->Native(), Pointer(3));
    EXPECT_THAT(loader->released, ElementsAre(Pointer(2)));

    TextureManager::RegisterLoader(std::make_shared<ZmTextureManager::ZmTextureLoader>());
    EXPECT_EQ(loader->deinits, 1);
    EXPECT_EQ(TextureManager::LoadTexture("any", false)->Width(), 4);
}

TEST_F(Loading, ASplashIsShrunkFittedOrFillsTheScreen) {
    const struct {
        Vector2 picture;
        int type;
        Vector2 size;
    } cases[] = {{{270, 480}, 0, {270, 480}},
                 {{1080, 1080}, 0, {540, 540}},
                 {{100, 100}, 1, {540, 540}},
                 {{100, 100}, 2, {960, 960}}};
    for (const auto& [picture, type, size] : cases) {
        EXPECT_LT(Vector2::Distance(SplashHelperUtility::CalculateSplashSize(picture, type), size), 0.01f)
            << type;
    }
    EXPECT_THROW(SplashHelperUtility::CalculateSplashSize({1, 1}, 3), Base::NotImplementedError);
    EXPECT_EQ(SplashHelperUtility::GetSizeScale(), 0.5f);
}

TEST_F(Loading, TheSplashPictureLiesBesideTheStreamingFolder) {
    WriteAsset("streaming/guids", "{}");
    SplashHelper helper;
    EXPECT_EQ(helper.LoadSplash(), nullptr);
    WriteAsset("res/drawable/engine_static_splash.png", "59");
    EXPECT_TRUE(helper.LoadSplash());
    EXPECT_EQ(helper.SplashSize(), (Vector2{5, 9}));
}

}  // namespace
