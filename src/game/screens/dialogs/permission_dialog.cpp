/*
 * Tells the player about a permission and, by default, leads to the application's settings. Show
 * passes a localization key through the dialog manager, and OnLoaded hands it to the label. The
 * buttons close the dialog with a result, on which the handler acts.
 */
#include "game/screens/dialogs/permission_dialog.h"

#include "engine/scene/describe.h"
#include "framework/foundation/quorin_foundation.h"
#include "game/screens/dialogs/dialog_slide.h"
#include "presentation/controls/button.h"
#include "presentation/legacy/localized.h"
#include "presentation/scenes/dialog_manager.h"

namespace Kelvary {
namespace {

// Touch isn't locked, so Close needs no override here.
constexpr DialogSlide SLIDE{DialogSlide::Closing::KeepsTouch};

void OpenSettingsIfAgreed(const Engine::Ref<Quorin::Dialog>& /*sender*/, const Quorin::DialogResult& result) {
    // A refusal or a cancel does nothing.
    if (result == Quorin::Dialog::RES_POSITIVE) {
        Quorin::QuorinFoundation::Instance().ShowApplicationSettings();
    }
}

}  // namespace

void PermissionDialog::Describe(Base::TypeBuilder<PermissionDialog>& type) {
    type.Extends<Dialog>()
        .Field("_text", &PermissionDialog::_text)
        .Field("_frame", &PermissionDialog::_frame)
        .Field("_okButton", &PermissionDialog::_okButton)
        .Field("_cancelButton", &PermissionDialog::_cancelButton);
}

void PermissionDialog::Show(const std::string& textKey) {
    Show(textKey, &OpenSettingsIfAgreed);
}

void PermissionDialog::Show(const std::string& textKey, Quorin::DialogHandler handler) {
    // The key travels as a std::string, which is the exact type OnLoaded asks for; a plain
    // character pointer wouldn't match there.
    Quorin::DialogManager::Instance()->OpenDialog(
        Quorin::DialogIntention::Create({.name = "PermissionDialog",
                                         .data = textKey,
                                         .onResult = std::move(handler),
                                         .defaultResult = RES_CANCELED}));
}

void PermissionDialog::HandleStart() {
    Dialog::HandleStart();
    _okButton->OnPressed.Add({this, [this](Button&) { Close(RES_POSITIVE); }});
    _cancelButton->OnPressed.Add({this, [this](Button&) { Close(RES_NEGATIVE); }});
}

void PermissionDialog::OnLoaded(const std::any& data) {
    Dialog::OnLoaded(data);
    const auto* key = std::any_cast<std::string>(&data);
    // With an empty key, or data of another type, the label keeps the text it was authored with.
    if (key && !key->empty()) {
        _text->SetLocalizationKey(*key);
    }
}

void PermissionDialog::AnimateIn(Base::Action onCompleted) {
    SLIDE.In(*_frame, std::move(onCompleted));
}

void PermissionDialog::AnimateOut(Base::Action onCompleted) {
    SLIDE.Out(*_frame, std::move(onCompleted));
}

}  // namespace Kelvary
