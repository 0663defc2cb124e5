/*
 * Runs the stage in which the pieces hang at different depths in a sphere, and the player turns it
 * until the picture lines up. Initialize places the pieces, chooses the starting rotation and
 * begins to listen for drags. Drags and the glide after a flick turn the sphere; UpdateSphere
 * advances the timers and the glide and checks the last measured progress, which
 * UpdateFillProgress must refresh. Once lined up for a short hold, the sphere is levelled, fused
 * and rolled upright by a tween, and the result is raised. In the hard modes none of this starts
 * until CheckHardMode has seen the sphere tipped to a pole.
 */
#include "game/puzzle/sphere_object.h"

#include <algorithm>
#include <cmath>

#include "device_services/facades/vibration.h"
#include "engine/core/time.h"
#include "engine/input/gestures.h"
#include "engine/localization/language_manager.h"
#include "engine/math/random.h"
#include "engine/render/mesh.h"
#include "engine/scene/describe.h"
#include "game/core/content/sound_manager.h"
#include "game/core/game.h"
#include "game/core/statistics_manager.h"
#include "game/core/timer.h"
#include "game/puzzle/belt.h"
#include "game/puzzle/puzzle.h"
#include "game/puzzle/sphere_settings.h"
#include "presentation/tween/tweens.h"
#include "services/scheduling/scheduler.h"

using namespace QuorinTween;
using Engine::Vector2;
using Engine::Vector3;
using Kelvary::DifficultyType;

namespace {

constexpr float HOLD_TIME_TO_COMPLETE = 0.3f;
constexpr float TIME_TO_SHOW_360_HELPER = 3;
constexpr float OPENING_VIBRATION_DELAY = 0.2f;
constexpr float OPENING_HINT_DELAY = 0.3f;
constexpr float ZERO_ROTATION_SQUARED = 1e-10f;

/// A release whose last step was no longer than this leaves the sphere still.
constexpr float SMALLEST_FLICK = 10;
constexpr float INERTIA_SECONDS = 1;
/// A glide of this many degrees a frame is too wild to count as a flip.
constexpr float FASTEST_FLIP = 12.2f;

/// How close to a pole the sphere must be tipped.
constexpr float POLE_BAND = 10;
// Taken off POLE_BAND, which leaves a band of 3 degrees.
constexpr float SUPER_HARD_NARROWING = 7;
// Added to the roll that listeners receive while the hard mode lasts.
constexpr float HARD_SKEW = 30;
constexpr float SUPER_HARD_SKEW = 50;

constexpr float LEVEL_SECONDS = 0.5f;
constexpr float FUSE_DELAY = 0.05f;
constexpr float UPRIGHT_SECONDS = 0.6f;
constexpr float FUSE_VOLUME = 0.5f;
constexpr float RESULT_VOLUME = 0.3f;

constexpr float HELP_DELAY = 10;
constexpr float DELAY_ANNOUNCER_HELP = 3;
/// The last count of completed artworks for which directions are announced.
constexpr int LAST_HELPED_COUNT = 14;

/// Finishing is allowed in this attempt.
Base::Static<bool> isCanFinish;

// Full at 0 and 360 degrees and empty at 180, so both ways round count alike: 10 and 350 each give
// 170 / 180, about 0.94.
float FillOf(float degrees) {
    return std::abs(degrees - 180) / 180;
}

void PlaySound(const std::string& path, float volume) {
    SoundManager::Instance()->PlaySfx(path, false, volume);
}

}  // namespace

