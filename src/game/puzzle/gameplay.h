#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "engine/math/curve.h"
#include "engine/math/rect.h"
#include "engine/scene/scenes.h"
#include "game/puzzle/data.h"
#include "game/puzzle/polygon_data.h"
#include "game/puzzle/tutorial_finger.h"
#include "presentation/scenes/root_object.h"

namespace Engine {
class RawImage;
class RectTransform;
}  // namespace Engine

namespace Modules::Analytics::CommonEvents {
enum class LevelResult;
}

class MultiplyLocalized;
class ProgressBarLinear;
class ScaleButton;
class SphereAberrationColor;
class SphereObject;
class TextLabel;
class Timer;
class vqSprite;

namespace Kelvary {

class Belt;
class Flasher;
class Puzzle;

/// The root of the scene "Gameplay": one attempt at one artwork, from its `Data` to the result screen. A
/// replay loads the scene anew. An artwork that is complete already is only shown.
class Gameplay : public Quorin::SceneScreen, public Quorin::ISelfAnimatible {
public:
    /// What every picture is fitted into.
    static constexpr Engine::Vector2 PUZZLE_REF_SIZE{900, 900};
    /// The largest zoom of the picture.
    static constexpr float MAX_SCALE = 4;

    static void Describe(Base::TypeBuilder<Gameplay>& type);

    /// After a win has been saved.
    static inline Base::StaticEvent<> ArtworkComplete;
    static inline Base::StaticEvent<> OnGamePlayShown;

    /// Closes the curtain, replaces the scene `from` with the gameplay, and opens it again.
    static void Switch(const Engine::Scene& from, std::shared_ptr<Data> data);

    Gameplay();
    ~Gameplay() override;

    /// Takes a `std::shared_ptr<Data>`.
    void OnLoaded(const std::any& data) override;
    /// Ignored during the tutorial, and once help has been taken.
    void OnBackButtonPressed() override;
    void AnimateIn(Base::Action onCompleted) override;
    void AnimateOut(Base::Action onCompleted) override { onCompleted(); }
    void AnimateInRectTransform(const Base::Action& onCompleted) { onCompleted(); }
    void AnimateOutRectTransform(const Base::Action& onCompleted) { onCompleted(); }

    const std::shared_ptr<Data>& GetData() const { return _data; }
    const Engine::Ref<::SphereObject>& SphereObject() const { return sphereObject; }
    /// In whole seconds.
    int TimeFromMatchStart() const;

    /// Empties the picture and puts every piece back on the belt.
    void ClearProgress();
    /// These two animate the sphere or, for a complete artwork, the picture.
    void ShowSphere(Base::Action callback = {});
    void HideSphere(Base::Action callback);

    /// Leaves for a replay, the next tutorial artwork or the gallery. Only the first call counts.
    void Exit(bool isRestarted);

    void ShowSkipButton();
    /// A toast with the text of that key, unless one is showing.
    void ShowPopupMessage(const std::string& key);

    Engine::Ref<Kelvary::Puzzle> Puzzle;
    Engine::Ref<Kelvary::Belt> Belt;
    Engine::Ref<Engine::Transform> sphereTransform;
    Engine::Ref<::SphereObject> sphereObject;
    /// False when the screen only shows an artwork that was complete already.
    bool isFirstTimeCompleted = true;
    Engine::Rect SafeArea;

protected:
    void HandleCreate() override;
    void HandleStart() override;
    void HandleQuit() override;

private:
    using LevelResult = Modules::Analytics::CommonEvents::LevelResult;

    void HandleFrame() override;
    /// In scaled time; dropped if the screen is gone by then.
    void After(float seconds, Base::Action action);
    Serialization::ArtworkStateData& SavedState() const;
    void SaveState() const;
    bool IsPlayable() const;
    std::string LevelId() const;

    // gameplay_setup.cpp
    void SetUp();
    void InitializeArtwork();
    void InitializeGameplay();
    void ViewCompleteArtwork();
    void StartAttempt();
    void InitializeSphere();
    void InitializeHints();
    void ApplyAttemptProgress();
    void RefreshPolygonsQueue();
    bool CreateBeltPolygon(int idx);
    void FillBelt();

    // gameplay_appearance.cpp
    void ShowSphereV2(Engine::Transform& tweenTransform);
    void ShowPuzzle(Engine::Transform& tweenTransform);
    void UpdateSpin(float deltaTime);
    void UpdateSphereStopping(float deltaTime);

