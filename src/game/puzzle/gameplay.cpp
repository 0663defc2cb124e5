/*
 * Ties the gameplay scene together: enters it behind the curtain, hides the parts that appear
 * later, connects buttons and sphere events to their handlers, and drives the attempt frame by
 * frame. Switch hands the attempt's data to the scene manager, HandleCreate sets the starting look
 * and HandleStart adds the listeners. HandleFrame then advances the timers, the straightening of a
 * hard attempt, the spin and the sphere, in that order. The queries on the saved state and the
 * level need _data to be set.
 */
#include "game/puzzle/gameplay.h"

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/scene/describe.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/graphics.h"
#include "game/core/content/artwork_data.h"
#include "game/core/game.h"
#include "game/core/statistics_manager.h"
#include "game/core/timer.h"
#include "game/puzzle/belt.h"
#include "game/puzzle/effects.h"
#include "game/puzzle/progress_bar_linear.h"
#include "game/puzzle/puzzle.h"
#include "game/puzzle/sphere_aberration_color.h"
#include "game/puzzle/sphere_object.h"
#include "game/screens/result/result_screen.h"
#include "presentation/controls/scale_button.h"
#include "presentation/scenes/scene_manager.h"
#include "presentation/text/multiply_localized.h"
#include "presentation/text/text_label.h"
#include "presentation/toolkit/vq_sprite.h"
#include "services/scheduling/scheduler.h"

