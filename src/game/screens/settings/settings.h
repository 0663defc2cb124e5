#pragma once

#include <string>

#include "presentation/scenes/scene_transition.h"

class Button;
class TextLabel;
class TriggerScaleButton;

namespace Engine {
class HorizontalLayoutGroup;
}

namespace Kelvary {

/// The settings screen: the player's switches, the partner's pages, and the deletion of the account. It has
/// no animation of its own, and leaves behind a closed curtain. A change reaches the disk within a second, in
/// one write with the changes that follow it, and at the latest when the screen closes.
class Settings : public Quorin::SceneScreen, public Quorin::ISelfAnimatible {
public:
    /// Raised when the screen comes, and again when it goes.
    static inline Base::StaticEvent<> OnSettingsOpen;

    static void Describe(Base::TypeBuilder<Settings>& type);

    /// `onCompleted` is called when the screen has closed again.
    static void Show(Quorin::SceneLoadedHandler onCompleted = {});
    /// Without a network it says so instead, under the text of the key `caption`.
    static void OpenHtml(const std::string& html, const std::string& caption);

    /// Closes after the interstitial, if there is one.
    void Close();
    void SetButtonsEnabled(bool isEnabled);
    void SetLanguageLabelToCurrent();

    void OnLoaded(const std::any& data) override;
    void OnBackButtonPressed() override { Close(); }
    void AnimateIn(Base::Action onCompleted) override;
    void AnimateOut(Base::Action onCompleted) override;

protected:
    void HandleStart() override;

private:
    void InitializeSwitches();
    void InitializePartnerButtons();
    void InitializeAccountCancellation();
    void ShowPanel(const Engine::Ref<Engine::SceneObject>& panel);
    void Unload();
    void SaveSoon();
    Engine::Routine SaveAfterDelay();
    void SaveChanges();

    void ChangeLanguageButton_OnPressed(Button& sender);
    void OnSecondOk_OnPressed(Button& sender);
    static void OnAccountCancelCallBack(bool isCancelled);

    Engine::Ref<TriggerScaleButton> _ecoModeButton;
    Engine::Ref<TriggerScaleButton> _soundButton;
    Engine::Ref<TriggerScaleButton> _musicButton;
    Engine::Ref<TriggerScaleButton> _tapticButton;
    Engine::Ref<TriggerScaleButton> _hintsButton;
    Engine::Ref<TriggerScaleButton> _lightModeButton;
    Engine::Ref<Engine::HorizontalLayoutGroup> _firstLineButtons;
    Engine::Ref<Engine::HorizontalLayoutGroup> _secondLineButtons;

    Engine::Ref<Button> _closeButton;
    Engine::Ref<Button> _termsAndPrivacyButton;
    Engine::Ref<Button> _userAgreementButton;
    Engine::Ref<Button> _presonInfoButton;
    Engine::Ref<Button> _thirdInfoButton;
    Engine::Ref<Button> _authorizationButton;
    Engine::Ref<Button> _changeLanguageButton;
    Engine::Ref<TextLabel> _changeLanguageText;
    Engine::Ref<TextLabel> _version;

    Engine::Ref<Button> _accountCancelButton;
    Engine::Ref<Button> _closeFirstButton;
    Engine::Ref<Button> _firstOkButton;
    Engine::Ref<Button> _closeSecondButton;
    Engine::Ref<Button> _secondOkButton;
    Engine::Ref<Engine::SceneObject> _settingObj;
    Engine::Ref<Engine::SceneObject> _firstCheckObj;
    Engine::Ref<Engine::SceneObject> _secondCheckObj;

    Quorin::SceneLoadedHandler _onCompleted;
    bool _isClosing = false;
    bool _hasUnsavedChanges = false;
    bool _isSaveDue = false;
};

}  // namespace Kelvary