    // gameplay_controls.cpp
    void SphereObject_OnTransformStarted();
    void SphereObject_OnTransformCompleted(TutorialFinger::TutorialType type);
    void SphereObject_ShowTrial360Sprite();
    void SphereObject_HideTrial360Sprite();
    void SphereObject_OnShowAnnouncer(const std::string& text);
    void OfferHelp();
    void ShowHelpButton(float delay);
    void HelpButton_OnPressed();
    void SkipButton_OnPressed();
    void UpdateHelpDescription();
    void ShowBackButton();
    void HideBackButton();
    void GoBack();
    void Show360Sprite(bool isImmediately);
    void Hide360Sprite(bool isImmediately, float delay);
    void ShowTutorial360();
    void HideTutorial360();
    void ShowMagicCloudText(float delay);
    void HideMagicCloudText(float delay, float hideDuration);

    // gameplay_win.cpp
    void SphereObject_OnAutoCompleteStarted();
    void SphereObject_OnFlashNeed();
    void SphereObject_OnTargetAchieved(float playTime, int swipeCount);
    void PlayProgressBarEffect();
    void CountCompletion();
    void SaveProgress(bool isHard);
    void StartResultPolygons();
    Engine::Routine ShowResultPolygons();
    void CheckPolygons();
    void ShowResult(bool victory);
    void SwitchToNextScene(bool isRestarted);
    void CheckFinishAnalytics(LevelResult result) const;

    Engine::Ref<Engine::RectTransform> Frame;
    Engine::Ref<Kelvary::Flasher> Flasher;
    Engine::Ref<Engine::Transform> targetTransform;
    Engine::Ref<Engine::RawImage> rawImage;
    Engine::Ref<SphereAberrationColor> aberrationColor;
    Engine::Ref<ScaleButton> SkipButton;
    Engine::Ref<vqSprite> SkipButtonSprite;
    Engine::Ref<TextLabel> SkipButtonText;
    Engine::Ref<ScaleButton> HelpButton;
    Engine::Ref<vqSprite> HelpButtonSprite;
    Engine::Ref<TextLabel> HelpButtonText;
    Engine::Ref<TextLabel> HelpDesText;
    Engine::Ref<ScaleButton> BackButton;
    Engine::Ref<vqSprite> backButton;
    Engine::Ref<ProgressBarLinear> completeProgressBar;
    Engine::Ref<vqSprite> Sprite_360;
    Engine::Curve showSphereCurve;
    Engine::Curve hideSphereCurve;
    Engine::Ref<MultiplyLocalized> magicCloudMultiplyLocalized;
    Engine::Ref<Engine::RectTransform> announcerRoot;
    Engine::Ref<Engine::SceneObject> resultPromo;

    std::shared_ptr<Data> _data;
    std::vector<PolygonData> _polygonsData;
    /// The pieces that are not on the belt yet.
    std::vector<PolygonData> _polygonsQueue;

    bool isGameStarted = false;
    bool isTutorialComplete = false;
    bool isTouched = false;
    bool isAutocompleteStarted = false;
    bool isExitStarted = false;
    bool isHardArtwork = false;
    /// While set, the pieces of a hard attempt straighten by themselves.
    bool isHardMode = false;
    int realtimeInMatchStart = 0;
    Base::DateTime startLevelTime;

    /// Help has been offered.
    bool isHelp = false;
    bool isHelpActivated = false;
    bool isSkipActivated = false;
    std::unique_ptr<Timer> timerForHelp;
    std::unique_ptr<Timer> timerForSkip;
    /// The wait that the help description shows, negative for none; empty before it is first written.
    std::optional<int> shownHelpWait;
    Engine::Ref<TutorialFinger> tutorialFinger;
    TutorialFinger::TutorialType tutorialType = TutorialFinger::TutorialType::None;
    Engine::Ref<Engine::Component> popupMessage;

    Engine::Vector3 targetSphereRotation;
    bool isSphereShowing = false;
    bool isSphereStopping = false;
    float sphereRotationKoeff = 1;
    float currentSphereStoppingTime = 0;

    int placedPolygonsCount = 0;
    Engine::Ref<Engine::SceneObject> resultEffect;
};

}  // namespace Kelvary