void SphereSettings::Describe(Base::TypeBuilder<SphereSettings>& type) {
    type.Field("sphereRotationVelocityKoeff", &SphereSettings::sphereRotationVelocityKoeff)
        .Field("spherePostRotationVelocityKoeff", &SphereSettings::spherePostRotationVelocityKoeff)
        .Field("timeToSeccessfullComplete", &SphereSettings::timeToSeccessfullComplete)
        .Field("minutesToResetFirstMatch", &SphereSettings::minutesToResetFirstMatch)
        .Field("a", &SphereSettings::a)
        .Field("b", &SphereSettings::b)
        .Field("polygonShiftCurve", &SphereSettings::polygonShiftCurve)
        .Field("polygonShiftDuration", &SphereSettings::polygonShiftDuration)
        .Field("polygonShiftOffset", &SphereSettings::polygonShiftOffset)
        .Field("distanceKoeffCurve", &SphereSettings::distanceKoeffCurve)
        .Field("polygonReturnCurve", &SphereSettings::polygonReturnCurve)
        .Field("sphereScaleCurveIn", &SphereSettings::sphereScaleCurveIn)
        .Field("startSphereScale", &SphereSettings::startSphereScale)
        .Field("appearSphereDurationV2", &SphereSettings::appearSphereDurationV2)
        .Field("reduceDurationV2", &SphereSettings::reduceDurationV2)
        .Field("sphereSpeedReduceCurveV2", &SphereSettings::sphereSpeedReduceCurveV2)
        .Field("xSphereRotationV2", &SphereSettings::xSphereRotationV2)
        .Field("ySphereRotationV2", &SphereSettings::ySphereRotationV2)
        .Field("zSphereRotationV2", &SphereSettings::zSphereRotationV2);
}

void SphereObject::Describe(Base::TypeBuilder<SphereObject>& type) {
    type.Field("transformGesture", &SphereObject::transformGesture)
        .Field("targetRotationtransform", &SphereObject::targetRotationtransform)
        .Field("sphereTransform", &SphereObject::sphereTransform)
        .Field("animationCurve", &SphereObject::animationCurve)
        .Field("belt", &SphereObject::belt)
        .Field("puzzle", &SphereObject::puzzle)
        .Field("autocompleteAnimationCurve", &SphereObject::autocompleteAnimationCurve);
}

SphereObject::SphereObject()
    : completeTimer(std::make_unique<Timer>(HOLD_TIME_TO_COMPLETE, false)),
      timerForTutuorial(std::make_unique<Timer>(TIME_TO_SHOW_360_HELPER, false)) {}

SphereObject::~SphereObject() = default;

void SphereObject::Initialize() {
    // UpdateSphere does nothing until this is set.
    isInitialized = true;
    CreatePolygons();
}

void SphereObject::Initialize(Vector3& targetRotation, const Vector3& tutorialRotation,
                              DifficultyType difficultyType) {
    Initialize();
    swipeCount = 0;
    isGoodAngle = false;
    isVideoShowing = false;
    // What has been measured so far is the unturned sphere, which would pass for solved.
    currentProgress = {};

    // A zero tutorial rotation means that none was given, so a random start is drawn and the
    // difficulty applies.
    if (tutorialRotation.SqrMagnitude() < ZERO_ROTATION_SQUARED) {
        targetStartSphereRotation = CalculateBeginRotation();
        ApplyDifficulty(difficultyType);
    } else {
        // The given roll is dropped, and the hard mode is switched off whatever the difficulty.
        targetStartSphereRotation = {tutorialRotation.x, tutorialRotation.y, 0};
        ResetHardMode();
    }
    // The start is handed to the caller; the sphere itself is not turned here.
    targetRotation = targetStartSphereRotation;

    const int completed = StatisticsManager::Instance()->ArtworksCompleteCount();
    // The stages follow the count of completed artworks from 0, and any count past the last stage
    // is held at Over.
    stage = static_cast<TutorialStage>(std::clamp(completed, 0, static_cast<int>(TutorialStage::Over)));
    if (difficultyType == DifficultyType::Default && !IsTutorial() && completed <= LAST_HELPED_COUNT) {
        helpTimer = std::make_unique<Timer>(HELP_DELAY, false);
        // CheckHelp stays silent until this flag is set.
        helpTimer->OnFinished.Add([this](Timer&) { isHelpNeeded = true; });
    }

    auto& scheduler = Modules::General::Scheduler::Instance();
    scheduler.CallMethodWithDelay(
        this, [] { ZmVibrationManager::PlayVibration(VibrationType::ImpactLight); }, OPENING_VIBRATION_DELAY);
    scheduler.CallMethodWithDelay(
        this, [] { ShowTrial360Sprite->Raise(); }, OPENING_HINT_DELAY);
    StartListening();
    SetTutorialWindow();
}