namespace Kelvary {

namespace {

// At this speed a tilt of 300 degrees is gone in two seconds.
constexpr float STRAIGHTENING_DEGREES_PER_SECOND = 150;

}  // namespace

// BackButton and backButton differ in case alone: the first takes the press, the second is the
// sprite that fades.
void Gameplay::Describe(Base::TypeBuilder<Gameplay>& type) {
    type.Extends<SceneScreen>()
        .Field("Puzzle", &Gameplay::Puzzle)
        .Field("Belt", &Gameplay::Belt)
        .Field("Frame", &Gameplay::Frame)
        .Field("Flasher", &Gameplay::Flasher)
        .Field("sphereTransform", &Gameplay::sphereTransform)
        .Field("targetTransform", &Gameplay::targetTransform)
        .Field("rawImage", &Gameplay::rawImage)
        .Field("aberrationColor", &Gameplay::aberrationColor)
        .Field("SkipButton", &Gameplay::SkipButton)
        .Field("SkipButtonSprite", &Gameplay::SkipButtonSprite)
        .Field("SkipButtonText", &Gameplay::SkipButtonText)
        .Field("HelpButton", &Gameplay::HelpButton)
        .Field("HelpButtonSprite", &Gameplay::HelpButtonSprite)
        .Field("HelpButtonText", &Gameplay::HelpButtonText)
        .Field("HelpDesText", &Gameplay::HelpDesText)
        .Field("BackButton", &Gameplay::BackButton)
        .Field("backButton", &Gameplay::backButton)
        .Field("completeProgressBar", &Gameplay::completeProgressBar)
        .Field("sphereObject", &Gameplay::sphereObject)
        .Field("Sprite_360", &Gameplay::Sprite_360)
        .Field("showSphereCurve", &Gameplay::showSphereCurve)
        .Field("hideSphereCurve", &Gameplay::hideSphereCurve)
        .Field("magicCloudMultiplyLocalized", &Gameplay::magicCloudMultiplyLocalized)
        .Field("announcerRoot", &Gameplay::announcerRoot)
        .Field("resultPromo", &Gameplay::resultPromo);
}

// The constructor and destructor are defined here because the header just declares Timer, and the
// unique_ptr members need the whole type to destroy it.
Gameplay::Gameplay() = default;

Gameplay::~Gameplay() = default;

// The steps are chained by callbacks: curtain closed, scenes switched one after the other, then
// touch back on and the curtain opened. The lambda holds the scene and the data by value, as it
// can run after this call has returned. The data travels as a shared_ptr<Data>, the type OnLoaded
// takes.
void Gameplay::Switch(const Engine::Scene& from, std::shared_ptr<Data> data) {
    Game::Instance()->CloseAnimation([from, data = std::move(data)] {
        const auto reveal = [](const Engine::Scene&) {
            Game::Instance()->SetActiveTouch(true);
            Game::Instance()->OpenAnimation();
        };
        Quorin::SceneManager::Instance()->SwitchScene(
            Quorin::SelfAnimatibleOutTransition(from),
            Quorin::SelfAnimatibleInTransition("Gameplay", data, reveal),
            Quorin::SceneManager::TransitionType::Sequentially);
    });
}

void Gameplay::HandleCreate() {
    // The hint's object is on but unseen, since Hide360Sprite below sets its alpha to 0 without a
    // tween.
    Sprite_360->Owner().SetActive(true);
    HelpButton->Owner().SetActive(false);
    SkipButton->Owner().SetActive(false);
    Hide360Sprite(true, 0);
    HideMagicCloudText(0, 0);
    resultPromo->SetActive(false);
    SafeArea = Engine::Screen::SafeArea();
}

// These listeners go with the screen by themselves.
void Gameplay::HandleStart() {
    SceneScreen::HandleStart();
    BackButton->OnPressed.Add(this, [this](Button&) { GoBack(); });
    HelpButton->OnPressed.Add(this, [this](Button&) { HelpButton_OnPressed(); });
    SkipButton->OnPressed.Add(this, [this](Button&) { SkipButton_OnPressed(); });

    ::SphereObject::OnShowAnnouncer->Add(this, &Gameplay::SphereObject_OnShowAnnouncer);
    ::SphereObject::OnTargetAchieved->Add(this, &Gameplay::SphereObject_OnTargetAchieved);
    ::SphereObject::OnFlashNeed->Add(this, &Gameplay::SphereObject_OnFlashNeed);
    ::SphereObject::OnAutoCompleteStarted->Add(this, &Gameplay::SphereObject_OnAutoCompleteStarted);
    ::SphereObject::OnTransformStarted->Add(this, &Gameplay::SphereObject_OnTransformStarted);
    ::SphereObject::OnTransformCompleted->Add(this, &Gameplay::SphereObject_OnTransformCompleted);
    ::SphereObject::ShowTrial360Sprite->Add(this, &Gameplay::SphereObject_ShowTrial360Sprite);
    ::SphereObject::HideTrial360Sprite->Add(this, &Gameplay::SphereObject_HideTrial360Sprite);

    ResultScreen::OnResultHideBegin->Add(this, &Gameplay::Exit);
    ResultScreen::OnDebugWaveNeed->Add(this, &Gameplay::StartResultPolygons);
}

// The curtain does the revealing, so the entry counts as complete at once.
void Gameplay::AnimateIn(Base::Action onCompleted) {
    HideBackButton();
    onCompleted();
    OnGamePlayShown->Raise();
}

void Gameplay::HandleFrame() {
    const float deltaTime = Engine::Time::DeltaTime();
    // Either timer can be null, and one that isn't started is left alone.
    for (Timer* timer : {timerForHelp.get(), timerForSkip.get()}) {
        if (timer && timer->IsStarted()) {
            timer->Update(deltaTime);
        }
    }
    // Lowers the tilt until it reaches or passes 0, then resets the sphere's hard mode once. At 60
    // frames a second a step is 2.5 degrees, so the last one can overshoot.
    if (isHardMode) {
        sphereObject->SetOffsetDeltaZ(sphereObject->OffsetDeltaZ() -
                                      STRAIGHTENING_DEGREES_PER_SECOND * deltaTime);
        if (sphereObject->OffsetDeltaZ() <= 0) {
            isHardMode = false;
            sphereObject->ResetHardMode();
        }
    }
    UpdateSpin(deltaTime);
    // A sphere that finished behind the closing curtain would leave touch switched off for the next screen.
    if (!isExitStarted) {
        sphereObject->UpdateSphere(deltaTime);
    }
    if (isHelpActivated) {
        // The bar shows the mean of two axes: 0.8 and 0.6 fill it to 0.7.
        const Engine::Vector3& progress = sphereObject->CurrentProgress();
        completeProgressBar->SetFillAmount((progress.x + progress.y) / 2);
    }
    UpdateHelpDescription();
}

// Without a sphere, the clock is cut to whole seconds before the start is taken off: 125.8 with a
// start of 100 gives 25.
int Gameplay::TimeFromMatchStart() const {
    return sphereObject ? static_cast<int>(sphereObject->CurrentPlayTime())
                        : static_cast<int>(Engine::Time::RealTimeSinceStart()) - realtimeInMatchStart;
}

void Gameplay::After(float seconds, Base::Action action) {
    Modules::General::Scheduler::Instance().CallMethodWithDelay(this, std::move(action), seconds);
}

// The reference leads into the cached state, so a write changes what later calls read. GoBack
// writes through it and then calls SaveState.
Serialization::ArtworkStateData& Gameplay::SavedState() const {
    return *_data->ArtworkData->CachedStateData();
}

// True for an unfinished artwork and for a replay of a finished one; false when a finished one is
// just viewed.
bool Gameplay::IsPlayable() const {
    return !SavedState().isComplete || _data->isRestarted;
}

// Until the tutorial is complete the level is the next one to finish, so 0 completed artworks give
// 1; afterwards it is the artwork's index in the gallery.
std::string Gameplay::LevelId() const {
    return std::to_string(isTutorialComplete ? _data->ArtworkData->indexInGallery
                                             : StatisticsManager::Instance()->ArtworksCompleteCount() + 1);
}

}  // namespace Kelvary
