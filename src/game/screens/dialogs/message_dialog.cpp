/*
 * Asks the player a question and reports the answer through a handler. Show and Enqueue pack the
 * texts and the handler into the same intention and differ in how the dialog manager takes it.
 * Once loaded, the dialog unpacks the texts, and its buttons close it with a result. Touch is off
 * from Show until the panel comes in, and again from Close until it has gone.
 */
#include "game/screens/dialogs/message_dialog.h"

#include "engine/scene/describe.h"
#include "game/core/game.h"
#include "game/screens/dialogs/dialog_slide.h"
#include "presentation/controls/button.h"
#include "presentation/scenes/dialog_manager.h"
#include "presentation/text/text_label.h"

namespace Kelvary {
namespace {

constexpr DialogSlide SLIDE{DialogSlide::Closing::LocksTouch};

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
    // Off until it slides in: a tap while it loads would send the screen away from under the question.
    Game::Instance()->SetActiveTouch(false);
    Quorin::DialogManager::Instance()->OpenDialog(Request(std::move(data), std::move(handler)));
}

void MessageDialog::Enqueue(Data data, Quorin::DialogHandler handler) {
    // Touch is left alone here, since the dialog may have to wait and the player still needs the
    // current screen.
    Quorin::DialogManager::Instance()->QueueDialog(Request(std::move(data), std::move(handler)));
}

void MessageDialog::HandleStart() {
    Dialog::HandleStart();
    _okButton->OnPressed.Add({this, [this](Button&) { Close(RES_POSITIVE); }});
    _cancelButton->OnPressed.Add({this, [this](Button&) { Close(RES_NEGATIVE); }});
}

void MessageDialog::OnLoaded(const std::any& data) {
    Dialog::OnLoaded(data);
    // The pointer form of any_cast gives null for any type but Data itself, and the labels then
    // keep their authored texts.
    if (const auto* texts = std::any_cast<Data>(&data)) {
        _caption->SetText(texts->caption);
        _message->SetText(texts->message);
        _okButtonText->SetText(texts->okButtonText);
    }
}

void MessageDialog::Close(const Quorin::DialogResult& result) {
    // Comes before the base close, so that a second tap can't reach a button during the slide.
    // AnimateOut turns touch on again.
    SLIDE.BeginClose();
    Dialog::Close(result);
}

void MessageDialog::AnimateIn(Base::Action onCompleted) {
    SLIDE.In(*_frame, std::move(onCompleted));
}

void MessageDialog::AnimateOut(Base::Action onCompleted) {
    SLIDE.Out(*_frame, std::move(onCompleted));
}

}  // namespace Kelvary