void SphereObject::ApplyDifficulty(DifficultyType difficultyType) {
    // This flag is the lock of both hard modes: while it is false, CheckRotation accepts no angle,
    // even in Hard, where finishing is otherwise allowed.
    isGood = difficultyType == DifficultyType::Default;
    *isCanFinish = difficultyType != DifficultyType::SuperHard;
    if (difficultyType == DifficultyType::Hard) {
        difficultyOffset = 0;
        offsetDeltaZ = HARD_SKEW;
    } else if (difficultyType == DifficultyType::SuperHard) {
        StatisticsManager::Instance()->SetBackButtonPressedCount(0);
        difficultyOffset = SUPER_HARD_NARROWING;
        offsetDeltaZ = SUPER_HARD_SKEW;
    }
}

Vector3 SphereObject::CalculateBeginRotation() {
    // y and z reach up to SPREAD degrees beyond these.
    constexpr Vector3 STARTS[] = {{90, 60, 30}, {90, 90, 60}, {90, 30, 0}, {45, 150, 120}, {-20, 120, 90}};
    constexpr float SPREAD = 30;
    const Vector3& start = STARTS[Engine::Random::Range(0, static_cast<int>(std::size(STARTS)))];
    return {start.x, Engine::Random::Range(start.y, start.y + SPREAD),
            Engine::Random::Range(start.z, start.z + SPREAD)};
}

void SphereObject::CreatePolygons() {
    const Vector3 size = puzzle->Mesh()->GetBounds().size;
    // The mean of the half width and half height: 300 x 200 at scale 1 gives 125. The x scale
    // serves for both axes, so the picture is expected to be scaled evenly.
    const float depth = (size.x + size.y) / 4 * puzzle->GetTransform().LocalScale().x;
    const int count = belt->Count();
    for (int i = 0; i < count; ++i) {
        const Kelvary::Polygon& polygon = *belt->Polygons[i];
        Engine::Transform& piece = polygon.CachedTransform();
        piece.SetParent(sphereTransform);
        // The world position is set after the parent, so that x and y can be read back in the
        // sphere's space; the next step then replaces the depth alone.
        piece.SetPosition(Vector3::From(puzzle->GetWorldIncenter(polygon.Idx())));
        // The share stops short of 1. Five pieces with a depth of 125 land at -125, -75, -25, 25
        // and 75, in the belt's order. An empty belt never gets here, so there is no division by
        // zero.
        const float share = static_cast<float>(i) / static_cast<float>(count);
        piece.SetLocalPosition(
            Vector3::From(piece.LocalPosition().XY(), Engine::Math::Lerp(-depth, depth, share)));
    }
}

void SphereObject::StartListening() {
    // The gesture is optional here. The drag handlers use it without a test, because they are
    // called through it.
    if (transformGesture) {
        transformGesture->TransformStarted.Add(this, &SphereObject::OnDragStarted);
        transformGesture->Transformed.Add(this, &SphereObject::OnDragged);
        transformGesture->TransformCompleted.Add(this, &SphereObject::OnDragCompleted);
    }
}

void SphereObject::StopListening() {
    if (transformGesture) {
        transformGesture->TransformStarted.Remove(this, &SphereObject::OnDragStarted);
        transformGesture->Transformed.Remove(this, &SphereObject::OnDragged);
        transformGesture->TransformCompleted.Remove(this, &SphereObject::OnDragCompleted);
    }
}

void SphereObject::OnDragStarted() {
    ++swipeCount;
    isSphereRotationBegin = true;
    OnTransformStarted->Raise();
    timerForTutuorial->Stop();
    HideTrial360Sprite->Raise();
    // The flag is set while a glide runs, so a new touch stops the glide at once.
    isCanceled = false;
}

void SphereObject::OnDragged() {
    const Vector2 delta = transformGesture->DeltaPosition().XY();
    if (IsTutorial()) {
        TutorialDrag(delta);
    } else {
        const float degreesPerUnit = SphereSettings::Instance().sphereRotationVelocityKoeff;
        Turn(Vector3::Up(), -delta.x * degreesPerUnit);
        Turn(Vector3::Right(), delta.y * degreesPerUnit);
    }
    CheckHardMode();
}

