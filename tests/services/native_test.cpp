#include <thread>

#include "base/errors.h"
#include "base/files.h"
#include "base/text.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "services/native/android_bridge.h"
#include "services/native/android_build_settings.h"
#include "services/native/android_callback.h"
#include "services/native/native_facades.h"
#include "services/utilities/path_utils.h"
#include "services_test.h"

namespace {

using Engine::NativeBridge::ThreadAttachment;
using Modules::General::ThreadDispatcher;
using ::testing::ElementsAre;
using ZmAndroidJavaCallback::ProxyCallback;

// Empty types that serve as template arguments: the bridge derives the class name
// com.zmkit.Foo.Foo from the first, while the second is looked up under a name registered for it.
struct Foo {};
struct Renamed {};

/// Answers whether the calling thread is attached.
struct AttachmentProbe : Engine::NativeObject {
    Engine::NativeValue Call(const std::string& method, const Engine::NativeArguments& arguments) override {
        // Other methods go to the base class, which refuses "unknown" with a NotSupportedError.
        return method == "isAttached" ? ThreadAttachment::IsCurrentThreadAttached()
                                      : NativeObject::Call(method, arguments);
    }
};

using Native = Testing::ServicesTest;

TEST_F(Native, AWorkerIsAttachedForTheLengthOfACall) {
    using Bridge = ZmAndroidJavaSingletone<Foo>;
    Engine::NativeBridge::RegisterClass("com.zmkit.Foo.Foo", std::make_shared<AttachmentProbe>());
    ThreadDispatcher::Initialize();
    // Repeating the call must not add a second dispatcher component.
    ThreadDispatcher::Initialize();
    EXPECT_EQ(Engine::FindComponents<ThreadDispatcher>().size(), 1u);

    // The thread is attached during each call and detached afterwards, also when the call throws,
    // which is why the check for detachment follows the failing call.
    std::thread([] {
        EXPECT_TRUE(Bridge::CallStatic<bool>("isAttached"));
        EXPECT_THROW(Bridge::CallStatic("unknown"), Base::NotSupportedError);
        EXPECT_FALSE(ThreadAttachment::IsCurrentThreadAttached());
    }).join();
    // On the main thread the bridge attaches nothing.
    EXPECT_FALSE(Bridge::CallStatic<bool>("isAttached"));
    EXPECT_THROW(ThreadDispatcher::CheckThreadAttach({}), Base::ArgumentError);
}

TEST_F(Native, AClassNameCountsUntilTheClassIsFound) {
    using Bridge = ZmAndroidJavaSingletone<Renamed>;
    const auto bar = std::make_shared<AttachmentProbe>();
    Engine::NativeBridge::RegisterClass("com.zmkit.Bar.Bar", bar);
    // The failed lookup is not remembered, so a name can still be registered afterwards.
    EXPECT_THROW(Bridge::Instance(), Base::NotSupportedError);
    // "Bar" leads to the registered object. "TooLate" names no class, yet the instance already
    // found is returned and nothing throws.
    for (const char* name : {"Bar", "TooLate"}) {
        Bridge::RegisterClassName(name);
        EXPECT_EQ(&Bridge::Instance(), bar.get());
    }
}

TEST_F(Native, AProxyAnswersAtOnceOrOnTheMainThreadAfterUnscaledTime) {
    Texts heard;
    // The list needs no lock: each worker is joined before the next starts, and delayed answers
    // arrive while the main thread steps.
    const Base::Callback<void(int, const std::string&)> hear = [&](int number, const std::string& text) {
        heard.push_back(text + std::to_string(number));
    };
    // With scaled time at a standstill, the delays below can run out only if they count unscaled
    // time.
    Engine::Time::SetScale(0);
    // Negative and NaN delays answer at once on the worker. Zero waits for the main thread's next
    // step, and 2 waits two seconds.
    for (const float time : {2.0f, 0.0f, -1.0f, NAN}) {
        std::thread([proxy = ProxyCallback(hear, time), time] {
            proxy->OnCallback(7, Base::NumberText(time) + ":");
        }).join();
    }
    EXPECT_THAT(heard, ElementsAre("-1:7", "NaN:7"));
    // Waiting answers must survive the loss of this object. After 1.9 seconds just the zero delay
    // has fired; another 0.2 brings the total to 2.1 and releases the second.
    Engine::DestroyNow(Engine::SceneObject::Find("AndroidCallbacksDummy"));
    StepSeconds(1.9f);
    EXPECT_EQ(heard.back(), "0:7");
    StepSeconds(0.2f);
    EXPECT_EQ(heard.back(), "2:7");
}

TEST_F(Native, AProxyRefusesArgumentsOfAnotherShape) {
    // The negative delay makes the proxy run at once, so its exceptions reach the test directly.
    // FAIL catches a refused argument that still gets through to the callback.
    const auto proxy = ProxyCallback(Base::Callback<void(int)>([](int) { FAIL(); }), -1);
    EXPECT_THROW(proxy->OnCallback(), Base::ArgumentError);
    EXPECT_THROW(proxy->OnCallback(true), Base::ArgumentError);
    EXPECT_THROW(proxy->OnCallback(1.5), Base::NotSupportedError);
    // A callback without parameters accepts a surplus argument.
    EXPECT_NO_THROW(ProxyCallback(Base::Action(), -1)->OnCallback(1));
}

TEST_F(Native, PopupsNeedInitialisingAndOnlyTheNativeSideAnswersThem) {
    using namespace ZmSystemPopupManager;
    int answers = 0;
    const auto answer = [&] { ++answers; };
    EXPECT_THROW(ShowPopUp("title", "message", "ok", answer), Base::InvalidOperationError);
    Initialize();
    ShowPopUp("title", "message", "ok", answer);
    ShowPopupWithoutButtons(std::nullopt, "message");
    EXPECT_TRUE(WasLogged("Provided value is null"));

    // The callback is kept under the returned id and removed by the first answer, so the repeated
    // id does nothing. The earlier popup was shown with the same callback but did not run it,
    // hence one answer in total.
    const std::string id = CheckCallback(answer);
    PopUpManagerCallback(id);
    PopUpManagerCallback(id);
    EXPECT_EQ(answers, 1);
}

TEST_F(Native, OnlyTheEntryPointAnnouncesTheBackground) {
    using namespace Modules::General::ZmApplicationStateRegister;
    std::vector<bool> heard;
    OnApplicationEnteredBackground->Add([&](bool isInBackground) { heard.push_back(isInBackground); });
    GetRuntime().SetPaused(true);
    // The entry point's argument is the reverse of what listeners hear: true arrives as false.
    // Pausing the runtime beforehand announces nothing.
    ApplicationChangedState(true);
    EXPECT_THAT(heard, ElementsAre(false));
}

using Packaging = Testing::ServicesTest;

TEST_F(Packaging, ManifestValuesOfDigitsAreEscapedOnce) {
    WriteAsset("settings/GradleBuldSettings.json", R"({"type": "GradleBuldSettings", "androidSettings": {
        "androidManifestElements": [{"contentFormat": "a={0} b={1}"}, {"parent": "Application", "contentFormat": "{0}"}]}})");
    AndroidBuildSettings& settings = GradleBuldSettings::AndroidSettings();
    EXPECT_EQ(settings.AndroidManifestElements().at(1).Content(), "{0}");
    settings.SetKeysToManifest({"12", "abc"});
    EXPECT_EQ(settings.AndroidManifestElements().at(0).Content(), R"(a=\u0031\u0032 b=abc)");
    EXPECT_EQ(settings.AndroidManifestElements().at(1).Content(), R"(\u0031\u0032)");
}

