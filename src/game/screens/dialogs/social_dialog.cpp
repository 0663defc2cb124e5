/*
 * Offers an artwork's social page and closes with an answer that tells whether it was opened. Show
 * packs the artwork into the dialog's intention, and OnLoaded unpacks it and picks the elements
 * for liking or subscribing. The social button runs OpenURLAndClose, which goes through
 * SubscribeManager and closes from its callback.
 */
#include "game/screens/dialogs/social_dialog.h"

#include "engine/scene/describe.h"
#include "game/core/content/artwork_data.h"
#include "game/core/game.h"
#include "game/screens/dialogs/dialog_slide.h"
#include "game/screens/dialogs/message_dialog.h"
#include "presentation/controls/button.h"
#include "presentation/legacy/localized.h"
#include "presentation/scenes/dialog_manager.h"

namespace Kelvary {
namespace {

constexpr DialogSlide SLIDE{DialogSlide::Closing::LocksTouch};

}  // namespace

void SocialDialog::Describe(Base::TypeBuilder<SocialDialog>& type) {
    type.Extends<Quorin::Dialog>()
        .Field("_closeButton", &SocialDialog::_closeButton)
        .Field("_socialButton", &SocialDialog::_socialButton)
        .Field("_frame", &SocialDialog::_frame)
        .Field("animationCurve", &SocialDialog::animationCurve)
        .Field("likeElements", &SocialDialog::likeElements)
        .Field("subscribeEvements", &SocialDialog::subscribeEvements);
}

void SocialDialog::Show(std::shared_ptr<ArtworkData> data, Quorin::DialogHandler handler) {
    Quorin::DialogManager::Instance()->OpenDialog(
        Quorin::DialogIntention::Create({.name = "SocialDialog",
                                         .data = std::move(data),
                                         .onResult = std::move(handler),
                                         .defaultResult = RES_CANCELED}));
}

void SocialDialog::EnqueueOfflineNotice() {
    using StringExtensions::Localize;
    MessageDialog::Enqueue(
        {Localize("Social.Subscribe"), Localize("Common.NoInternetConnection"), Localize("Common.OK")});
}

void SocialDialog::HandleStart() {
    Dialog::HandleStart();
    // The answer is the same as when there is no network, so the caller's handler cannot tell the
    // two apart.
    _closeButton->OnPressed.Add(this, [this](Button&) { Close(RES_NEGATIVE); });
    _socialButton->OnPressed.Add(this, [this](Button&) { OpenURLAndClose(); });
}

void SocialDialog::OnLoaded(const std::any& data) {
    Dialog::OnLoaded(data);
    // The pointer form of the cast gives null instead of throwing when the data is missing or of
    // another type. It matches the exact type, so Show has to pass a shared_ptr<ArtworkData>, not
    // one to a derived class.
    if (const auto* artwork = std::any_cast<std::shared_ptr<ArtworkData>>(&data)) {
        currentData = *artwork;
    }
    // With no artwork, or one of another type, subscribeType keeps its value, which starts as
    // Subscribe.
    if (currentData && currentData->Type() == ArtworkType::Subscribe) {
        subscribeType = SubscribeType::Subscribe;
    } else if (currentData && currentData->Type() == ArtworkType::Like) {
        subscribeType = SubscribeType::Like;
    }
    for (const auto& element : likeElements) {
        element->SetActive(subscribeType == SubscribeType::Like);
    }
    for (const auto& element : subscribeEvements) {
        element->SetActive(subscribeType == SubscribeType::Subscribe);
    }
}

void SocialDialog::OpenURLAndClose() {
    // Touch goes off before anything else, so that a second press cannot open the page twice or
    // queue two notices.
    Game::Instance()->SetActiveTouch(false);
    if (!Game::Instance()->IsInternetAvailable()) {
        // Queued while this dialog is still open, so that the notice is already waiting when it
        // closes.
        EnqueueOfflineNotice();
        Close(RES_NEGATIVE);
        return;
    }
    const auto onOpened = [this](bool isSuccess, const SubscribeLink&) {
        Close(isSuccess ? RES_POSITIVE : RES_NEGATIVE);
    };
    // SubscribeManager calls back before Subscribe returns, so Close has already run when this
    // call comes back. Nothing that needs the dialog open may follow it.
    SubscribeManager::Instance()->Subscribe(subscribeType, currentData ? currentData->openURL : "",
                                            {this, onOpened});
}

void SocialDialog::Close(const Quorin::DialogResult& result) {
    // The slide is told before the base class starts closing, so that its LocksTouch mode can take
    // effect ahead of AnimateOut.
    SLIDE.BeginClose();
    Dialog::Close(result);
}

void SocialDialog::AnimateIn(Base::Action onCompleted) {
    SLIDE.In(*_frame, std::move(onCompleted));
}

void SocialDialog::AnimateOut(Base::Action onCompleted) {
    SLIDE.Out(*_frame, std::move(onCompleted));
}

}  // namespace Kelvary
