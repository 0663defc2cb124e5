/*
 * Shows the rate-us dialog and ties the game's own star, rate and close buttons to the module's
 * popup inside it. Show locks interstitials and opens the dialog; AnimateIn then brings in the
 * popup, whose HandleEnable finds the dialog on its parent and hands it the panel to slide. The
 * rate and close presses go to the popup first and then, through CloseWith, to
 * RateUsDialog::Close, which lifts the lock taken in Show.
 */
#include "game/screens/dialogs/rate_us_dialog.h"

#include "engine/core/application.h"
#include "engine/scene/describe.h"
#include "game/core/player.h"
#include "game/screens/dialogs/dialog_slide.h"
#include "game/screens/interstitial_lock.h"
#include "game/screens/widgets/star_button.h"
#include "presentation/scenes/dialog_manager.h"

namespace Kelvary {
namespace {

constexpr const char* AD_LOCK_REASON = "RateUs";
constexpr DialogSlide SLIDE{DialogSlide::Closing::KeepsTouch};

}  // namespace

void RateUsDialog::Describe(Base::TypeBuilder<RateUsDialog>& type) {
    type.Extends<Quorin::Dialog>()
        .Field("canvas", &RateUsDialog::canvas)
        .Field("animationCurve", &RateUsDialog::animationCurve);
}

void RateUsDialog::Show(Quorin::DialogHandler handler) {
    // Taken before the dialog opens, so that interstitials are already held back while it loads.
    // Close gives the lock back under the same reason.
    LockInterstitials(AD_LOCK_REASON);
    Quorin::DialogManager::Instance()->OpenDialog(Quorin::DialogIntention::Create(
        {.name = "RateUsDialog", .onResult = std::move(handler), .defaultResult = RES_CANCELED}));
}

void RateUsDialog::RateGame(bool needOpenURL) {
    Player::Instance().GameIsRated = true;
    ::RateUs::RateUsService::Instance()->SetRated();
    if (needOpenURL) {
        Engine::Application::OpenUrl(URLRate);
    }
}

void RateUsDialog::Close(const Quorin::DialogResult& result) {
    // Touch stays on while the panel slides out.
    if (!Intention || std::exchange(_hasClosed, true)) {
        // Without an Intention the test ends early, so _hasClosed stays false and a later call can
        // still close. With one, the first call sets the flag and goes on, and the next stops
        // here, so that neither the unlock nor Dialog::Close runs twice.
        return;
    }
    UnlockInterstitials(AD_LOCK_REASON);
    Dialog::Close(result);
}

void RateUsDialog::AnimateIn(Base::Action onCompleted) {
    // The popup is already there when the dialog comes back from behind another.
    if (!_rateUs) {
        ::RateUs::RateUsPopup::Show(canvas);
    }
    // The popup must have been enabled by now: its HandleEnable calls SetRateUs, and without that
    // there would be no panel to dereference here.
    SLIDE.In(*_rateUs, std::move(onCompleted));
}

void RateUsDialog::AnimateOut(Base::Action onCompleted) {
    SLIDE.Out(*_rateUs, std::move(onCompleted));
}

}  // namespace Kelvary

