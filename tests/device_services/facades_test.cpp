/*
 * Checks the device facades through their fallback implementations and through fakes that hold
 * back their answers. The facades need the framework's host to exist first, and most results come
 * back through callbacks, so the tests record the results in order and finish slow operations by
 * hand. That makes it possible to test overlap: a batch saved again from its own callback, or a
 * video file that becomes ready after the next recording has begun. The request dispatcher and the
 * Android proxies are tested alone, without the engine fixture.
 */
#include "device_services/facades/android_proxies.h"
#include "device_services/facades/device_facades.h"
#include "device_services/facades/native_dialogs.h"
#include "device_services/facades/native_requests.h"
#include "device_services/facades/sharing.h"
#include "device_services/facades/vibration.h"
#include "device_services/facades/video_recorder.h"
#include "device_test.h"
#include "engine/render/texture.h"
#include "framework/foundation/quorin_foundation.h"
#include "support/screen_test.h"

namespace {

using namespace Quorin;
using namespace Quorin::Android;
using namespace Quorin::Media;
using namespace Quorin::NativeDialogs;
using Results = std::vector<SharingResult>;

class Facades : public Testing::DeviceTest {
protected:
    Results results;
    // Refers to this fixture's `results`, so it must not be called after the test has ended.
    const SharingResultDelegate record = [this](SharingResult result) { results.push_back(result); };
};

TEST_F(Facades, TheDummiesAnswerOnceTheFrameworkHasStarted) {
    // Must run before the host is built, since the facade has no implementation to ask until then.
    EXPECT_THROW(Sharing::Supported(), Base::InvalidOperationError);
    QuorinFoundation::CreateHost()->BuildAndRun();
    EXPECT_FALSE(Sharing::Supported() || AlertDialog::Supported() || RateDialog::Supported());
    // The permission question is answered yes even though sharing itself is not supported.
    EXPECT_TRUE(Sharing::HasPermissionToGallery());

    // With no text, and a null picture or an empty string, there is nothing to share, and the
    // callback is not called at all. Text alone is enough for an answer, as "look" shows further
    // down.
    Sharing::ShowDialog("", nullptr, ShareDialogOptions::None, record);
    Sharing::ShowDialog("", "", ShareDialogOptions::None, record);
    EXPECT_TRUE(results.empty());
    const Engine::Texture picture(2, 2);
    Sharing::ShowDialog("", &picture, ShareDialogOptions::None, record);
    Sharing::ShowDialog("look", "", ShareDialogOptions::None, record);
    // Two assets but one answer: together with the picture and the text that makes the three
    // results expected.
    SharingAssetsBatch(
        {Sharing::CreateSharingImage(&picture, "Album"), Sharing::CreateSharingVideo("a", "Album")})
        .SaveToGallery(record);
    EXPECT_EQ(results, Results(3, SharingResult::NotSupported));

    std::optional<AlertDialogResult> answer;
    // The dummy answers before Show returns, so the local can be checked on the next line.
    AlertDialog::Show("Sure?", AlertDialogButtons::YesNo, [&](AlertDialogResult result) { answer = result; });
    EXPECT_EQ(answer, AlertDialogResult::None);
    EXPECT_FALSE(Make<VideoRecorder>()->StartRecording());
}

// Keeps the callback so that the test decides when, and with what result, a save ends.
struct SlowAsset : Sharing_Dummy::SharingAsset {
    void SaveToGallery(SharingResultDelegate callback) override { pending = std::move(callback); }
    // Empties `pending` before calling: the callback may start another save on this same asset,
    // and that save's callback must not be wiped out afterwards. Needs a save in progress.
    void Finish(SharingResult result) { std::exchange(pending, {})(result); }