void SphereObject::OnDragCompleted() {
    // Restarted before the flick test, so a still release also brings the hint back after 3
    // seconds, unless a new drag stops the timer.
    timerForTutuorial->Stop();
    timerForTutuorial->Start([](Timer&) { ShowTrial360Sprite->Raise(); });

    const Vector2 delta = transformGesture->DeltaPosition().XY();
    // One axis is enough for a glide: a last step of (12, 3) starts one, (10, 10) does not.
    if (std::abs(delta.x) <= SMALLEST_FLICK && std::abs(delta.y) <= SMALLEST_FLICK) {
        return;
    }
    if (IsTutorial()) {
        TutorialFlick(delta);
    } else {
        StartInertia(delta);
    }
}

void SphereObject::Turn(const Vector3& axis, float degrees) {
    // World axes make a drag mean the same however far the sphere has already been turned.
    sphereTransform->Rotate(axis, degrees, Engine::Space::World);
}

void SphereObject::StartInertia(const Vector2& flick) {
    isCanceled = true;
    currentRotateTime = 0;
    inertiaTarget = Vector2{-flick.x * X_VELOCITY, flick.y * Y_VELOCITY} *
                    SphereSettings::Instance().spherePostRotationVelocityKoeff;
}

void SphereObject::UpdateSphere(float deltaTime) {
    if (!isInitialized || isComplete) {
        return;
    }
    // A timer that finishes here may start the completion, so the rest of this update can already
    // run with isAutocompleted set.
    for (Timer* timer : {completeTimer.get(), timerForTutuorial.get()}) {
        if (timer->IsStarted()) {
            timer->Update(deltaTime);
        }
    }
    if (isCanceled) {
        UpdateInertia(deltaTime);
    }
    CheckRotation();
    if (isSphereRotationBegin && !isVideoShowing) {
        // Play time runs from the first drag until ShowResult sets isComplete, so it includes the
        // closing turn but not the time a video is showing.
        currentPlayTime += deltaTime;
    }
    if (isSphereRotationBegin && IsTutorial() && !isAutocompleted) {
        CheckFirstTutorial(deltaTime);
    }
}

void SphereObject::UpdateInertia(float deltaTime) {
    currentRotateTime += deltaTime;
    // The curve is read at the seconds since release and scales the turn made in this one frame.
    const Vector2 degrees = inertiaTarget * animationCurve.Evaluate(currentRotateTime);
    if (IsTutorial()) {
        TutorialTurn(degrees);
    } else {
        Turn(Vector3::Up(), degrees.x);
        Turn(Vector3::Right(), degrees.y);
    }
    if (std::abs(degrees.x) < FASTEST_FLIP && std::abs(degrees.y) < FASTEST_FLIP) {
        CheckHardMode();
    }
    // Tested after the turn, so the frame that passes the one-second mark still moves the sphere.
    isCanceled = currentRotateTime < INERTIA_SECONDS;
}

void SphereObject::UpdateFillProgress() {
    const Vector3 angles = sphereTransform->EulerAngles();
    currentProgress = {FillOf(angles.x), FillOf(angles.y), FillOf(angles.z)};
    // Listeners receive a skewed roll until the hard mode is over: a roll of 40 degrees in Hard is
    // reported as 70.
    OnProgressChanged->Raise(isGood ? angles.z : angles.z + offsetDeltaZ);
}

void SphereObject::ResetHardMode() {
    isGood = true;
    *isCanFinish = true;
}

void SphereObject::SetOffsetDeltaZ(float degrees) {
    offsetDeltaZ = std::clamp(degrees, 0.0f, 360.0f);
}