namespace CustomRateUsPopup {

// Closing marks the service as rated whatever stars were chosen. Player's GameIsRated is not
// touched here; RateGame sets that one.
void CustomRateUs::ClosePopup() {
    const auto service = RateUs::RateUsService::Instance();
    if (!service->WasGameRated()) {
        service->SetRated();
    }
}

void StateButton::Describe(Base::TypeBuilder<StateButton>& type) {
    type.Field("activeButton", &StateButton::activeButton)
        .Field("inactiveButtonRoot", &StateButton::inactiveButtonRoot);
}

void StateButton::SetActive(bool isActive) const {
    activeButton->Owner().SetActive(isActive);
    inactiveButtonRoot->SetActive(!isActive);
}

void CustomRateUsPopup::Describe(Base::TypeBuilder<CustomRateUsPopup>& type) {
    type.Field("closePopupButton", &CustomRateUsPopup::closePopupButton)
        .Field("nextStateButton", &CustomRateUsPopup::nextStateButton)
        .Field("rateStateButton", &CustomRateUsPopup::rateStateButton)
        .Field("starButtons", &CustomRateUsPopup::starButtons)
        .Field("rateUsPopup", &CustomRateUsPopup::rateUsPopup)
        .Field("rateUs", &CustomRateUsPopup::rateUs);
}

void CustomRateUsPopup::HandleEnable() {
    for (const auto& [button, handler] : Wires()) {
        button->OnPressed.Add(this, handler);
    }
    // Just the immediate parent is searched, so the popup has to sit directly under the dialog's
    // object. Otherwise rateUsDialog stays empty and CloseWith destroys the popup's own object.
    if (const Engine::SceneObject* parent = Owner().Parent()) {
        rateUsDialog = parent->GetComponent<Kelvary::RateUsDialog>();
    }
    if (rateUsDialog) {
        rateUsDialog->SetRateUs(rateUs);
    }
}

void CustomRateUsPopup::HandleDisable() {
    for (const auto& [button, handler] : Wires()) {
        // A button can be gone before the popup is disabled, so an empty reference is passed over.
        if (button) {
            button->OnPressed.Remove({this, handler});
        }
    }
}

// Pairs each button with its handler for both HandleEnable and HandleDisable, so that what one
// adds the other removes. With five stars it holds eight pairs. The star list must not change in
// between, or a handler would be left behind.
auto CustomRateUsPopup::Wires() const -> std::vector<std::pair<Engine::Ref<Button>, Handler>> {
    std::vector<std::pair<Engine::Ref<Button>, Handler>> wires{
        {rateStateButton.activeButton, &CustomRateUsPopup::RateButton_OnPressed},
        {closePopupButton, &CustomRateUsPopup::ClosePopupButton_OnPressed},
        {nextStateButton, &CustomRateUsPopup::ClosePopupButton_OnPressed}};
    for (const auto& star : starButtons) {
        wires.emplace_back(star, &CustomRateUsPopup::StarButton_OnPressed);
    }
    return wires;
}

void CustomRateUsPopup::StarButton_OnPressed(Button& sender) {
    // Wires gives this handler to star buttons alone; the cast would throw for another sender.
    // Indexes count from zero and stars from one: the third star has index 2 and sets
    // currentRateStars to 3.
    const int index = dynamic_cast<StarButton&>(sender).Index();
    currentRateStars = index + 1;
    rateUsPopup->StarButton_OnClick(index);
}

void CustomRateUsPopup::RateButton_OnPressed(Button& /*sender*/) {
    if (!IsClosing()) {
        rateUsPopup->RateButton_OnClick();
        // Three stars answer CLOSE and four answer RATED. If no star has been pressed, the count
        // is still 0 and the answer is CLOSE.
        CloseWith(currentRateStars < startCountToSendRating ? Kelvary::RateUsDialogResult::CLOSE
                                                            : Kelvary::RateUsDialogResult::RATED);
    }
}

void CustomRateUsPopup::ClosePopupButton_OnPressed(Button& /*sender*/) {
    if (!IsClosing()) {
        rateUsPopup->ClosePopupButton_OnClick();
        CloseWith(Kelvary::RateUsDialogResult::CLOSE);
    }
}

bool CustomRateUsPopup::IsClosing() const {
    // False without a dialog, so that a popup standing alone still reacts to its buttons.
    return rateUsDialog && rateUsDialog->IsClosing();
}

void CustomRateUsPopup::CloseWith(const char* result) {
    if (rateUsDialog) {
        rateUsDialog->Close(result);
    } else {
        Engine::Destroy(Owner());
    }
}

}  // namespace CustomRateUsPopup