    SharingResultDelegate pending;
};

TEST_F(Facades, ABatchSavesInTurnAndStopsAtTheFirstFailure) {
    using enum SharingResult;
    // A batch whose assets are all null has nothing to save and answers EmptyRequest.
    SharingAssetsBatch({nullptr, nullptr}).SaveToGallery(record);

    const auto first = std::make_shared<SlowAsset>(), second = std::make_shared<SlowAsset>();
    const SharingAssetsBatch batch({first, nullptr, second});
    // The null between the two assets is skipped. When the whole batch has succeeded, the callback
    // starts the same batch again, which works only if the batch counts as finished before it
    // reports.
    batch.SaveToGallery([&](SharingResult result) {
        record(result);
        batch.SaveToGallery(record);
    });
    // Answers Failed at once because the first save is still running, and does not disturb that
    // save.
    batch.SaveToGallery(record);
    EXPECT_FALSE(second->pending);
    // Ok from `first` moves on to `second`, whose Ok ends the batch and, through the callback,
    // begins it again at `first`. The refusal there ends the second run, so `second` is not asked
    // again.
    first->Finish(Ok);
    second->Finish(Ok);
    first->Finish(PermissionDenied);
    EXPECT_FALSE(second->pending);
    EXPECT_EQ(results, (Results{EmptyRequest, Failed, Ok, PermissionDenied}));
}

TEST_F(Facades, TheVibrationSwitchIsOnUntilItIsStoredOff) {
    EXPECT_TRUE(ZmVibrationManager::IsVibrationEnabled());
    ZmVibrationManager::SetVibrationEnabled(false);
    // The switch has to come back from storage, not from memory.
    RestartEngine();
    EXPECT_FALSE(ZmVibrationManager::IsVibrationEnabled());
    EXPECT_EQ(ZmVibrationSettings::Instance().Presets().at(VibrationType::ImpactHeavy).amplitude, 200);
}

TEST_F(Facades, OpeningASchemeIsNotTheNativeCallback) {
    std::vector<bool> reports;
    ZmSharingManager::OnSeriveOpened->Add([&](bool success) { reports.push_back(success); });
    // C++ converts a string literal to bool in preference to std::string. Were this call taken for
    // the one below, `reports` would begin with true.
    EXPECT_FALSE(ZmSharingManager::OpenService("instagram://app"));
    ZmSharingManager::OpenService(false);
    EXPECT_EQ(reports, std::vector{false});
}

struct Question : NativeRequest {
    explicit Question(int id) : NativeRequest(id) {}
};

TEST(NativeRequests, AnAnswerTakesOutItsRequestOnce) {
    NativeRequestsDispatcher<Question> dispatcher;
    const auto question = std::make_shared<Question>(7);
    dispatcher.Add(question);
    // A request with the id -1 is waiting, so that a message without an id, such as "{}", is seen
    // not to match it by way of a default.
    dispatcher.Add(std::make_shared<Question>(-1));
    EXPECT_THROW(dispatcher.Add(question), Base::ArgumentError);

    // The rows depend on their order: the first answer to 7 takes the request out, and the same
    // message again still parses but finds nothing.
    const struct {
        const char* message;
        bool parses, answers;
    } cases[] = {{"{}", true, false},
                 {"", false, false},
                 {R"({"requestId": 8})", true, false},
                 {R"({"requestId": 7})", true, true},
                 {R"({"requestId": 7})", true, false},
                 {"{\"a\" ]", false, false}};
    // Shared by all rows on purpose: a call that finds nothing must clear what the row before left
    // in them.
    Json::JsonNodePointer json;
    std::shared_ptr<Question> request;
    for (const auto& [message, parses, answers] : cases) {
        SCOPED_TRACE(message);
        EXPECT_EQ(dispatcher.ParseJsonResponse(message, json, request), answers);
        EXPECT_EQ(json != nullptr, parses);
        EXPECT_EQ(request, answers ? question : nullptr);
    }
}

TEST(AndroidProxies, ValuesArriveTypedAndInOrder) {
    std::string heard;
    AndroidCallbackProxy<int, std::string> callback(
        [&](int code, std::string text) { heard += std::to_string(code) + text; });
    // The number at the end is the count of values that the callback takes.
    EXPECT_EQ(callback.InterfaceName(), "org.quorin.foundation.callbacks.AndroidCallbackProxy2");
    callback.Call("onComplete", {4, std::string("a")});
    // A null from the Java side, given here as monostate, arrives as an empty string, so this adds
    // just "5".
    callback.Call("onComplete", {5, std::monostate()});
    // Neither a wrong type nor a wrong number of values reaches the handler, so `heard` does not
    // change.
    EXPECT_THROW(callback.Call("onComplete", {true, true}), Base::InvalidCastError);
    EXPECT_THROW(callback.Call("onComplete", {4}), Base::NotSupportedError);

    using Proxy = AndroidHandlerProxy<bool, std::string>;
    // The last type argument is the attachment, not a value of the call. That leaves one value,
    // the bool, and a name ending in 1.
    Proxy handler([&](Proxy& self, bool isDone) { heard += self.Attachment + (isDone ? "+" : "-"); },
                  "order");
    EXPECT_EQ(handler.InterfaceName(), "org.quorin.foundation.callbacks.AndroidCallbackProxy1");
    handler.Call("onComplete", {true});
    EXPECT_EQ(heard, "4a5order+");

    AndroidHandlerProxy<int> silent("my.Interface", {}, 1);
    EXPECT_EQ(silent.InterfaceName(), "my.Interface");
    // With int as the attachment, the call takes no values, and an empty handler makes it do
    // nothing.
    silent.Call("onComplete", {});
    AndroidCallbackProxy<>("my.Interface", {}).Call("onComplete", {});
}

// Accepts everything and keeps the path, the latest frame and the stop callback. It does not
// report the file itself; the test does that later through `onFileReady`.
struct Encoder : NativeVideoRecorder {
    using NativeVideoRecorder::NativeVideoRecorder;

