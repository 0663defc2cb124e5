/*
 * Shows and hides the parts of a story frame, reporting the end of each step through a callback.
 * The sprite simply fades. The sphere prepares an artwork's puzzle and belt, turns and grows into
 * view, gives way to the flat picture, and then sends waves over it from a timer until `Hide`
 * fades the mesh out. The result variant shares that preparation but replaces the turning with a
 * burst of the pieces. `HandleFrame` drives both the timer and the fade, so they advance only
 * while frames are handled.
 */
#include "game/screens/story/frame_objects.h"

#include "device_services/facades/vibration.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "game/core/content/artworks_library.h"
#include "game/core/timer.h"
#include "game/puzzle/belt.h"
#include "game/puzzle/gameplay.h"
#include "game/puzzle/puzzle.h"
#include "game/puzzle/sphere_object.h"
#include "game/puzzle/sphere_settings.h"
#include "game/puzzle/transform_gesture_target.h"
#include "presentation/toolkit/vq_sprite.h"
#include "presentation/tween/tweens.h"
#include "services/scheduling/scheduler.h"

namespace {

using namespace QuorinTween;
using Kelvary::Gameplay;

// Also reaches the belt: `CreateBeltPolygon` reads it back from the picture's transform.
constexpr float PICTURE_SCALE = 0.87f;
constexpr float GROW_SECONDS = 1;
/// From the appearance of the picture to the end of the show.
constexpr float SETTLE_SECONDS = 1;
constexpr float BURST_BEAT_SECONDS = 0.1f;

}  // namespace

void SubscripeFrameObjectSprite::Describe(Base::TypeBuilder<SubscripeFrameObjectSprite>& type) {
    type.Field("spriteObject", &SubscripeFrameObjectSprite::spriteObject)
        .Field("fadeDuration", &SubscripeFrameObjectSprite::fadeDuration);
}

/// Not left to the start: `Show` comes before that, and clears the alpha.
void SubscripeFrameObjectSprite::HandleCreate() {
    if (spriteObject) {
        // Read before the next line clears it, because `Hide` starts its fade from this value.
        defaultOpacity = spriteObject->color().a;
        spriteObject->SetColor(spriteObject->color().WithAlpha(0));
    }
}

void SubscripeFrameObjectSprite::Show(Base::Action onShowComplete, float /*duration*/) {
    Fade(0, 1, std::move(onShowComplete));
}

void SubscripeFrameObjectSprite::Hide(Base::Action onHideComplete) {
    Fade(defaultOpacity, 0, std::move(onHideComplete));
}

void SubscripeFrameObjectSprite::Fade(float from, float to, Base::Action onComplete) {
    if (!spriteObject) {
        // With no sprite to fade, the step ends at once instead of leaving the caller waiting.
        onComplete();
        return;
    }
    spriteObject->SetColor(spriteObject->color().WithAlpha(from));
    RunTween(spriteObject, Sequence{OpacityTo(to, fadeDuration), InvokeAction(std::move(onComplete))});
}

void SubscribeFrameObjectSphere::Describe(Base::TypeBuilder<SubscribeFrameObjectSphere>& type) {
    type.Field("sphereObject", &SubscribeFrameObjectSphere::sphereObject)
        .Field("puzzle", &SubscribeFrameObjectSphere::puzzle)
        .Field("belt", &SubscribeFrameObjectSphere::belt)
        .Field("animationCurve", &SubscribeFrameObjectSphere::animationCurve)
        .Field("fadeDuration", &SubscribeFrameObjectSphere::fadeDuration)
        .Field("vector3", &SubscribeFrameObjectSphere::vector3);
}

void SubscribeFrameObjectSphere::Show(Base::Action onShowComplete, float duration) {
    showCallback = std::move(onShowComplete);
    isHideStarted = false;
    artworkData = Kelvary::ArtworksLibrary::Instance().GetArtworkByName(artworkName);
    if (!artworkData) {
        // Without the artwork nothing can be shown, but the caller is still told, so that its
        // sequence goes on.
        ReportShown();
        return;
    }
    // The order matters: the belt takes its pieces from the queue, which is built from
    // `_polygonsData`, and its scale from the picture's transform, which `PreparePicture` sets.
    PreparePicture();
    RefreshPolygonsQueue();
    FillBelt();
    sphereObject->Initialize();
    sphereObject->GetTransform().SetLocalScale({1, 1, 1});
    ShowSphere(*sphereObject->sphereTransform, duration);
}

