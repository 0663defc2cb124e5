#include "game/screens/dialogs/message_dialog.h"

#include "engine/scene/describe.h"
#include "game/core/game.h"
#include "presentation/controls/button.h"
#include "presentation/popups/popup_manager.h"
#include "presentation/scenes/dialog_manager.h"
#include "presentation/text/text_label.h"

namespace Kelvary {
namespace {

std::shared_ptr<Quorin::DialogIntention> Request(MessageDialog::Data data, Quorin::DialogHandler handler) {
    return Quorin::DialogIntention::Create({.name = "MessageDialog",
                                            .data = std::move(data),
                                            .onResult = std::move(handler),
                                            .defaultResult = Quorin::Dialog::RES_CANCELED});
}

}  // namespace

void MessageDialog::Describe(Base::TypeBuilder<MessageDialog>& type) {
    type.Extends<Dialog>()
        .Field("_frame", &MessageDialog::_frame)
        .Field("_caption", &MessageDialog::_caption)
        .Field("_message", &MessageDialog::_message)
        .Field("_okButtonText", &MessageDialog::_okButtonText)
        .Field("_okButton", &MessageDialog::_okButton)
        .Field("_cancelButton", &MessageDialog::_cancelButton);
}

void MessageDialog::Show(Data data, Quorin::DialogHandler handler) {
    // Until it appears: a tap in between would send the screen away from under it.
    Game::Instance()->SetActiveTouch(false);
    Quorin::DialogManager::Instance()->OpenDialog(Request(std::move(data), std::move(handler)));
}

void MessageDialog::Enqueue(Data data, Quorin::DialogHandler handler) {
    Quorin::DialogManager::Instance()->QueueDialog(Request(std::move(data), std::move(handler)));
}

void MessageDialog::HandleStart() {
    Dialog::HandleStart();
    _okButton->OnPressed.Add({this, [this](Button&) { Close(RES_POSITIVE); }});
    _cancelButton->OnPressed.Add({this, [this](Button&) { Close(RES_NEGATIVE); }});
}

void MessageDialog::OnLoaded(const std::any& data) {
    Dialog::OnLoaded(data);
    if (const auto* texts = std::any_cast<Data>(&data)) {
        _caption->SetText(texts->caption);
        _message->SetText(texts->message);
        _okButtonText->SetText(texts->okButtonText);
    }
}

void MessageDialog::Close(const Quorin::DialogResult& result) {
    Game::Instance()->SetActiveTouch(false);
    Dialog::Close(result);
}

void MessageDialog::AnimateIn(Base::Action onCompleted) {
    PopupManager::Instance()->Show(*_frame, std::move(onCompleted));
    Game::Instance()->SetActiveTouch(true);
}

void MessageDialog::AnimateOut(Base::Action onCompleted) {
    PopupManager::Instance()->Hide(*_frame, [onCompleted] {
        onCompleted();
        Game::Instance()->SetActiveTouch(true);
    });
}

}  // namespace Kelvary
