/*
 * Runs the settings screen: switches write straight to the shared Player, partner buttons call the
 * Vantor SDK, and three panels lead through cancelling the account. HandleStart wires the buttons,
 * and OnLoaded keeps the completion handler that Unload later gives to the closing transition.
 * SaveSoon gathers changes and has them written a second later, while Close writes them at once.
 * Closing goes through an interstitial whose callback unloads the scene, and touches stay off from
 * then until AnimateOut has finished.
 */
#include "game/screens/settings/settings.h"

#include <utility>

#include "base/text.h"
#include "device_services/facades/vibration.h"
#include "engine/core/application.h"
#include "engine/core/prefs.h"
#include "engine/localization/language_manager.h"
#include "engine/scene/describe.h"
#include "engine/ui/layout.h"
#include "framework/profiles/app_profile.h"
#include "game/core/analytics_keys.h"
#include "game/core/game.h"
#include "game/core/player.h"
#include "game/core/statistics_manager.h"
#include "game/puzzle/polygon.h"
#include "game/screens/dialogs/message_dialog.h"
#include "partner_sdk/vantor_sdk_util.h"
#include "presentation/controls/scale_button.h"
#include "presentation/legacy/localized.h"
#include "presentation/scenes/scene_manager.h"
#include "presentation/text/text_label.h"
#include "services/contracts/advertising.h"
#include "services/services.h"