void SubscribeFrameObjectSphere::PreparePicture() {
    puzzle->SetMesh(artworkData->Mesh());
    puzzle->Postprocess(Gameplay::PUZZLE_REF_SIZE, {this, &SubscribeFrameObjectSphere::ApplyPolygonsData},
                        true);
    puzzle->MeshRenderer()->SetEnabled(true);
    puzzle->GestureTarget->MaxScale = Gameplay::MAX_SCALE;
    puzzle->GetTransform().SetLocalScale({PICTURE_SCALE, PICTURE_SCALE, PICTURE_SCALE});
    puzzle->Fill(false);
}

void SubscribeFrameObjectSphere::RefreshPolygonsQueue() {
    const std::vector<float>& progress = artworkData->CachedStateData()->Progress;
    _polygonsQueue.clear();
    // Stops at the shorter list, so neither is read past its end. With progress 0, 1, 0.5, 0 and
    // three polygons, indexes 0 to 2 are looked at and only the first polygon is queued; one
    // already begun is left out.
    for (std::size_t i = 0; i < std::min(progress.size(), _polygonsData.size()); ++i) {
        if (progress[i] <= 0) {
            _polygonsQueue.push_back(_polygonsData[i]);
        }
    }
}

void SubscribeFrameObjectSphere::FillBelt() {
    // Adds pieces until `AddFromQueue` returns false; the loop has no other end.
    while (CreateBeltPolygon(-1)) {
    }
    // The pieces' own layer is drawn by the gameplay's camera only.
    for (const auto& piece : belt->Polygons) {
        piece->Owner().SetLayer(Owner().Layer());
    }
}

bool SubscribeFrameObjectSphere::CreateBeltPolygon(int idx) {
    return belt->AddFromQueue(_polygonsQueue, idx, Gameplay::MAX_SCALE, sphereObject->sphereTransform,
                              puzzle->GetTransform().LocalScale().x);
}

void SubscribeFrameObjectSphere::ShowSphere(Engine::Transform& tweenTransform, float duration) {
    const SphereSettings& settings = SphereSettings::Instance();
    // Read before the scale is reduced below: `Show` passes the sphere's own transform, so both
    // references name the same object, and a later read would make the sphere grow to its starting
    // size.
    const float fullScale = tweenTransform.LocalScale().x;
    Engine::Transform& sphere = *sphereObject->sphereTransform;
    // Begins from one of the prepared orientations, from which the tween below turns it to zero.
    // `vector3` has to hold at least one entry.
    sphere.SetEulerAngles(vector3.at(Engine::Random::Range(0, static_cast<int>(vector3.size()))));
    sphere.SetLocalScale(Engine::Vector3{1, 1, 1} * settings.startSphereScale);
    sphereObject->Owner().SetActive(true);
    RunTween(sphere, EaseCurve(settings.sphereScaleCurveIn, ScaleTo(fullScale, GROW_SECONDS)));

    const auto settle = [this] {
        StartWaveTimer();
        ReportShown();
    };
    // Runs beside the growth, which has its own second. With a duration of 2 the sphere is full
    // size at 1 s, is swapped for the picture at 2 s, and the show is reported at 3 s.
    RunTween(tweenTransform, Sequence{EaseCurve(animationCurve, RotationTo(0, 0, 0, duration)),
                                      InvokeAction({this, &SubscribeFrameObjectSphere::OnSphereAligned}),
                                      Delay(SETTLE_SECONDS), InvokeAction({this, settle})});
}

void SubscribeFrameObjectSphere::OnSphereAligned() {
    SwapSphereForPicture();
    // `Hide` may have come while the sphere was still turning; a new wave would then play over a
    // picture that is fading.
    if (!isHideStarted && puzzle->Owner().IsActive()) {
        puzzle->InvokeWave(0);
    }
    ZmVibrationManager::PlayVibration(VibrationType::ImpactLight);
}

