/*
 * Runs a star-rating dialog and records that the player has been through it. `Show` instantiates
 * the template that the settings name; enabling the popup wires its buttons to the click handlers,
 * starting it resets the stars, and disabling it unhooks the buttons. The handlers change the star
 * count, redraw from it and end in the service, which writes the preference and opens the store's
 * page. A separate small component fires an animator trigger at its start.
 */
#include "device_services/rate_us/rate_us.h"

#include "base/text.h"
#include "engine/assets/resources.h"
#include "engine/core/application.h"
#include "engine/scene/describe.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "services/custom_prefs.h"

namespace RateUs {

namespace {

constexpr std::string_view TEMPLATE_EXTENSION = ".json";

}

void RateUsSettings::Describe(Base::TypeBuilder<RateUsSettings>& type) {
    type.Field("urlIos", &RateUsSettings::_urlIos)
        .Field("urlAndroid", &RateUsSettings::_urlAndroid)
        .Field("rateUsTemplatePath", &RateUsSettings::_rateUsTemplatePath);
}

const std::string& RateUsSettings::RateUsTemplatePath() {
    // An empty cache means that the path has not been worked out yet. For example,
    // "Templates\RateUsPopup.json" becomes "Templates/RateUsPopup", and later calls return that
    // text without looking at the authored path again.
    if (_verifiedRateUsTemplatePath.empty()) {
        std::string path = Base::Replace(_rateUsTemplatePath, "\\", "/");
        if (path.ends_with(TEMPLATE_EXTENSION)) {
            path.resize(path.size() - TEMPLATE_EXTENSION.size());
        }
        _verifiedRateUsTemplatePath = std::move(path);
    }
    return _verifiedRateUsTemplatePath;
}

bool RateUsService::WasGameRated() const {
    return CustomPrefs::HasKey(WasGameRatedKey);
}

void RateUsService::SetRated() {
    // The value itself does not matter to `WasGameRated`, which looks only for the key; storing
    // false would also count as rated.
    CustomPrefs::SetBool(WasGameRatedKey, true);
}

void RateUsService::RateApp() {
    Engine::Application::OpenUrl(RateUsSettings::Instance().UrlAndroid());
}

bool RateUsService::TryToShowNativeRatePopupIos() {
    Engine::Application::OpenUrl(RateUsSettings::Instance().UrlIos());
    SetRated();
    return false;
}

void StarButton::Describe(Base::TypeBuilder<StarButton>& type) {
    type.Field("button", &StarButton::button)
        .Field("bounceAnimator", &StarButton::bounceAnimator)
        .Field("fillStar", &StarButton::fillStar);
}

void StateButton::Describe(Base::TypeBuilder<StateButton>& type) {
    type.Field("activeButton", &StateButton::activeButton)
        .Field("inactiveButtonRoot", &StateButton::inactiveButtonRoot);
}

// Shows one object and hides the other, so the two looks never appear together. Both references
// have to be set.
void StateButton::SetActive(bool isActive) const {
    activeButton->SetActive(isActive);
    inactiveButtonRoot->SetActive(!isActive);
}

void RateUsPopup::Describe(Base::TypeBuilder<RateUsPopup>& type) {
    type.Field("closePopupButton", &RateUsPopup::_closePopupButton)
        .Field("nextStateButton", &RateUsPopup::_nextStateButton)
        .Field("rateStateButton", &RateUsPopup::_rateStateButton)
        .Field("starButtons", &RateUsPopup::_starButtons);
}

Engine::Ref<RateUsPopup> RateUsPopup::Show(const Engine::Ref<Engine::Transform>& parent) {
    const std::string& path = RateUsSettings::Instance().RateUsTemplatePath();
    const auto popup = Engine::Resources::LoadTemplate<RateUsPopup>(path);
    if (!popup) {
        throw Engine::AssetError("RateUsSettings: \"" + path +
                                 "\" is no template with a RateUsPopup on its root");
    }
    return Engine::Instantiate(popup, parent);
}

void RateUsPopup::StarButton_OnClick(int index) {
    // Zero means that no star has been pressed yet, so the bouncing is stopped once and later
    // presses skip the loop.
    if (_currentRateStars == 0) {
        for (const StarButton& star : _starButtons) {
            star.bounceAnimator->SetEnabled(false);
        }
    }
    // The fourth star has index 3 and gives a rating of 4, the least that opens the store's page.
    _currentRateStars = index + 1;
    ShowRating();
}

void RateUsPopup::RateButton_OnClick() {
    if (_currentRateStars >= StartCountToSendRating) {
        RateUsService::Instance()->RateApp();
    }
    // Runs for low ratings too: 3 stars only close the popup, 4 open the page first. The game is
    // marked rated in there, so this handler does not do it.
    ClosePopupButton_OnClick();
}

void RateUsPopup::ClosePopupButton_OnClick() {
    RateUsService::Instance()->SetRated();
    ClosePopup();
}

void RateUsPopup::HandleEnable() {
    for (int i = 0; i < std::ssize(_starButtons); ++i) {
        // `i` is captured by value, so each star keeps its own index after the loop has moved on.
        Connect(_starButtons[i].button, {this, [this, i] { StarButton_OnClick(i); }});
    }
    Connect(_closePopupButton, {this, &RateUsPopup::ClosePopupButton_OnClick});
    Connect(_nextStateButton, {this, &RateUsPopup::ClosePopupButton_OnClick});
    // `activeButton` has to be set, because it is asked for its component here; an object without
    // a button is then skipped by `Connect`.
    Connect(_rateStateButton.activeButton->GetComponent<Engine::Button>(),
            {this, &RateUsPopup::RateButton_OnClick});
}

void RateUsPopup::HandleStart() {
    // Draws the unrated state, however the template's stars and rate button were left when
    // authored.
    _currentRateStars = 0;
    ShowRating();
}

void RateUsPopup::HandleDisable() {
    for (const StarButton& star : _starButtons) {
        if (star.button) {
            star.button->Clicked.Clear();
        }
    }
    // The list is emptied as it is taken, so enabling the popup again starts from no wires and
    // does not pile up handlers. Each wire keeps its handler because `Remove` needs it to find
    // what to take off.
    for (const auto& [button, handler] : std::exchange(_wires, {})) {
        if (button) {
            button->Clicked.Remove(handler);
        }
    }
}

void RateUsPopup::ClosePopup() {
    Engine::Destroy(Owner());
}

void RateUsPopup::Connect(const Engine::Ref<Engine::Button>& button, Base::Action handler) {
    if (button) {
        // The handler goes to the button before it is moved into `_wires`; the other way round
        // there would be nothing left to add.
        button->Clicked.Add(handler);
        _wires.push_back({button, std::move(handler)});
    }
}

// Redraws from the count alone, so pressing a lower star also darkens the higher ones: a rating of
// 2 lights indexes 0 and 1. The rate button stays inactive while the count is 0.
void RateUsPopup::ShowRating() {
    for (int i = 0; i < std::ssize(_starButtons); ++i) {
        _starButtons[i].fillStar->SetActive(i < _currentRateStars);
    }
    _rateStateButton.SetActive(_currentRateStars > 0);
}

}  // namespace RateUs

void AnimationTrigger::Describe(Base::TypeBuilder<AnimationTrigger>& type) {
    type.Field("triggerName", &AnimationTrigger::_triggerName)
        .Field("animator", &AnimationTrigger::_animator);
}

void AnimationTrigger::HandleStart() {
    // The template has to fill in the animator, as nothing here looks for one on the same object.
    _animator->SetTrigger(_triggerName);
}