namespace Kelvary {
namespace {

namespace Ads = Modules::General::Abstraction;

/// How long a change waits for the next ones before they are written together, on the real clock.
constexpr float SAVE_DELAY_SECONDS = 1;

// Without an advertising service the callback hears NotAvailable at once, so that Close still gets
// to unload the screen.
void ShowInterstitial(const char* placement, Ads::AdResultCallback callback = {}) {
    if (const auto ads = Modules::General::Services::AdvertisingManager()) {
        ads->TryShowAdByModule(Ads::AdModule::Interstitial, placement, std::move(callback));
    } else {
        callback(Ads::AdActionResultType::NotAvailable);
    }
}

/// Shows a value of the player's on a switch, and inverts it with each press.
void BindSwitch(TriggerScaleButton& button, bool (Player::*get)() const, void (Player::*set)(bool)) {
    button.SetSwitchEnabled((Player::Instance().*get)());
    // The value is read again at each press, so a change made elsewhere since the binding is
    // inverted correctly. Nothing here redraws the switch.
    button.OnPressed.Add([get, set](Button&) {
        Player& player = Player::Instance();
        (player.*set)(!(player.*get)());
    });
}

// For values that are plain fields of Player and need no setter to take effect.
void BindSwitch(TriggerScaleButton& button, bool Player::*value) {
    button.SetSwitchEnabled(Player::Instance().*value);
    button.OnPressed.Add([value](Button&) { Player::Instance().*value = !(Player::Instance().*value); });
}

// Reads the value that BindSwitch's handler has just inverted, so it has to be added after that
// one. The setting is applied before the pulse is requested, which puts the pulse under the new
// value.
void ApplyVibration(Button& /*sender*/) {
    ZmVibrationManager::SetVibrationEnabled(Player::Instance().TapticEnabled);
    ZmVibrationManager::PlayVibration(VibrationType::ImpactLight);
}

// The handler keeps the bare pointer, so `page` must outlive the button, as a string literal does.
void BindPartnerPage(Button& button, const char* page) {
    button.OnPressed.Add([page](Button&) { VantorSDKUtil::Instance()->ShowPrivacyAgreement(page); });
}

}  // namespace

void Settings::Describe(Base::TypeBuilder<Settings>& type) {
    type.Extends<SceneScreen>()
        .Field("_ecoModeButton", &Settings::_ecoModeButton)
        .Field("_soundButton", &Settings::_soundButton)
        .Field("_musicButton", &Settings::_musicButton)
        .Field("_tapticButton", &Settings::_tapticButton)
        .Field("_hintsButton", &Settings::_hintsButton)
        .Field("_lightModeButton", &Settings::_lightModeButton)
        .Field("_firstLineButtons", &Settings::_firstLineButtons)
        .Field("_secondLineButtons", &Settings::_secondLineButtons)
        .Field("_closeButton", &Settings::_closeButton)
        .Field("_termsAndPrivacyButton", &Settings::_termsAndPrivacyButton)
        .Field("_userAgreementButton", &Settings::_userAgreementButton)
        .Field("_presonInfoButton", &Settings::_presonInfoButton)
        .Field("_thirdInfoButton", &Settings::_thirdInfoButton)
        .Field("_authorizationButton", &Settings::_authorizationButton)
        .Field("_changeLanguageButton", &Settings::_changeLanguageButton)
        .Field("_changeLanguageText", &Settings::_changeLanguageText)
        .Field("_version", &Settings::_version)
        .Field("_accountCancelButton", &Settings::_accountCancelButton)
        .Field("_closeFirstButton", &Settings::_closeFirstButton)
        .Field("_firstOkButton", &Settings::_firstOkButton)
        .Field("_closeSecondButton", &Settings::_closeSecondButton)
        .Field("_secondOkButton", &Settings::_secondOkButton)
        .Field("_settingObj", &Settings::_settingObj)
        .Field("_firstCheckObj", &Settings::_firstCheckObj)
        .Field("_secondCheckObj", &Settings::_secondCheckObj);
}

// OnLoaded looks for a handler of this same type in the data it receives; the two types have to
// stay alike.
void Settings::Show(Quorin::SceneLoadedHandler onCompleted) {
    Quorin::SceneManager::Instance()->LoadScene(
        Quorin::SelfAnimatibleInTransition("Settings", std::move(onCompleted)));
}

// `caption` is a localization key, and it is used just for the dialog that replaces the page when
// there is no connection.
void Settings::OpenHtml(const std::string& html, const std::string& caption) {
    if (Game::Instance()->IsInternetAvailable()) {
        Engine::Application::OpenUrl(html);
        return;
    }
    using StringExtensions::Localize;
    MessageDialog::Show({Localize(caption), Localize("Result.No Internet Available"), Localize("Common.OK")});
}

void Settings::HandleStart() {
    SceneScreen::HandleStart();
    SetButtonsEnabled(true);
    SetLanguageLabelToCurrent();

    InitializeSwitches();
    InitializePartnerButtons();
    InitializeAccountCancellation();
    _closeButton->OnPressed.Add({this, [this](Button&) { Close(); }});
    _changeLanguageButton->OnPressed.Add(this, &Settings::ChangeLanguageButton_OnPressed);
    // The language button is wired like the others but starts hidden.
    _changeLanguageButton->Owner().SetActive(false);

    _version->SetText("v " + AppProfile::Instance()->ProductVersion);
}

void Settings::InitializeSwitches() {
    BindSwitch(*_ecoModeButton, &Player::EcoMode);
    _ecoModeButton->OnPressed.Add([](Button&) { Polygon::SetGlobalShadow(false); });
    BindSwitch(*_soundButton, &Player::SfxEnabled, &Player::SetSfxEnabled);
    BindSwitch(*_musicButton, &Player::BgmEnabled, &Player::SetBgmEnabled);
    BindSwitch(*_hintsButton, &Player::HintsEnabled);
    BindSwitch(*_lightModeButton, &Player::LightMode, &Player::SetLightMode);

    // Without vibration the first row loses a button, and takes over the spacing of the second
    // row.
    if (ZmVibrationManager::IsAnyVibrationAvailable()) {
        BindSwitch(*_tapticButton, &Player::TapticEnabled);
        _tapticButton->OnPressed.Add(&ApplyVibration);
    } else {
        _tapticButton->Owner().SetActive(false);
        _firstLineButtons->SetSpacing(_secondLineButtons->Spacing());
    }
    // The game may be killed before its next pause, which would take the changes with it.
    for (const auto& button :
         {_ecoModeButton, _soundButton, _musicButton, _hintsButton, _lightModeButton, _tapticButton}) {
        // The order among the handlers does not matter here: SaveSoon notes that there is a
        // change, and the values are read when the delay is over.
        button->OnPressed.Add({this, [this](Button&) { SaveSoon(); }});
    }
}

void Settings::InitializePartnerButtons() {
    BindPartnerPage(*_termsAndPrivacyButton, "privacy_policy");
    BindPartnerPage(*_userAgreementButton, "eula");
    BindPartnerPage(*_presonInfoButton, "app_information");
    BindPartnerPage(*_thirdInfoButton, "third_information");
    _authorizationButton->OnPressed.Add(
        [](Button&) { VantorSDKUtil::Instance()->OpenSetPermissionsManagement(); });
}

// The way leads from the settings to the first check, then to the second, whose OK button asks for
// the cancellation. Each close button goes one step back: from the second check to the first, and
// from the first to the settings.
void Settings::InitializeAccountCancellation() {
    const auto leadTo = [this](Button& button, const Engine::Ref<Engine::SceneObject>& panel) {
        // `panel` is captured by value, because the handler outlives the reference passed to
        // `leadTo`.
        button.OnPressed.Add({this, [this, panel](Button&) { ShowPanel(panel); }});
    };
    leadTo(*_accountCancelButton, _firstCheckObj);
    leadTo(*_closeFirstButton, _settingObj);
    leadTo(*_firstOkButton, _secondCheckObj);
    leadTo(*_closeSecondButton, _firstCheckObj);
    _secondOkButton->OnPressed.Add(this, &Settings::OnSecondOk_OnPressed);
    // Sets the starting state, whatever panels the scene was saved with.
    ShowPanel(_settingObj);
}

// Showing one panel hides the other two, so callers need not know which was open. A reference to
// anything else would hide all three.
void Settings::ShowPanel(const Engine::Ref<Engine::SceneObject>& panel) {
    for (const auto& each : {_settingObj, _firstCheckObj, _secondCheckObj}) {
        each->SetActive(each == panel);
    }
}

void Settings::OnSecondOk_OnPressed(Button& /*sender*/) {
    // The callback is bound to no screen, so it does not depend on this one still being there when
    // the answer comes.
    VantorSDKUtil::Instance()->CancelAccountData(&Settings::OnAccountCancelCallBack);
}

void Settings::OnAccountCancelCallBack(bool isCancelled) {
    // On a refusal nothing changes, and the player stays on the panel that was open.
    if (isCancelled) {
        Engine::Application::Quit();
    }
}

// Governs the close button alone; the switches and links are not touched.
void Settings::SetButtonsEnabled(bool isEnabled) {
    _closeButton->SetIsPressEnabled(isEnabled);
}

void Settings::SetLanguageLabelToCurrent() {
    _changeLanguageText->SetText(
        Base::ToUpper(Engine::LanguageManager::Instance().CurrentLanguage().nativeName));
}

void Settings::ChangeLanguageButton_OnPressed(Button& /*sender*/) {
    LanguageManagerExtensions::ChangeLanguageOnNext();
    SetLanguageLabelToCurrent();
    SaveSoon();
}

// Two flags work together: `_hasUnsavedChanges` means there is something to write, `_isSaveDue`
// that a routine is already waiting. The delay runs from the first change, not the last: presses
// at 0, 0.4 and 0.9 seconds share one write at 1.0, and a press at 1.2 leads to another at 2.2.
void Settings::SaveSoon() {
    _hasUnsavedChanges = true;
    if (!std::exchange(_isSaveDue, true)) {
        StartRoutine(SaveAfterDelay());
    }
}

Engine::Routine Settings::SaveAfterDelay() {
    co_await Engine::RealSeconds(SAVE_DELAY_SECONDS);
    // Cleared before writing, so that the next change starts a new wait. If Close has written in
    // the meantime, SaveChanges finds its flag down and does nothing.
    _isSaveDue = false;
    SaveChanges();
}

void Settings::SaveChanges() {
    // Taking the flag down here lets the timer and Close both call this without writing the same
    // changes twice.
    if (std::exchange(_hasUnsavedChanges, false)) {
        Player::Instance().Save();
        Engine::Prefs::Save();
    }
}

void Settings::OnLoaded(const std::any& data) {
    SceneScreen::OnLoaded(data);
    // The pointer form of `any_cast` gives null for empty data or another type instead of
    // throwing, and the screen then has no completion handler.
    const auto* handler = std::any_cast<Quorin::SceneLoadedHandler>(&data);
    _onCompleted = handler ? *handler : nullptr;
    StatisticsManager::Instance()->SendSimpleEvent(AnalyticsKeys::EngineAnalitics::SETTINGS_OPEN,
                                                   AnalyticsType::Engine);
    // Nothing waits for this advertisement, unlike the one in Close.
    ShowInterstitial(Ads::AdPlacementType::SettingsOpen);
}

void Settings::Close() {
    // Before the interstitial, which may keep the screen a long while.
    SaveChanges();
    // Repeated presses still save, but one alone goes on to the advertisement, so the scene is not
    // unloaded twice.
    if (!std::exchange(_isClosing, true)) {
        ShowInterstitial(Ads::AdPlacementType::SettingsClose,
                         {this, [this](Ads::AdActionResultType) { Unload(); }});
    }
}

// Touches are switched off before the transition starts; AnimateOut switches them on again at its
// end.
void Settings::Unload() {
    SetButtonsEnabled(false);
    Game::Instance()->SetActiveTouch(false);
    Quorin::SceneManager::Instance()->UnloadScene(
        Quorin::SelfAnimatibleOutTransition(Owner().GetScene(), _onCompleted));
}

// There is no motion on the way in, so the completion is reported within the call, and touches
// come on after it.
void Settings::AnimateIn(Base::Action onCompleted) {
    OnSettingsOpen->Raise();
    if (onCompleted) {
        onCompleted();
        Game::Instance()->SetActiveTouch(true);
    }
}

void Settings::AnimateOut(Base::Action onCompleted) {
    OnSettingsOpen->Raise();
    // The lambda copies `onCompleted`, as the animation may end after this method has returned.
    // Touches come back once the completion has run, which ends the block begun in Unload.
    Game::Instance()->CloseAnimation([onCompleted] {
        onCompleted();
        Game::Instance()->SetActiveTouch(true);
    });
}

}  // namespace Kelvary