void SubscribeFrameObjectSphere::SwapSphereForPicture() {
    sphereObject->Owner().SetActive(false);
    puzzle->Owner().SetActive(true);
}

void SubscribeFrameObjectSphere::StartWaveTimer() {
    waveTimer = std::make_shared<Timer>(WAVE_DELAY, false);
    waveTimer->Start({this, &SubscribeFrameObjectSphere::HandleAction});
}

void SubscribeFrameObjectSphere::HandleAction(Timer& /*timer*/) {
    // Each timer starts the next one from here, so a hide that has begun also breaks the chain.
    if (!isHideStarted) {
        puzzle->InvokeWave(Engine::Random::Range(0, belt->Count()));
        StartWaveTimer();
    }
}

void SubscribeFrameObjectSphere::Hide(Base::Action onHideComplete) {
    // Only starts the fade; `HandleFrame` carries it on and calls the callback when the time is
    // up. Without an artwork the wait is the same, though no mesh is touched.
    isHideStarted = true;
    currentFadeDuration = 0;
    hideCallback = std::move(onHideComplete);
    if (waveTimer) {
        waveTimer->Stop();
    }
    if (artworkData) {
        puzzleMesh = puzzle->Mesh();
        puzzle->StopWave();
        puzzle->Fill(false);
    }
}

void SubscribeFrameObjectSphere::HandleFrame() {
    sphereObject->UpdateFillProgress();
    if (isHideStarted) {
        FadePicture();
    }
    // Held here, because a timer that ends is replaced from inside its own update.
    if (const auto timer = waveTimer; timer && timer->IsStarted()) {
        timer->Update(Engine::Time::DeltaTime());
    }
}

void SubscribeFrameObjectSphere::FadePicture() {
    currentFadeDuration += Engine::Time::DeltaTime();
    // Tested before the division below, so a `fadeDuration` of zero ends the fade on its first
    // frame and is never divided by.
    if (currentFadeDuration >= fadeDuration) {
        // The flag and the stored callback are both cleared before the call, so the callback may
        // start a new `Show` or `Hide` without having its state overwritten afterwards.
        isHideStarted = false;
        std::exchange(hideCallback, {})();
    } else if (puzzleMesh) {
        std::vector<Engine::Color> colors = puzzleMesh->Colors();
        for (Engine::Color& color : colors) {
            // Falls evenly with time: 0.2 s into a fade of 0.5 s the alpha is 0.6. It replaces the
            // alpha of every vertex, whatever it was.
            color.a = 1 - currentFadeDuration / fadeDuration;
        }
        puzzleMesh->SetColors(colors);
    }
}

void SubscribeFrameObjectSphereResult::ShowSphere(Engine::Transform& /*tweenTransform*/, float /*duration*/) {
    // The steps need waits between them, so they run as a routine and this returns before the
    // burst.
    StartRoutine(ShowResultPolygons());
}

Engine::Routine SubscribeFrameObjectSphereResult::ShowResultPolygons() {
    // Starts again from zero, because `OnPolygonPlaced` compares the count with the belt's size
    // and a remainder from an earlier show would upset it.
    placedPolygonsCount = 0;
    co_await Engine::NextFrame();
    co_await Engine::RealSeconds(BURST_BEAT_SECONDS);

    sphereObject->Owner().SetActive(true);
    belt->Burst(sphereObject->sphereTransform->Position(),
                {this, &SubscribeFrameObjectSphereResult::OnPolygonPlaced});
    co_await Engine::RealSeconds(BURST_BEAT_SECONDS);
    ZmVibrationManager::PlayVibration(VibrationType::NotificationError);
}

void SubscribeFrameObjectSphereResult::OnPolygonPlaced() {
    // Called once for a piece, and only the last one goes on: with 12 pieces on the belt the first
    // 11 calls return here. The belt's count therefore has to stay the same during the burst.
    if (++placedPolygonsCount != belt->Count()) {
        return;
    }
    SwapSphereForPicture();
    puzzle->Fill(false);
    puzzle->InvokeWave(0);
    ReportShown();
    Modules::General::Scheduler::Instance().CallMethodWithDelay(
        this, [this] { ReportShown(); }, SETTLE_SECONDS);
}
