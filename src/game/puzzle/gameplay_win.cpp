// How an attempt ends: the win, the result screen, and the ways out of the gameplay screen.

#include <algorithm>
#include <limits>

#include "device_services/analytics/common_events.h"
#include "device_services/facades/vibration.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/effects/particle_system.h"
#include "engine/scene/rect_transform.h"
#include "game/core/content/artworks_library.h"
#include "game/core/game.h"
#include "game/core/player.h"
#include "game/core/statistics_manager.h"
#include "game/core/timer.h"
#include "game/puzzle/belt.h"
#include "game/puzzle/effects.h"
#include "game/puzzle/gameplay.h"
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
#include "presentation/tween/tweens.h"
#include "services/extensions/scene_extensions.h"

namespace Kelvary {

using namespace QuorinTween;

namespace {

constexpr float BAR_EFFECT_DELAY = 0.1f;
/// The progress bar's fade once its effect has burst at the win.
constexpr float BAR_HIDE_AFTER_EFFECT_SECONDS = 0.4f;
constexpr float BACK_FADE_SECONDS = 0.5f;
constexpr float RESULT_DELAY = 0.2f;
/// From the flash to the burst, and from there to the vibration.
constexpr float BEAT = 0.1f;
constexpr float EFFECT_LINGER = 3;

}  // namespace

// Clears the play controls away while the sphere completes itself: the hint text, both timers, the
// back button, the finger and the help and skip buttons.
void Gameplay::SphereObject_OnAutoCompleteStarted() {
    isAutocompleteStarted = true;
    magicCloudMultiplyLocalized->Owner().SetActive(false);
    After(BAR_EFFECT_DELAY, {this, &Gameplay::PlayProgressBarEffect});
    timerForSkip->Stop();
    // Left running, it would bring the help description back under the result screen.
    timerForHelp->Stop();
    RunTween(backButton, OpacityTo(0, BACK_FADE_SECONDS));
    // InitializeHints creates the finger only after a delay and only while the tutorial is
    // incomplete, so there may be none.
    if (tutorialFinger) {
        tutorialFinger->StopTutorial(true);
    }
    HelpButton->Owner().SetActive(false);
    SkipButton->Owner().SetActive(false);
}

// `isHelpActivated` is tested when the delay ends. Without help neither the effect nor the hiding
// of the bar takes place here.
void Gameplay::PlayProgressBarEffect() {
    if (!isHelpActivated) {
        return;
    }
    const auto effect = EngineClassesExtension::Instantiate("Templates/VFX/FX_Progress_bar",
                                                            completeProgressBar->GetTransform());
    // Particle sizes are multiplied by the scales of the frame and of the screen: 0.5 and 0.8 give
    // 0.4, so a start size of 10 becomes 4. Only x is read, so both are taken to be scaled evenly.
    const float scale = Frame->GetTransform().LocalScale().x * GetTransform().LocalScale().x;
    for (const auto& particles : effect->GetComponentsInChildren<Engine::ParticleSystem>()) {
        particles->SetStartSize(particles->StartSize() * scale);
    }
    completeProgressBar->Hide(BAR_HIDE_AFTER_EFFECT_SECONDS);
}

void Gameplay::SphereObject_OnFlashNeed() {
    aberrationColor->SetEnabled(false);
}

// Counts and saves the win before the result screen is due. The burst routine and the result delay
// run side by side: the screen appears after RESULT_DELAY and does not wait for CheckPolygons to
// see the last piece.
void Gameplay::SphereObject_OnTargetAchieved(float /*playTime*/, int /*swipeCount*/) {
    if (Sprite_360) {
        Engine::Destroy(Sprite_360->Owner());
    }
    // The flag travels in the `Data` that a restart hands to the next screen, so a win after a
    // restart does not raise the completion count again.
    if (!_data->isRestarted) {
        CountCompletion();
    }
    StartResultPolygons();
    SaveProgress(isHardArtwork);
    RunTween(GetTransform(),
             Sequence{Delay(RESULT_DELAY), InvokeAction({this, [this] { ShowResult(true); }})});
    ++Player::Instance().FinishedCount;
    CheckFinishAnalytics(LevelResult::Complete);
    ArtworkComplete->Raise();
    Hide360Sprite(true, 0);
}

void Gameplay::CountCompletion() {
    StatisticsManager::Instance()->CountArtworkComplete(_data->ArtworkData->IsPartOfBundle());
    // Before the artwork's own file: with that saved and the count lost, the tutorial would offer a finished
    // artwork for ever.
    Engine::Prefs::Save();
}

// InitializeSphere reads both flags back when the artwork is played again, so they have to be set
// before the state is saved.
void Gameplay::SaveProgress(bool isHard) {
    SavedState().isComplete = true;
    SavedState().isHardArtwork = isHard;
    _data->ArtworkData->isNeedShowUnlockAnimation = true;
    SaveState();
}

void Gameplay::StartResultPolygons() {
    StartRoutine(ShowResultPolygons());
}

// Runs over several frames: flash, a beat, burst, another beat, vibration. The code after each
// `co_await` runs later, when the result screen may already be open.
Engine::Routine Gameplay::ShowResultPolygons() {
    // CheckPolygons counts up from here, so the reset must come before the burst.
    placedPolygonsCount = 0;
    co_await Engine::NextFrame();
    Flasher->Flash();
    co_await Engine::RealSeconds(BEAT);

    // Created before the burst, because CheckPolygons destroys this effect once the last piece has
    // reported.
    resultEffect = EngineClassesExtension::Instantiate("Templates/VFX/FX_ResultScreen_complete_puzzle_wave",
                                                       sphereObject->GetTransform());
    resultEffect->GetTransform().SetLocalPosition({});
    Belt->Burst(sphereTransform->Position(), {this, &Gameplay::CheckPolygons});
    co_await Engine::RealSeconds(BEAT);
    ZmVibrationManager::PlayVibration(VibrationType::NotificationError);
}

// Counts its own calls and acts only on the one that reaches the belt's count: with 12 pieces the
// first 11 return early. The belt must therefore still count the pieces that have already
// reported. Then the filled picture takes the place of the sphere.
void Gameplay::CheckPolygons() {
    if (++placedPolygonsCount != Belt->Count()) {
        return;
    }
    sphereTransform->Owner().SetActive(false);
    Puzzle->Owner().SetActive(true);
    Puzzle->Fill(false);
    Puzzle->InvokeWave(0);
    Engine::Destroy(resultEffect, EFFECT_LINGER);
}

// Reached after a win and also from ViewCompleteArtwork. The last argument is true when no attempt
// was started on this screen.
void Gameplay::ShowResult(bool victory) {
    Puzzle->SetActiveInput(false);
    HideBackButton();
    HelpDesText->SetColor(HelpDesText->GetColor().WithAlpha(0));
    ResultScreen::Show(
        {}, victory, this, [](const Engine::Scene&) { Game::Instance()->SetActiveTouch(true); },
        !isGameStarted);
}

void Gameplay::Exit(bool isRestarted) {
    // Never cleared: a later call, from the result screen or the back key, would switch scenes a second time.
    if (std::exchange(isExitStarted, true)) {
        return;
    }
    // The closing animation begun here is undone by `openCurtain`, which SwitchToNextScene passes
    // along with the next scene. The switch itself waits until HideSphere calls back.
    Game::Instance()->CloseAnimation();
    HideSphere({this, [this, isRestarted] { SwitchToNextScene(isRestarted); }});
}

void Gameplay::SwitchToNextScene(bool isRestarted) {
    // Once true, the flag stays true for this `Data`, even if a later exit is not a restart.
    _data->isRestarted |= isRestarted;
    // A restart reuses the same data. Otherwise the library may offer another tutorial artwork,
    // and when it returns null the gallery opens instead.
    const std::shared_ptr<Data> next =
        isRestarted ? _data : ArtworksLibrary::Instance().GetTutorialGameplayData();
    const auto openCurtain = [](const Engine::Scene&) { Game::Instance()->OpenAnimation(); };
    Quorin::SceneManager::Instance()->SwitchScene(
        Quorin::SelfAnimatibleOutTransition(Owner().GetScene()),
        next ? Quorin::SelfAnimatibleInTransition("Gameplay", next, openCurtain)
             : Quorin::SelfAnimatibleInTransition("Gallery", {}, openCurtain),
        Quorin::SceneManager::TransitionType::Sequentially);
}

void Gameplay::HandleQuit() {
    CheckFinishAnalytics(LevelResult::Exit);
}

void Gameplay::CheckFinishAnalytics(LevelResult result) const {
    using Limits = std::numeric_limits<int>;
    // Converting a double outside the range of int is undefined, so an extreme time span is
    // clamped before the cast. The cast then drops the fraction: 90.7 seconds are sent as 90.
    const double seconds = std::clamp<double>((Engine::Time::Now() - startLevelTime).TotalSeconds(),
                                              Limits::min(), Limits::max());
    Modules::Analytics::CommonEvents::SendLevelFinish(StatisticsManager::Instance()->MatchCount(),
                                                      static_cast<int>(seconds), result, LevelId());
}

}  // namespace Kelvary