    bool Supported() const override { return true; }

    bool StartRecordingImpl(const std::string& outputFilePath) override {
        path = outputFilePath;
        return true;
    }

    bool StopRecordingImpl(StopRecordingCallback callback) override {
        onFileReady = std::move(callback);
        return true;
    }

    bool AppendFrameImpl(const std::vector<Engine::Color32>& frameData, int, int) override {
        frame = frameData;
        return true;
    }

    std::string path;
    std::vector<Engine::Color32> frame;
    StopRecordingCallback onFileReady;
};

// Keeps each encoder alive and reachable after the recorder has let go of it.
struct Encoders : NativeVideoRecorder::IFactory {
    std::shared_ptr<NativeVideoRecorder> Create(int width, int height) override {
        return made.emplace_back(std::make_shared<Encoder>(width, height));
    }

    std::vector<std::shared_ptr<Encoder>> made;
};

using Recording = Testing::ScreenTest;

TEST_F(Recording, FramesComeFromTheCameraAndALateFileSparesTheNextRecording) {
    Libraries::DeviceServices::RegisterTypes();
    QuorinFoundation::CreateHost();
    const auto encoders = std::make_shared<Encoders>();
    // The factory has to be in place before the first recording, which is when the recorder asks
    // for an encoder.
    Base::Slot<NativeVideoRecorder::IFactory>::Install(encoders);
    const auto camera = MakeCamera({1, 0, 0, 1});
    const auto recorder = camera->Owner().AddComponent<VideoRecorder>();

    EXPECT_FALSE(recorder->AppendFrame());
    ASSERT_TRUE(recorder->StartRecording());
    // Refused while a recording runs. The path checked below is still the default one, so the
    // refused name has left no trace.
    EXPECT_FALSE(recorder->StartRecording("other.mp4"));
    Encoder& first = *encoders->made.at(0);
    EXPECT_EQ(first.path, QuorinFoundation::Instance().InternalStoragePath() + "/vcr_temp.mp4");
    ASSERT_TRUE(recorder->AppendFrame());
    ASSERT_EQ(first.frame.size(), 512u * 512u);
    EXPECT_TRUE(Testing::IsNear(first.frame.back(), {255, 0, 0, 255}));
    // Taking a frame leaves no render texture active, and the camera stays disabled while the
    // recorder draws with it.
    EXPECT_FALSE(Engine::RenderTexture::Active() || camera->IsEnabled());

    std::string file;
    EXPECT_TRUE(recorder->StopRecording([&](const std::string& path) { file = path; }));
    ASSERT_TRUE(recorder->StartRecording("next.mp4"));
    // The first file arrives while the second recording is running. Its callback must still get
    // the path, and must not end the newer recording.
    first.onFileReady("first.mp4");
    EXPECT_EQ(file, "first.mp4");
    EXPECT_TRUE(recorder->InProgress());

    Encoder& second = *encoders->made.at(1);
    recorder->StopRecording({});
    // With no recording left, the late file releases the camera's target texture and disposes of
    // the encoder, so using that encoder again throws.
    second.onFileReady("next.mp4");
    EXPECT_FALSE(camera->TargetTexture());
    EXPECT_THROW(second.StartRecording(), Base::ObjectDisposedError);
}

}  // namespace
