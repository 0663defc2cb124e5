// The gameplay screen's buttons and hints.

#include <fmt/format.h>

#include "device_services/analytics/common_events.h"
#include "engine/core/time.h"
#include "engine/localization/language_manager.h"
#include "engine/scene/rect_transform.h"
#include "game/core/content/artwork_state.h"
#include "game/core/statistics_manager.h"
#include "game/core/timer.h"
#include "game/puzzle/effects.h"
#include "game/puzzle/gameplay.h"
#include "game/puzzle/progress_bar_linear.h"
#include "game/puzzle/sphere_object.h"
#include "game/screens/widgets/popup_message.h"
#include "presentation/controls/scale_button.h"
#include "presentation/text/multiply_localized.h"
#include "presentation/text/text_label.h"
#include "presentation/toolkit/vq_sprite.h"
#include "presentation/tween/tweens.h"
#include "services/extensions/scene_extensions.h"

namespace Kelvary {

using namespace QuorinTween;

namespace {

constexpr float FADE_SECONDS = 0.5f;
// Equal to FADE_SECONDS, so the button starts to appear when the turn hint has faded out.
constexpr float HELP_BUTTON_DELAY = 0.5f;
/// In real seconds.
constexpr float HELP_INTERVAL = 300;
constexpr float BACK_BUTTON_DELAY = 2;
constexpr float BACK_BUTTON_HIDE_SECONDS = 1;
/// The progress bar's fade when the player leaves the attempt.
constexpr float BAR_HIDE_ON_EXIT_SECONDS = 0.3f;
/// A hard attempt that is given up after this many seconds marks its artwork as hard.
constexpr float LONG_ATTEMPT = 20;
constexpr float TURN_HINT_LINGER = 2;
constexpr float TEXT_HINT_LINGER = 0.5f;
/// With more completed artworks than this, the turn hint comes without its text.
constexpr int LAST_TEXT_HINT_COUNT = 3;
// As long as the message itself lasts: 0.5 to fade in, ANNOUNCER_SECONDS to stay and 0.5 to fade
// out.
constexpr float ANNOUNCER_EFFECT_SECONDS = 1.5f;
constexpr float ANNOUNCER_SECONDS = 0.5f;

Tween FadeAfter(float delay, float alpha, float seconds = FADE_SECONDS) {
    return Sequence{Delay(delay), OpacityTo(alpha, seconds)};
}

// With 3 completed artworks the text still shows, with 4 it doesn't. Showing and hiding the hint
// both branch on this.
bool ShowsTextHint() {
    return StatisticsManager::Instance()->ArtworksCompleteCount() <= LAST_TEXT_HINT_COUNT;
}

/// Negative once help is available again.
double SecondsUntilHelp() {
    return StatisticsManager::Instance()->NextHelpTime - Engine::Time::RealTimeSinceStart();
}

}  // namespace

void Gameplay::SphereObject_OnTransformStarted() {
    isTouched = true;
    if (tutorialFinger) {
        tutorialFinger->StopTutorial(false);
    }
    // The countdown to the offer starts from the player's touch, once the tutorial is over, no
    // help has been offered and the wait from the last help has run out.
    if (isTutorialComplete && !isHelp && SecondsUntilHelp() < 0) {
        timerForHelp->Start([this](Timer&) { OfferHelp(); });
    }
}

void Gameplay::SphereObject_OnTransformCompleted(TutorialFinger::TutorialType type) {
    tutorialType = type;
    if (tutorialFinger) {
        tutorialFinger->ResumeTutorial(type);
    }
}

void Gameplay::OfferHelp() {
    // From here on Show360Sprite hides the turn hint instead of showing it.
    isHelp = true;
    Hide360Sprite(false, 0);
    ShowHelpButton(HELP_BUTTON_DELAY);
}

void Gameplay::ShowHelpButton(float delay) {
    if (HelpButton && !isAutocompleteStarted) {
        HelpButton->Owner().SetActive(true);
        RunTween(HelpButtonSprite, FadeAfter(delay, 1));
        RunTween(HelpButtonText, FadeAfter(delay, 1));
    }
}

// Starts a wait of 300 real seconds: pressed at 100 on the clock, help returns after 400. The
// moment is kept in StatisticsManager, not in this screen, so the next attempt waits for it too.
void Gameplay::HelpButton_OnPressed() {
    if (isAutocompleteStarted || isExitStarted) {
        return;
    }
    isHelpActivated = true;
    completeProgressBar->Owner().SetActive(true);
    completeProgressBar->Show(0);
    StatisticsManager::Instance()->NextHelpTime =
        static_cast<float>(Engine::Time::RealTimeSinceStart()) + HELP_INTERVAL;
    HelpButton->Owner().SetActive(false);
}

void Gameplay::UpdateHelpDescription() {
    const double seconds = SecondsUntilHelp();
    // Here -1 stands for help being ready. The rest is cut to whole seconds, so 299.7 shows as 299
    // and 0.4 as 0.
    const int wait = seconds > 0 ? static_cast<int>(seconds) : -1;
    // This runs every frame, so the label is rewritten just when the number changes. The empty
    // shownHelpWait differs from any number, which makes the first call write.
    if (HelpDesText && wait != shownHelpWait) {
        shownHelpWait = wait;
        HelpDesText->SetText(wait < 0 ? "玩家拥有一次帮助机会"
                                      : fmt::format("玩家每过{0}秒可获得一次帮助机会", wait));
    }
}

void Gameplay::ShowSkipButton() {
    if (!isAutocompleteStarted) {
        SkipButton->Owner().SetActive(true);
        RunTween(SkipButtonSprite, OpacityTo(1, FADE_SECONDS));
        RunTween(SkipButtonText, OpacityTo(1, FADE_SECONDS));
    }
}

// Sets nothing but a flag, which also makes OnBackButtonPressed ignore later presses.
void Gameplay::SkipButton_OnPressed() {
    if (!isAutocompleteStarted && !isExitStarted) {
        isSkipActivated = true;
    }
}

void Gameplay::ShowBackButton() {
    After(BACK_BUTTON_DELAY, [this] {
        BackButton->Owner().SetActive(true);
        // Made transparent first, so the button fades in instead of popping up.
        backButton->SetColor(backButton->color().WithAlpha(0));
        RunTween(backButton, OpacityTo(1, FADE_SECONDS));
    });
}

void Gameplay::HideBackButton() {
    RunTween(backButton, OpacityTo(0, BACK_BUTTON_HIDE_SECONDS));
    BackButton->Owner().SetActive(false);
}

void Gameplay::OnBackButtonPressed() {
    if (isTutorialComplete && !isSkipActivated && !isHelpActivated) {
        GoBack();
    }
}

void Gameplay::GoBack() {
    // A second press before the screen has gone would count the exit and report the level twice.
    if (isExitStarted) {
        return;
    }
    // The saved state of a finished artwork is complete in a replay too, so leaving one neither
    // marks it as hard nor adds to the count of back presses.
    if (!SavedState().isComplete) {
        if (isHardArtwork && sphereObject->CurrentPlayTime() > LONG_ATTEMPT) {
            SavedState().isHardArtwork = true;
            SaveState();
        }
        StatisticsManager& statistics = *StatisticsManager::Instance();
        statistics.SetBackButtonPressedCount(statistics.BackButtonPressedCount() + 1);
    }
    CheckFinishAnalytics(LevelResult::Skip);
    if (isHelpActivated) {
        completeProgressBar->Hide(BAR_HIDE_ON_EXIT_SECONDS);
    }
    Exit(false);
}

void Gameplay::SphereObject_ShowTrial360Sprite() {
    if (ShowsTextHint()) {
        ShowTutorial360();
    } else {
        Show360Sprite(false);
    }
}

void Gameplay::SphereObject_HideTrial360Sprite() {
    if (ShowsTextHint()) {
        HideTutorial360();
    } else {
        Hide360Sprite(false, TURN_HINT_LINGER);
    }
}

// Once help is offered, or until the tutorial is complete, a request to show turns into a fade-out
// after 2 seconds.
void Gameplay::Show360Sprite(bool isImmediately) {
    if (isHelp || !isTutorialComplete) {
        Hide360Sprite(false, TURN_HINT_LINGER);
    } else if (Sprite_360) {
        Sprite_360->Owner().SetActive(true);
        RunTween(Sprite_360, OpacityTo(1, isImmediately ? 0 : FADE_SECONDS));
    }
}

// The immediate way sets the alpha without a tween, and ignores the delay. The other waits and
// then fades for 0.5 seconds, so a delay of 2 ends after 2.5. Both leave the help description
// opaque.
void Gameplay::Hide360Sprite(bool isImmediately, float delay) {
    if (Sprite_360 && isImmediately) {
        Sprite_360->SetColor(Sprite_360->color().WithAlpha(0));
    } else if (Sprite_360) {
        RunTween(Sprite_360, FadeAfter(delay, 0));
    }
    HelpDesText->SetColor(HelpDesText->GetColor().WithAlpha(1));
}

// The text begins at once and the sprite half a second later. Show360Sprite checks its conditions
// when that time comes, so help offered meanwhile still keeps the sprite from showing.
void Gameplay::ShowTutorial360() {
    After(FADE_SECONDS, [this] { Show360Sprite(false); });
    ShowMagicCloudText(0);
}

// The text waits 0.5 seconds and the sprite 2, and each then fades for 0.5, so the sprite is the
// last to go.
void Gameplay::HideTutorial360() {
    HideMagicCloudText(TEXT_HINT_LINGER, FADE_SECONDS);
    After(0, [this] { Hide360Sprite(false, TURN_HINT_LINGER); });
}

void Gameplay::ShowMagicCloudText(float delay) {
    for (const auto& label : magicCloudMultiplyLocalized->Labels) {
        RunTween(label, FadeAfter(delay, 1));
    }
}

// HandleCreate passes 0 for both times, so that the texts go without a visible fade.
void Gameplay::HideMagicCloudText(float delay, float hideDuration) {
    for (const auto& label : magicCloudMultiplyLocalized->Labels) {
        RunTween(label, FadeAfter(delay, 0, hideDuration));
    }
}

void Gameplay::SphereObject_OnShowAnnouncer(const std::string& text) {
    Engine::Transform& root = announcerRoot->GetTransform();
    const auto effect = EngineClassesExtension::Instantiate("Templates/VFX/FX_Announcer", root);
    effect->GetTransform().SetLocalPosition({});
    // The removal is scheduled as soon as the effect is placed, so nothing has to keep hold of it.
    Engine::Destroy(effect, ANNOUNCER_EFFECT_SECONDS);
    CreateAnnouncer::Create(text, root, ANNOUNCER_SECONDS);
}

void Gameplay::ShowPopupMessage(const std::string& key) {
    // A message that is still there blocks a new one, whose key isn't even looked up.
    if (!popupMessage) {
        popupMessage =
            PopupMessage::Create(Engine::LanguageManager::Instance().GetTextValue(key), GetTransform());
    }
}

}  // namespace Kelvary
