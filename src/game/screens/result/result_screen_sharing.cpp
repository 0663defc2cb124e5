/*
 * Turns the finished picture into something to share and passes it to the share dialog, Instagram
 * or the gallery. Share, ShareInstagram and LocalShare go through ShowHistory, which refuses calls
 * in quick succession and has a routine fill `_sharingImage`, `_sharingVideo` and
 * `_sharingAssets`; the callback given to it then reads those members. ShowHistoryRoutine adds a
 * video: it films the sphere frame by frame while a tween turns it home, and the recorder's answer
 * supplies the file.
 */
#include "device_services/facades/video_recorder.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "game/core/game.h"
#include "game/puzzle/belt.h"
#include "game/puzzle/gameplay.h"
#include "game/puzzle/puzzle.h"
#include "game/puzzle/sphere_object.h"
#include "game/screens/const.h"
#include "game/screens/dialogs/permission_dialog.h"
#include "game/screens/result/result_screen.h"
#include "game/screens/result/screenshoter.h"
#include "game/screens/widgets/popup_message.h"
#include "presentation/popups/popup_manager.h"
#include "presentation/tween/tweens.h"

namespace Kelvary {
namespace {

using namespace QuorinTween;
using Quorin::SharingAssetsBatch;
using Quorin::SharingResult;

constexpr double SECONDS_BETWEEN_SHARES = 1;
constexpr const char* PHOTO_PERMISSION_KEY = "Permission.PhotoWrite";

constexpr float CONTROLS_GONE_SECONDS = 0.1f;
constexpr float VIDEO_SECONDS = 7.4f;
// About 28 frames a second: 7.4 / 0.035238095 makes some 210 frames for the turning sphere.
constexpr float VIDEO_FRAME_SECONDS = 0.035238095f;
constexpr float VIDEO_REST_SECONDS = 0.5f;
constexpr float VIDEO_START_TURN = 90;

/// One leg of the sphere's way home in the replay video.
struct Turn {
    // Angles to arrive at, not to turn by; both change sign when the random side is -1.
    float x;
    float y;
    float seconds;
    bool isEased;
};

// These legs take 1.5 + 1.5 + 1 + 0.5 = 4.5 seconds and the last turn 0.7, so the sphere is home
// after about 5.2. The sum has to stay below VIDEO_SECONDS, or filming ends before the sphere
// rests; the other 2.2 seconds leave room for what OnDebugWaveNeed sets off.
constexpr Turn VIDEO_TURNS[] = {
    {100, 70, 1.5f, true}, {50, 20, 1.5f, true}, {20, 30, 1, true}, {10, 10, 0.5f, false}};
constexpr float VIDEO_LAST_TURN_SECONDS = 0.7f;

}  // namespace

void ResultScreen::Share() {
    ShowHistory({this, [this] {
                     const auto asset = AssetToShare();
                     if (!asset) {
                         Engine::Log::Info(">>>>>>>>Not supported");
                         return;
                     }
                     if (!texture) {
                         Engine::Log::Info("Texture is null!!!!!!!!!!");
                     }
                     asset->Share(Quorin::ShareDialogOptions::ExcludeLocalServices,
                                  {this, &ResultScreen::OnSharingResult});
                 }});
}

void ResultScreen::ShareInstagram() {
    ShowHistory({this, [this] {
                     if (const auto asset = AssetToShare()) {
                         asset->ShareToInstagram(true, {this, &ResultScreen::OnSharingResult});
                     }
                 }});
}

void ResultScreen::LocalShare() {
    ShowHistory({this, [this] {
                     // Saves the whole batch, so a video goes to the gallery together with its
                     // picture, where Share sends one of the two. There is no batch until a
                     // capture has finished.
                     if (_sharingAssets) {
                         _sharingAssets->SaveToGallery({this, &ResultScreen::OnSaveToGalleryResult});
                     }
                 }});
}

void ResultScreen::CopyTagToClipboard() {
    // The clipboard is written on the first press alone, while the message is asked for on every
    // press.
    if (!std::exchange(_hashTagIsUsed, true)) {
        Engine::Application::SetClipboard(Const::GameHashtag);
    }
    ShowPopupMessage("Result.HashtagMessage", false);
}

void ResultScreen::OnSharingResult(SharingResult result) {
    if (result == SharingResult::PermissionDenied) {
        PermissionDialog::Show(PHOTO_PERMISSION_KEY);
    }
}

void ResultScreen::OnSaveToGalleryResult(SharingResult result) {
    if (result == SharingResult::PermissionDenied) {
        PermissionDialog::Show(PHOTO_PERMISSION_KEY);
    } else {
        ShowPopupMessage(
            result == SharingResult::Ok ? "Result.AddedToLibrary" : "Result.FailedToAddToLibrary", false);
    }
}

void ResultScreen::ShowHistory(Base::Action complete) {
    const double now = Engine::Time::RealTimeSinceStart();
    // A dropped call leaves `complete` uncalled and does not move `_shareTime`: of calls at 10.0,
    // 10.8 and 11.1 seconds the second is dropped and the third passes, being 1.1 after the first.
    if (now - _shareTime < SECONDS_BETWEEN_SHARES) {
        return;
    }
    _shareTime = now;
    if (_showHistoryRoutine) {
        complete();
    } else {
        _showHistoryRoutine = StartRoutine(ShowHistoryRoutineAndroid(std::move(complete)));
    }
}

// `complete` is taken by value because it has to live in the coroutine across the wait.
Engine::Routine ResultScreen::ShowHistoryRoutineAndroid(Base::Action complete) {
    CaptureSharingImage();
    texture = _screenShooter->Take();
    co_await Engine::RealSeconds(0);

    // Cleared before calling back, so that the next request takes a new picture. Dropping the
    // video makes AssetToShare fall back to the image.
    _showHistoryRoutine = {};
    _sharingVideo = nullptr;
    _sharingAssets = SharingAssetsBatch({_sharingImage});
    complete();
}

void ResultScreen::CaptureSharingImage() {
    texture = _screenShooter->Take();
    if (texture) {
        _sharingImage = Quorin::Sharing::CreateSharingImage(texture.get(), GetAlbumName());
        _sharingImage->SetText(" ");
    }
}

std::shared_ptr<Quorin::ISharingAsset> ResultScreen::AssetToShare() const {
    return _sharingVideo ? _sharingVideo : _sharingImage;
}

Engine::Routine ResultScreen::ShowHistoryRoutine(Base::Action complete) {
    if (!recorder) {
        recorder = Quorin::Media::NativeVideoRecorder::Create(Screenshoter::SIDE, Screenshoter::SIDE);
    }
    ShowPopupMessage("Common.Wait", true);
    HideControlsForRecording();
    // Gives the controls time to go before the picture is taken.
    co_await Engine::Seconds(CONTROLS_GONE_SECONDS);

    HideCloseButton({}, 0);
    CaptureSharingImage();
    // Recording is not tried without support. If either check fails, the picture is shared alone
    // and the last branch disposes of the recorder; otherwise that waits until the video file is
    // ready.
    const bool isRecording = recorder->Supported() && recorder->StartRecording();
    if (isRecording) {
        co_await RecordFrames();
    }

    HideWaitingToast();
    RestoreControlsAfterRecording();
    // Has to come before both endings, since either may call `complete` before it returns.
    _showHistoryRoutine = {};
    if (isRecording) {
        StopRecording(std::move(complete));
    } else {
        std::exchange(recorder, nullptr)->Dispose();
        _sharingAssets = SharingAssetsBatch({_sharingImage});
        complete();
    }
}

Engine::Routine ResultScreen::RecordFrames() {
    // Opens the video with the still that CaptureSharingImage has just left in `texture`.
    recorder->AppendFrame(*texture, 1);
    Game::Instance()->SetActiveTouch(false);
    RebuildSphere();
    // Comes after RebuildSphere, which may reset the rotation. It just starts the tween; the loop
    // below films while that runs.
    TurnSphereToSolution();

    float nextFrameTime = 0;
    for (float time = Engine::Time::DeltaTime(); time < VIDEO_SECONDS; time += Engine::Time::DeltaTime()) {
        if (time >= nextFrameTime) {
            // A slow frame is shown twice, so that the video keeps its pace.
            recorder->AppendFrame(*_screenShooter->Take(),
                                  Engine::Time::DeltaTime() > VIDEO_FRAME_SECONDS ? 2 : 1);
            // Moves by a fixed step and not to `time`, so small delays do not add up: with ticks
            // of 0.0167 the first shots fall at 0.017, 0.050 and 0.083, against due times of 0,
            // 0.035 and 0.070.
            nextFrameTime += VIDEO_FRAME_SECONDS;
        }
        co_await Engine::NextFrame();
    }

    Game::Instance()->SetActiveTouch(true);
    recorder->AppendFrame(*_screenShooter->Take(), 1);
    co_await Engine::Seconds(VIDEO_REST_SECONDS);
    co_await Engine::NextFrame();
}

// Swaps the flat puzzle for the sphere. A sphere with two or more children keeps its pieces and
// its rotation.
void ResultScreen::RebuildSphere() const {
    Gameplay& gameplay = *_data.Gameplay;
    gameplay.Puzzle->Owner().SetActive(false);
    gameplay.sphereTransform->Owner().SetActive(true);
    // An artwork that was only opened to be looked at has no pieces on its sphere yet.
    if (gameplay.sphereTransform->ChildCount() <= 1) {
        gameplay.sphereTransform->SetRotation({});
        gameplay.ClearProgress();
        for (const auto& piece : gameplay.Belt->Polygons) {
            piece->Owner().SetActive(true);
        }
        gameplay.sphereObject->CreatePolygons();
    }
}

void ResultScreen::TurnSphereToSolution() const {
    Engine::Transform& sphere = *_data.Gameplay->sphereTransform;
    // The side mirrors the whole path: at -1 the sphere first turns by -90 about world Y and X,
    // then heads for (-100, -70), (-50, -20), (-20, -30), (-10, -10) and home to 0.
    const float side = Engine::Random::Range(0, 2) == 0 ? 1 : -1;
    sphere.Rotate({0, 1, 0}, side * VIDEO_START_TURN, Engine::Space::World);
    sphere.Rotate({1, 0, 0}, side * VIDEO_START_TURN, Engine::Space::World);

    std::vector<FiniteTween> steps;
    for (const auto& [x, y, seconds, isEased] : VIDEO_TURNS) {
        // The steps are built before the sequence runs, so z is the starting angle in all four;
        // the last turn brings it to 0.
        const IntervalTween turn = RotationTo(side * x, side * y, sphere.Rotation().z, seconds);
        steps.push_back(isEased ? IntervalTween(EaseCurve(animationCurve, turn)) : turn);
    }
    steps.push_back(RotationTo(0, 0, 0, VIDEO_LAST_TURN_SECONDS));
    steps.push_back(InvokeAction([] { OnDebugWaveNeed->Raise(); }));
    RunTween(sphere, Sequence(std::move(steps)));
}

void ResultScreen::StopRecording(Base::Action complete) {
    // Holds its own copy of `complete`, as the refusal below needs one too. Clearing `recorder`
    // makes the next ShowHistoryRoutine create a new one.
    const auto onVideoReady = [this, complete](const std::string& path) {
        _sharingVideo = Quorin::Sharing::CreateSharingVideo(path, GetAlbumName());
        _sharingAssets = SharingAssetsBatch({_sharingImage, _sharingVideo});
        std::exchange(recorder, nullptr)->Dispose();
        _data.Gameplay->Puzzle->RestoreOriginalData();
        complete();
    };
    // The recorder may answer inside the call, and must outlive it.
    const auto stopping = recorder;
    if (!stopping->StopRecording({this, onVideoReady})) {
        complete();
    }
}

void ResultScreen::HideWaitingToast() {
    if (_popupMessage) {
        PopupManager::Instance()->HidePopupMessage(_popupMessage->GetTransform());
    }
}

}  // namespace Kelvary