void SphereObject::CheckHardMode() {
    if (isGood) {
        return;
    }
    const Vector3 angles = sphereTransform->EulerAngles();
    const float band = POLE_BAND - difficultyOffset;
    // The band extends the accepted range on the side the sphere comes from. In Hard, a rise in x
    // from 75 to 82 passes, since 82 > 80, while a fall from 88 to 82 does not, since falling
    // needs more than 90. In SuperHard the rising limit is 87 and the falling one 273. An
    // unchanged angle is treated as falling.
    const bool isAtPole = angles.x > lastFrameRotation.x ? angles.x > 90 - band && angles.x < 270
                                                         : angles.x > 90 && angles.x < 270 + band;
    if (isAtPole) {
        // Without the skew, listeners get the true roll from the next measurement on.
        offsetDeltaZ = 0;
        ResetHardMode();
    }
    lastFrameRotation = angles;
}

void SphereObject::CheckRotation() {
    // Roll is left out: the picture may be lined up while it is still turned in its plane, and
    // Autocomplete straightens it.
    const bool isLinedUp =
        currentProgress.x >= BORDER_COMPLETE_VALUE && currentProgress.y >= BORDER_COMPLETE_VALUE;
    if (isLinedUp && !isGoodAngle && *isCanFinish && isGood) {
        // Marks the hold as begun, so that later frames do not restart the timer.
        isGoodAngle = true;
        // Snaps to the exact target at once, before the hold has run out.
        sphereTransform->SetRotation(targetRotationtransform->Rotation());
        completeTimer->Stop();
        completeTimer->Start([this](Timer&) { AutocompleteTimer(); });
    } else if (!isLinedUp && isGoodAngle) {
        // Turning away before the 0.3 seconds are over cancels the completion, and lining up again
        // starts a fresh hold.
        completeTimer->Stop();
        isGoodAngle = false;
    }
}

void SphereObject::AutocompleteTimer() {
    if (isAutocompleted) {
        return;
    }
    isAutocompleted = true;
    timerForTutuorial->Stop();
    // Touch is turned off first, so that no drag turns the sphere against the tween.
    Game::Instance()->SetActiveTouch(false);
    Autocomplete();
}

void SphereObject::Autocomplete() {
    OnAutoCompleteStarted->Raise();
    // The roll is read now because the first turn levels x and y but has to keep it. The pieces
    // fuse between the two turns, and the second brings the roll to 0.
    const float roll = sphereTransform->EulerAngles().z;
    RunTween(sphereTransform,
             Sequence{EaseCurve(autocompleteAnimationCurve, RotationTo(0, 0, roll, LEVEL_SECONDS)),
                      Delay(FUSE_DELAY), InvokeAction({this, &SphereObject::Fuse}),
                      EaseCurve(autocompleteAnimationCurve, RotationTo(0, 0, 0, UPRIGHT_SECONDS)),
                      InvokeAction({this, &SphereObject::ShowResult})});
    StopListening();
}

void SphereObject::Fuse() {
    // Measured once the sphere is level: x and y at 0 degrees both give a full fill.
    UpdateFillProgress();
    ZmVibrationManager::PlayVibration(VibrationType::ImpactHeavy);
    PlaySound(SFX::PolyFuseNormal, FUSE_VOLUME);
    OnFlashNeed->Raise();
}

void SphereObject::ShowResult() {
    // Set before the event, so UpdateSphere adds no more time to the total being reported.
    isComplete = true;
    OnTargetAchieved->Raise(currentPlayTime, swipeCount);
    PlaySound(SFX::PowerUpBright, RESULT_VOLUME);
}

void SphereObject::CheckHelp() {
    const double now = Engine::Time::RealTimeSinceStart();
    // Announcements are more than 3 seconds apart, in real time.
    if (!isHelpNeeded || now - lastHelpAnnouncerTime <= DELAY_ANNOUNCER_HELP) {
        return;
    }
    const Vector3 forward = sphereTransform->Rotation() * Vector3::Forward();
    // The larger part of the sphere's forward direction names the side: (-0.6, 0.3, 0.7) gives
    // Help.Left. Equal parts go to the vertical pair, and a y of exactly 0 there gives Help.Up.
    const char* key = std::abs(forward.x) > std::abs(forward.y) ? (forward.x < 0 ? "Help.Left" : "Help.Right")
                                                                : (forward.y < 0 ? "Help.Down" : "Help.Up");
    OnShowAnnouncer->Raise(Engine::LanguageManager::Instance().GetTextValue(key));
    lastHelpAnnouncerTime = now;
}