TEST_F(Packaging, GradleLinesGoAboveTheirMarkerOnce) {
    const std::string file = AndroidGradleUtilities::MainTemplateFilePath;
    WriteAsset(file, "{\n**CUSTOMDEPENDENCIES**\n}");
    // The text is trimmed before it is inserted. The second element has no marker in this template
    // and leaves the file alone.
    const std::vector<AndroidGradleElement> elements = {{AndroidGradleTagType::Dependencies, " line \n"},
                                                        {AndroidGradleTagType::PluginsAbove, "unmarked"}};
    AndroidSettingUtils::AddGradleElements(elements);
    AndroidSettingUtils::AddGradleElements(elements);
    EXPECT_EQ(Base::Files::ReadText(Engine::Application::AssetFolder() + "/" + file),
              "{\nline\n**CUSTOMDEPENDENCIES**\n}");
    // The template for this tag was not written, and that is an error, unlike a missing marker.
    EXPECT_THROW(AndroidSettingUtils::AddGradleElements({{AndroidGradleTagType::Repositories, "line"}}),
                 Base::FileNotFoundError);
}

TEST_F(Packaging, MethodsAreCalledByNameAndAMissingOneIsLogged) {
    NamedMembers tool;
    tool.methods["Twice"] = [](const std::vector<Base::Value>& values) { return 2 * values.at(0).AsInt(); };
    tool.constants["LIMIT"] = 7;
    EXPECT_EQ(AndroidSettingUtils::CallMethod(tool, "Twice", {21}).AsInt(), 42);
    EXPECT_TRUE(AndroidSettingUtils::HasConstant(tool, "LIMIT"));
    EXPECT_FALSE(AndroidSettingUtils::HasMethod(Base::Object(), "Twice"));
    // LIMIT exists as a constant, not a method, so the call returns null and logs an error instead
    // of throwing.
    EXPECT_TRUE(AndroidSettingUtils::CallMethod(tool, "LIMIT", {}).IsNull());
    EXPECT_THAT(TakeErrors(), ElementsAre("Couldn't found method LIMIT"));
}

TEST_F(Packaging, FilesAreFoundByMaskAndByWholeFolderNames) {
    using PathUtils::PathPatternType;
    for (const char* file : {"top.aar", "libs/Android/a.aar", "libs/Android/a.txt", "xlibs/Android/a.aar"}) {
        WriteAsset(file, "");
    }
    const std::string root = Engine::Application::AssetFolder();
    // Files in subfolders are listed before those of the folder itself.
    EXPECT_THAT(AndroidSettingUtils::GetAllFilesInDirectory(root, "*.aar"),
                ElementsAre(root + "/libs/Android/a.aar", root + "/xlibs/Android/a.aar", root + "/top.aar"));
    // Mixed separators and outer slashes are tolerated. "xlibs/Android" does not match because
    // folder names are compared whole.
    EXPECT_EQ(PathUtils::FindPathByPattern("/libs\\Android/", PathPatternType::Directory),
              root + "/libs/Android");
    EXPECT_FALSE(WasLogged("multiple paths"));
    // Here both Android folders match; the first path is returned and the ambiguity is logged. The
    // check for silence therefore has to come before this search.
    EXPECT_EQ(PathUtils::FindPathByPattern("Android/*.aar", PathPatternType::File),
              root + "/libs/Android/a.aar");
    EXPECT_TRUE(WasLogged("multiple paths"));
}

}  // namespace
