/*
 * Runs the screen that follows an artwork, from its fade-in to the report of how it was left. Show
 * packs its arguments into a Data value that travels with the scene load; OnLoaded unpacks it,
 * wires the buttons and counts a new win. Leaving goes through Close, which picks a replay, a
 * rating request, the next tutorial step, an interstitial or a plain exit, and each of these ends
 * in Unload. Two flags, for closing and for asking about a replay, keep those two from
 * overlapping. Touch is off while the screen is closing, except during an interstitial.
 */
#include "game/screens/result/result_screen.h"

#include "device_services/facades/native_dialogs.h"
#include "device_services/facades/vibration.h"
#include "engine/scene/describe.h"
#include "game/core/ads/advertising_manager.h"
#include "game/core/game.h"
#include "game/core/notification_manager.h"
#include "game/core/player.h"
#include "game/core/statistics_manager.h"
#include "game/puzzle/effects.h"
#include "game/puzzle/gameplay.h"
#include "game/screens/dialogs/message_dialog.h"
#include "game/screens/dialogs/rate_us_dialog.h"
#include "game/screens/result/screenshoter.h"
#include "game/screens/widgets/popup_message.h"
#include "presentation/controls/button.h"
#include "presentation/legacy/localized.h"
#include "presentation/scenes/scene_manager.h"
#include "presentation/text/multiply_localized.h"
#include "presentation/text/text_label.h"
#include "presentation/toolkit/vq_sprite.h"
#include "presentation/tween/tweens.h"
#include "services/contracts/advertising.h"
#include "services/extensions/scene_extensions.h"
#include "services/services.h"

