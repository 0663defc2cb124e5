#pragma once

#include <limits>
#include <memory>
#include <string>

#include "base/event.h"
#include "engine/math/curve.h"
#include "engine/scene/component.h"
#include "game/puzzle/tutorial_finger.h"

namespace Engine {
class TransformGesture;
}

namespace Kelvary {
class Belt;
class Puzzle;
enum class DifficultyType;
}  // namespace Kelvary

class Timer;

/// The puzzle itself. The loose pieces hang on one transform, each at its place in the picture but at a depth
/// of its own, so they line up from one direction only. The player turns it; close to that direction it
/// snaps, and after a short hold it finishes by itself.
///
/// In the hard difficulties the pieces stay askew until the sphere has been tipped over a pole. During the
/// tutorial it turns about one axis only, inside a window around the solution.
class SphereObject : public Engine::Component {
public:
    /// The fill that both measured axes must reach.
    static constexpr float BORDER_COMPLETE_VALUE = 0.97f;

    static void Describe(Base::TypeBuilder<SphereObject>& type);

    /// The play time in seconds, and the number of swipes.
    static inline Base::StaticEvent<float, int> OnTargetAchieved;
    /// After each measurement: the angle in the screen's plane that the pieces are to take.
    static inline Base::StaticEvent<float> OnProgressChanged;
    static inline Base::StaticEvent<> OnFlashNeed;
    static inline Base::StaticEvent<> OnAutoCompleteStarted;
    static inline Base::StaticEvent<> OnTransformStarted;
    /// The player ran into an edge of the tutorial's window; this swipe leads back.
    static inline Base::StaticEvent<TutorialFinger::TutorialType> OnTransformCompleted;
    static inline Base::StaticEvent<> ShowTrial360Sprite;
    static inline Base::StaticEvent<> HideTrial360Sprite;
    static inline Base::StaticEvent<const std::string&> OnShowAnnouncer;

    SphereObject();
    ~SphereObject() override;

    /// Starts an attempt with the belt's pieces. The caller turns the sphere to `targetRotation`, which is
    /// `tutorialRotation` or, if that is zero, a random one.
    void Initialize(Engine::Vector3& targetRotation, const Engine::Vector3& tutorialRotation,
                    Kelvary::DifficultyType difficultyType);
    /// For display only: places the pieces, and takes no input.
    void Initialize();
    /// Hangs the belt's pieces on the sphere, which must be unturned.
    void CreatePolygons();

    /// The step of play; its owner calls it once a frame.
    void UpdateSphere(float deltaTime);
    /// Measures the rotation and turns the pieces to the player. Runs by itself late in every frame.
    void UpdateFillProgress();

    /// Lets the flip count as made.
    void ResetHardMode();
    /// How far askew the pieces stand while the flip is missing, from 0 to 360.
    float OffsetDeltaZ() const { return offsetDeltaZ; }
    void SetOffsetDeltaZ(float degrees);

    /// For each Euler angle: 1 at 0 degrees, falling to 0 at 180.
    const Engine::Vector3& CurrentProgress() const { return currentProgress; }
    /// Seconds since the first touch.
    float CurrentPlayTime() const { return currentPlayTime; }
    const Engine::Ref<Engine::Transform>& SphereTransform() const { return sphereTransform; }

    /// Once help is due, announces the way to turn, at most every few seconds.
    void CheckHelp();
    /// Play time stands still while a rewarded video is on screen.
    void SetVideoShowing(bool isShowing) { isVideoShowing = isShowing; }

    /// Optional.
    Engine::Ref<Engine::TransformGesture> transformGesture;
    /// Its rotation is the solution.
    Engine::Ref<Engine::Transform> targetRotationtransform;
    Engine::Ref<Engine::Transform> sphereTransform;
    /// The glide's speed over the second after a flick.
    Engine::Curve animationCurve;
    Engine::Ref<Kelvary::Belt> belt;
    Engine::Ref<Kelvary::Puzzle> puzzle;
    Engine::Curve autocompleteAnimationCurve;

protected:
    void HandleDisable() override { StopListening(); }

private:
    /// Numbered by the artworks completed before it.
    enum class TutorialStage { Horizontal = 0, Vertical = 1, Diagonal = 2, Over = 3 };

    /// From a flick's last step to the glide's degrees a frame.
    static constexpr float X_VELOCITY = 0.1f;
    static constexpr float Y_VELOCITY = 0.1f;

    static Engine::Vector3 CalculateBeginRotation();

    void HandleLateFrame() override { UpdateFillProgress(); }
    bool IsTutorial() const { return stage != TutorialStage::Over; }
    void ApplyDifficulty(Kelvary::DifficultyType difficultyType);
    void StartListening();
    void StopListening();
    void OnDragStarted();
    void OnDragged();
    void OnDragCompleted();
    void Turn(const Engine::Vector3& axis, float degrees);
    void StartInertia(const Engine::Vector2& flick);
    void UpdateInertia(float deltaTime);
    void CheckHardMode();
    void CheckRotation();
    void AutocompleteTimer();
    void Autocomplete();
    void Fuse();
    void ShowResult();

    // The tutorial's rules, in sphere_tutorial.cpp.
    void SetTutorialWindow();
    void TutorialDrag(const Engine::Vector2& delta);
    void TutorialFlick(const Engine::Vector2& delta);
    void TutorialTurn(const Engine::Vector2& degrees);
    void CheckFirstTutorial(float deltaTime);
    void KeepInWindow(const Engine::Vector3& axis, TutorialFinger::TutorialType backFromMax,
                      TutorialFinger::TutorialType backFromMin, float deltaTime);
    void KeepOnDiagonal(float deltaTime);
    void HitEdge(TutorialFinger::TutorialType wayBack);

    bool isInitialized = false;
    TutorialStage stage = TutorialStage::Over;
    bool isSphereRotationBegin = false;
    bool isAutocompleted = false;
    bool isComplete = false;
    bool isVideoShowing = false;
    Engine::Vector3 targetStartSphereRotation;
    Engine::Vector3 currentProgress;
    int swipeCount = 0;
    float currentPlayTime = 0;

    /// The glide is running.
    bool isCanceled = false;
    /// Its full speed in degrees a frame, about the up axis (x) and the right axis (y).
    Engine::Vector2 inertiaTarget;
    float currentRotateTime = 0;

    /// The flip has been made, or none is needed.
    bool isGood = false;
    /// Narrows the band around the poles.
    float difficultyOffset = 0;
    float offsetDeltaZ = 0;
    Engine::Vector3 lastFrameRotation;

    /// The sphere has snapped, and `completeTimer` runs.
    bool isGoodAngle = false;
    std::unique_ptr<Timer> completeTimer;
    std::unique_ptr<Timer> timerForTutuorial;

    float _minAngle = std::numeric_limits<float>::lowest();
    float _maxAngle = std::numeric_limits<float>::max();
    double lastShowTime = 0;

    std::unique_ptr<Timer> helpTimer;
    bool isHelpNeeded = false;
    double lastHelpAnnouncerTime = 0;
};