namespace Kelvary {
namespace {

using namespace QuorinTween;
using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::AdPlacementType::AfterResult;
using StringExtensions::Localize;

constexpr float FADE_IN_SECONDS = 1;
constexpr float FADE_OUT_SECONDS = 0.5f;
// The controls come in one after another, 0.2 seconds apart, from the share button at 0.4 to the
// retry button at 1.4.
constexpr float SHARE_DELAY = 0.4f;
constexpr float LOCAL_SHARE_DELAY = 0.6f;
constexpr float INSTAGRAM_DELAY = 0.8f;
constexpr float CAPTION_DELAY = 1;
constexpr float CLOSE_DELAY = 1.2f;
constexpr float RETRY_DELAY = 1.4f;
constexpr float TEXT_BACK_ALPHA = 0.8f;

/// From this many complete artworks on, an old one can be played again.
constexpr int ARTWORKS_FOR_REPLAY = 4;
constexpr int ARTWORKS_FOR_REMINDERS = 5;
constexpr int WINS_PER_ANNOUNCER = 4;
constexpr float ANNOUNCER_EFFECT_SECONDS = 1.5f;

auto Advertising() {
    return Modules::General::Services::AdvertisingManager();
}

bool IsInterstitialAvailable() {
    const auto advertising = Advertising();
    // Without a manager the answer is false. ShowInterstitial uses the manager unchecked and
    // relies on this having been asked first.
    return advertising && advertising->IsAdModuleByPlacementAvailable(AdModule::Interstitial, AfterResult);
}

int CompleteCount() {
    return StatisticsManager::Instance()->ArtworksCompleteCount();
}

void RegisterRemindersIfDue() {
    const auto statistics = StatisticsManager::Instance();
    // The stored flag makes this happen once. Comparing with "at least" also catches a player who
    // is already past five artworks when the flag is still unset.
    if (CompleteCount() >= ARTWORKS_FOR_REMINDERS && !statistics->IsGeneralNotificationRegistered()) {
        NotificationManager::Instance()->Register();
        statistics->SetIsGeneralNotificationRegistered(true);
    }
}

Base::Action EnableThen(Button& button, Base::Action callback) {
    return {&button, [&button, callback = std::move(callback)] {
                // Enabled before the callback, so that the callback finds the button in its final
                // state and can still change it.
                button.SetEnabled(true);
                callback();
            }};
}

}  // namespace

void ResultScreen::Describe(Base::TypeBuilder<ResultScreen>& type) {
    type.Extends<Quorin::RootObject>()
        .Field("animationCurve", &ResultScreen::animationCurve)
        .Field("scaleAnimationCurve", &ResultScreen::scaleAnimationCurve)
        .Field("_message", &ResultScreen::_message)
        .Field("_screenShooter", &ResultScreen::_screenShooter)
        .Field("_closeButton", &ResultScreen::_closeButton)
        .Field("_retryButton", &ResultScreen::_retryButton)
        .Field("_localShareButton", &ResultScreen::_localShareButton)
        .Field("_shareButton", &ResultScreen::_shareButton)
        .Field("_instagramButton", &ResultScreen::_instagramButton)
        .Field("_hashtagButton", &ResultScreen::_hashtagButton)
        .Field("_messageRoot", &ResultScreen::_messageRoot)
        .Field("_content", &ResultScreen::_content)
        .Field("_announcerRoot", &ResultScreen::_announcerRoot)
        .Field("shareButtonSprite", &ResultScreen::shareButtonSprite)
        .Field("instagramButtonSprite", &ResultScreen::instagramButtonSprite)
        .Field("localShareButtonSprite", &ResultScreen::localShareButtonSprite)
        .Field("closeButtonSprite", &ResultScreen::closeButtonSprite)
        .Field("textBack", &ResultScreen::textBack)
        .Field("retryButtonSprite", &ResultScreen::retryButtonSprite)
        .Field("textLabels", &ResultScreen::textLabels);
}

void ResultScreen::Show(CloseHandler onClose, bool victory, const Engine::Ref<Gameplay>& gameplay,
                        Quorin::SceneLoadedHandler onShown, bool isGallery) {
    // OnLoaded casts the value back to exactly this type, and std::any_cast throws on any other.
    Data data{std::move(onClose), victory, gameplay, isGallery};
    Quorin::SceneManager::Instance()->LoadScene(
        Quorin::SelfAnimatibleInTransition("Result", std::move(data), std::move(onShown)));
}

bool ResultScreen::IsRateUsDialogAvailable() {
    // A rating known to either the service or the player data rules the dialog out. Otherwise it
    // needs a connection and enough completed artworks: with a counter of 5, the fifth is the
    // first to qualify.
    return !RateUs::RateUsService::Instance()->WasGameRated() && !Player::Instance().GameIsRated &&
           AdvertisingManager::IsInternetAvailable() && CompleteCount() >= Player::Instance().RateUsCounter;
}

void ResultScreen::HandleStart() {
    SceneScreen::HandleStart();
    _localShareButton->OnPressed.Add(this, [this](Button&) { LocalShare(); });
    _shareButton->OnPressed.Add(this, [this](Button&) { Share(); });
    _instagramButton->OnPressed.Add(this, [this](Button&) { ShareInstagram(); });
    _hashtagButton->OnPressed.Add(this, [this](Button&) { CopyTagToClipboard(); });
    // Hides the button through its parent. The rest of the class goes on treating it like the
    // other side buttons.
    _localShareButton->Owner().Parent()->SetActive(false);
}

void ResultScreen::OnLoaded(const std::any& data) {
    // Has to come first: the wiring below reads the gameplay from it to decide on the replay.
    _data = std::any_cast<const Data&>(data);
    WireCloseAndRetry();
    if (StatisticsManager::Instance()->IsTutorialComplete()) {
        // Presses stay off until AnimateIn has finished and turns them on.
        EnableSideButtons(false);
    } else {
        Gameplay_HideButtonOnTutorial();
    }
    if (const auto advertising = Advertising()) {
        advertising->TryHideAdByModule(AdModule::Banner);
    }

    // Opening a finished artwork from the gallery is not a new win and must not be counted as one.
    if (_data.Victory && !_data.IsGallery) {
        ShowAnnouncerIfDue();
        ++Player::Instance().CompletedArtworks;
    }
}

/// An artwork finished before can be played again once the player has found their way around.
bool ResultScreen::OffersReplay() const {
    return CompleteCount() >= ARTWORKS_FOR_REPLAY && !_data.Gameplay->isFirstTimeCompleted;
}

/// The close button is the main one: after a win it leads on, and for an old artwork it plays that again,
/// while the retry button appears and takes over the way out.
void ResultScreen::WireCloseAndRetry() {
    // Both handlers depend on this one value, so they swap together. With three completed
    // artworks, or right after the first completion of this one, close means exit and the retry
    // sprite stays inactive.
    const bool offersReplay = OffersReplay();
    (offersReplay ? _retryButton : _closeButton)->OnPressed.Add(this, [this](Button&) { Close(RES_EXIT); });
    (offersReplay ? _closeButton : _retryButton)->OnPressed.Add(this, [this](Button&) { Replay(); });

    retryButtonSprite->Owner().SetActive(offersReplay);
    if (offersReplay) {
        FadeSprite(*retryButtonSprite, 1, FADE_IN_SECONDS, RETRY_DELAY);
    }
}

void ResultScreen::ShowAnnouncerIfDue() {
    const auto statistics = StatisticsManager::Instance();
    // Checked before the win is added. Counting from 0, the first four wins bring the counter to 4
    // and the fifth shows the announcer and leaves it at 1, so the next one comes with the ninth
    // win.
    if (statistics->CounterForAnnouncer() == WINS_PER_ANNOUNCER) {
        const auto effect = EngineClassesExtension::Instantiate("Templates/VFX/FX_Announcer", _announcerRoot);
        effect->GetTransform().SetLocalPosition({0, 0, 0});
        // The effect is destroyed after this delay, not at once.
        Engine::Destroy(effect, ANNOUNCER_EFFECT_SECONDS);
        Announcer::Create(_announcerRoot);
        statistics->SetCounterForAnnouncer(0);
    }
    statistics->SetCounterForAnnouncer(statistics->CounterForAnnouncer() + 1);
}

void ResultScreen::AnimateIn(Base::Action onCompleted) {
    _content->SetAnchoredPosition({0, 0});
    shareButtonSprite->SetEnabled(false);

    // The last argument leaves presses off, so a button that has already faded in cannot be used
    // before the whole entrance is over.
    ShowButton(*_shareButton, FADE_IN_SECONDS, {}, SHARE_DELAY, false);
    ShowButton(*_localShareButton, FADE_IN_SECONDS, {}, LOCAL_SHARE_DELAY, false);
    ShowButton(*_instagramButton, FADE_IN_SECONDS, {}, INSTAGRAM_DELAY, false);
    FadeCaption(true, FADE_IN_SECONDS, CAPTION_DELAY);

    // Hangs on the close button, which is done after 1.2 seconds of delay and 1 of fading. The
    // entrance is completed first and the side buttons accept presses after that.
    const auto onShown = [this, onCompleted = std::move(onCompleted)] {
        onCompleted();
        EnableSideButtons(true);
    };
    ShowCloseButton({this, onShown}, CLOSE_DELAY);
}

void ResultScreen::AnimateOut(Base::Action onCompleted) {
    // Raised before any fade starts, with the flag that Replay sets before it closes the screen.
    OnResultHideBegin->Raise(isRestarted);

    for (const auto& sprite : {shareButtonSprite, localShareButtonSprite, instagramButtonSprite}) {
        FadeSprite(*sprite, 0, FADE_OUT_SECONDS, 0);
    }
    FadeCaption(false, FADE_OUT_SECONDS, 0);
    // The completion hangs on the close button alone; the other fades start together with it and
    // last just as long.
    HideCloseButton(std::move(onCompleted), 0);
    if (CompleteCount() >= ARTWORKS_FOR_REPLAY) {
        FadeSprite(*retryButtonSprite, 0, FADE_OUT_SECONDS, 0);
    }
}

void ResultScreen::OnBackButtonPressed() {
    SceneScreen::OnBackButtonPressed();
    // Leads out even when the close button itself has been given the replay.
    Close(RES_EXIT);
}

void ResultScreen::Replay() {
    // The exchange tests and sets the flag in one step, so a second tap opens no second dialog.
    // While the screen is closing, the first operand is true and the flag is left alone.
    if (_isClosing || std::exchange(_isAskingToReplay, true)) {
        return;
    }
    const auto onAnswer = [this](const Engine::Ref<Quorin::Dialog>&, const Quorin::DialogResult& answer) {
        // Cleared before Close is called, which would otherwise return at once. Any answer but the
        // positive one just leaves the screen open.
        _isAskingToReplay = false;
        if (answer == Quorin::Dialog::RES_POSITIVE) {
            isRestarted = true;
            Close(RES_REPLAY);
        }
    };
    MessageDialog::Show({Localize("Common.RestartThePuzzleCaption"),
                         Localize("Common.RestartThePuzzleMessage"), Localize("Common.RestartThePuzzle")},
                        {this, onAnswer});
}

void ResultScreen::Close(const std::string& result) {
    // An open replay question blocks the exit without marking the screen as closing, so it can
    // still be closed after the answer.
    if (_isAskingToReplay || std::exchange(_isClosing, true)) {
        return;
    }
    RegisterRemindersIfDue();
    _closeButton->SetIsPressEnabled(false);
    Game::Instance()->SetActiveTouch(false);
    ZmVibrationManager::PlayVibration(VibrationType::ImpactLight);

    // The order sets the priority, and one branch runs at most. A replay skips both rating and
    // advertising, and a win that brings up the rating request shows no interstitial.
    if (result == RES_REPLAY) {
        Unload(RES_REPLAY);
    } else if (_data.Victory && !_data.IsGallery && IsRateUsDialogAvailable()) {
        AskForRating();
    } else if (_data.Victory && !StatisticsManager::Instance()->IsTutorialComplete()) {
        // The empty result keeps the unload from reporting, because the handler is called directly
        // on the next line instead of after the unload.
        Unload({});
        _data.OnClose(RES_NEXT_TUTORIAL);
    } else if (_data.Victory && IsInterstitialAvailable()) {
        ShowInterstitial();
    } else {
        // The next screen switches touch on when it is ready.
        Unload(RES_EXIT_COMPLETE, false);
    }
}

void ResultScreen::AskForRating() {
    // The native popup is not waited for: the screen unloads right behind it. The game's own
    // dialog holds the unload back until it is closed, with whatever answer.
    if (Quorin::NativeDialogs::RateDialog::Supported()) {
        RateUs::RateUsPopup::Show();
        Unload(RES_EXIT_COMPLETE);
        return;
    }
    RateUsDialog::Show({this, [this](const Engine::Ref<Quorin::Dialog>&, const Quorin::DialogResult&) {
                            StatisticsManager::Instance()->SetIsCustomRatePopupWasShowed(true);
                            Unload(RES_EXIT_COMPLETE);
                        }});
}

void ResultScreen::ShowInterstitial() {
    // Ignores how the ad ended, so a failed one leads on just like one that was watched.
    const auto onAdGone = [this](AdActionResultType) {
        Game::Instance()->SetActiveTouch(false);
        Unload(RES_EXIT_COMPLETE);
    };
    // Close has switched touch off, but the player needs it while the ad is up. The handler takes
    // it away again until the unload is done.
    Game::Instance()->SetActiveTouch(true);
    Advertising()->TryShowAdByModule(AdModule::Interstitial, AfterResult, {this, onAdGone});
}

void ResultScreen::Unload(std::string result, bool restoresTouch) {
    const auto onUnloaded = [this, result = std::move(result), restoresTouch](const Engine::Scene&) {
        _closeButton->SetIsPressEnabled(true);
        // Touch comes back before the handler is called, so the handler can still switch it off. A
        // plain exit passes false and leaves that to the next screen.
        if (restoresTouch) {
            Game::Instance()->SetActiveTouch(true);
        }
        if (!result.empty()) {
            _data.OnClose(result);
        }
    };
    Quorin::SceneManager::Instance()->UnloadScene(
        Quorin::SelfAnimatibleOutTransition(Owner().GetScene(), {this, onUnloaded}));
}

void ResultScreen::ShowPopupMessage(const std::string& key, bool isShare) {
    // While one message is up, further ones are dropped and not queued.
    if (!_popupMessage) {
        _popupMessage = PopupMessage::Create(Localize(key), _messageRoot, isShare, false);
    }
}

void ResultScreen::ShowButton(Button& button, float duration, Base::Action callback, float delay,
                              bool isNeedEnableTouches) {
    const auto finish = [&button, isNeedEnableTouches, then = EnableThen(button, std::move(callback))] {
        // Being enabled and accepting presses are separate switches. The first is always turned on
        // at the end of the fade, the second only on request.
        if (isNeedEnableTouches) {
            button.SetIsPressEnabled(true);
        }
        then();
    };
    // A button with a sprite of its own fades; one without is scaled up from its transform
    // instead. HideButton makes the same choice, so the two undo each other.
    if (const auto sprite = button.GetComponent<vqBaseSprite>()) {
        FadeSprite(*sprite, 1, duration, delay, {&button, finish});
    } else {
        RunTween(button.GetTransform(), Eased(ScaleTo(1.0f, duration), delay, {&button, finish}));
    }
}

void ResultScreen::HideButton(Button& button, float duration, Base::Action callback, float delay) {
    button.SetIsPressEnabled(false);
    button.SetEnabled(false);
    if (const auto sprite = button.GetComponent<vqBaseSprite>()) {
        // A show that is still waiting out its delay would otherwise bring the button back and
        // enable it after it was hidden.
        StopAllTweens(sprite);
        FadeSprite(*sprite, 0, duration, delay, std::move(callback));
    } else {
        StopAllTweens(button.GetTransform());
        RunTween(button.GetTransform(), Eased(ScaleTo(0.0f, duration), delay, std::move(callback)));
    }
}

void ResultScreen::ShowCloseButton(Base::Action callback, float delay) {
    // Ends a fade-out that may still be running, which would pull the alpha the other way.
    StopAllTweens(closeButtonSprite);
    FadeSprite(*closeButtonSprite, 1, FADE_IN_SECONDS, delay, EnableThen(*_closeButton, std::move(callback)));
}

void ResultScreen::HideCloseButton(Base::Action callback, float delay) {
    _closeButton->SetEnabled(false);
    StopAllTweens(closeButtonSprite);
    FadeSprite(*closeButtonSprite, 0, FADE_OUT_SECONDS, delay, std::move(callback));
}

void ResultScreen::ShowRetryButton(Base::Action callback, float delay) {
    FadeSprite(*retryButtonSprite, 1, FADE_IN_SECONDS, delay, EnableThen(*_retryButton, std::move(callback)));
}

void ResultScreen::Gameplay_HideButtonOnTutorial() {
    HideSideButtons();
    _message->Owner().SetActive(false);
}

void ResultScreen::HideSideButtons() {
    for (const auto& button : SideButtons()) {
        HideButton(*button, 0, {}, 0);
    }
}

void ResultScreen::EnableSideButtons(bool isEnabled) const {
    for (const auto& button : SideButtons()) {
        button->SetIsPressEnabled(isEnabled);
    }
}

std::vector<Engine::Ref<Button>> ResultScreen::SideButtons() const {
    // Includes the retry button, which may be the way out at that moment, but not the close
    // button, whose presses are switched separately.
    return {_retryButton, _shareButton, _instagramButton, _localShareButton};
}

Tween ResultScreen::Eased(IntervalTween change, float delay, Base::Action callback) const {
    // The steps run in turn, so the callback waits for the delay as well as the change: 0.4 and 1
    // second make 1.4.
    return Sequence{Delay(delay), EaseCurve(scaleAnimationCurve, std::move(change)),
                    InvokeAction(std::move(callback))};
}

void ResultScreen::FadeSprite(vqBaseSprite& sprite, float alpha, float duration, float delay,
                              Base::Action callback) const {
    RunTween(sprite, Eased(OpacityTo(alpha, duration), delay, std::move(callback)));
}

void ResultScreen::FadeCaption(bool isShown, float duration, float delay, Base::Action callback) const {
    for (const auto& label : textLabels) {
        RunTween(label, Eased(OpacityTo(isShown ? 1 : 0, duration), delay, {}));
    }
    // Only the background carries the callback, so it runs once however many labels there are. It
    // stops at an alpha of 0.8, while the labels go up to 1.
    FadeSprite(*textBack, isShown ? TEXT_BACK_ALPHA : 0, duration, delay, std::move(callback));
}

void ResultScreen::HideControlsForRecording() {
    _announcerRoot->Owner().SetActive(false);
    OnSharingStarted->Raise();
    _closeButton->Owner().SetActive(false);
    HideSideButtons();
    // The message is deactivated in the callback, once the caption has gone to alpha 0, and not
    // beside the fade.
    FadeCaption(false, 0, 0, {this, [this] { _message->Owner().SetActive(false); }});
}

void ResultScreen::RestoreControlsAfterRecording() {
    // Hiding took away all side buttons, so the retry button must be brought back only where a
    // replay is on offer.
    if (OffersReplay()) {
        ShowButton(*_retryButton, FADE_IN_SECONDS, {}, CLOSE_DELAY, true);
    }
    _closeButton->Owner().SetActive(true);
    ShowCloseButton({}, CLOSE_DELAY);
    for (const auto& button : {_shareButton, _instagramButton, _localShareButton}) {
        // Hiding also switched presses off, and no entrance follows to turn them on again, hence
        // the true. All controls return after the same delay instead of one by one.
        ShowButton(*button, FADE_IN_SECONDS, {}, CLOSE_DELAY, true);
    }
    // Active again before the fade, which has to raise the labels from the alpha of 0 that the
    // hiding left.
    _message->Owner().SetActive(true);
    FadeCaption(true, FADE_IN_SECONDS, CLOSE_DELAY);
}

}  // namespace Kelvary
