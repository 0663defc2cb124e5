/*
 * Runs the gallery screen: its way in and out, its page switch, the random spinning of preview
 * frames, and the trip to settings and back. HandleCreate subscribes to static events and the SDK,
 * and HandleDestroy undoes it. Leaving is guarded by _isLeaving, which AnimateIn clears and
 * RestoreTouch checks. Other code can ask for new scroll contents through the shared
 * UpdateScrollViews flag, which HandleFrame serves.
 */
#include "game/screens/gallery/gallery.h"

#include <algorithm>
#include <iterator>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/scene/describe.h"
#include "game/core/game.h"
#include "game/core/util/help.h"
#include "game/puzzle/effects.h"
#include "game/puzzle/theme/background.h"
#include "game/screens/dialogs/message_dialog.h"
#include "game/screens/gallery/preview_button.h"
#include "game/screens/gallery/preview_parts.h"
#include "game/screens/gallery/scroll_view.h"
#include "game/screens/settings/settings.h"
#include "partner_sdk/vantor_sdk_util.h"
#include "presentation/controls/scale_button.h"
#include "presentation/legacy/localized.h"
#include "presentation/scenes/scene_manager.h"
#include "presentation/tween/tweens.h"
#include "services/contracts/advertising.h"
#include "services/scheduling/scheduler.h"
#include "services/services.h"

using namespace QuorinTween;

namespace Kelvary {
namespace {

constexpr Engine::Vector2 MENU_BUTTON_POSITION{-101, -78};
constexpr float SLIDE_IN_SECONDS = 0.3f;
constexpr float SLIDE_OUT_SECONDS = 0.5f;
/// On the way to settings, how long the curtain stays closed while the gallery goes and settings come, in
/// scaled time.
constexpr float CURTAIN_WAIT_SECONDS = 0.5f;

float ScreenWidth() {
    return Background::Instance()->Width();
}

bool IsOppoChannel() {
    return VantorSDKUtil::Instance()->MChannel() == MC::M_oppo;
}

void OpenCurtain() {
    Game::Instance()->OpenAnimation({});
}

// A free function that needs nothing from the gallery. Any answer but the positive one leaves the
// game running.
void QuitIfConfirmed(const Engine::Ref<Quorin::Dialog>& /*sender*/, const Quorin::DialogResult& result) {
    if (result == Quorin::Dialog::RES_POSITIVE) {
        Engine::Application::Quit();
    }
}

}  // namespace

void Gallery::Describe(Base::TypeBuilder<Gallery>& type) {
    type.Extends<SceneScreen>()
        .Field("_myWorksScrollView", &Gallery::_myWorksScrollView)
        .Field("_menuButton", &Gallery::_menuButton)
        .Field("_vnOppoIconButton", &Gallery::_vnOppoIconButton)
        .Field("_frame", &Gallery::_frame)
        .Field("Flasher", &Gallery::Flasher);
}

void Gallery::HandleCreate() {
    _menuButton->OnPressed.Add({this, [this](Button&) { OpenSettings(); }});
    _vnOppoIconButton->OnPressed.Add({this, [this](Button&) { OpenOppoIcon(); }});
    // The icon is set now from what the SDK knows already, and again through the action below when
    // its config data arrives.
    InitOppoIcon();
    VantorSDKUtil::Instance()->AddVantorConfigDataAction({this, &Gallery::InitOppoIcon});
    BundleFrame::TriedToUnpack->Add(this, &Gallery::OnTriedToUnpackBundle);
    // Going to gameplay marks the screen as leaving, just as OpenSettings does, so that touch is
    // not given back on the way out.
    PreviewButton::OnSwitchToGameplay->Add(this, &Gallery::BeginLeaving);
}

void Gallery::HandleDestroy() {
    // At shutdown the SDK's singleton may already be gone, so it is not asked for. The static
    // events below outlive the screen and must always let go of it, or they would call into a
    // destroyed object.
    if (!Game::IsShuttingDown()) {
        VantorSDKUtil::Instance()->RemovedVantorConfigDataAction({this, &Gallery::InitOppoIcon});
    }
    BundleFrame::TriedToUnpack->Remove({this, &Gallery::OnTriedToUnpackBundle});
    PreviewButton::OnSwitchToGameplay->Remove({this, &Gallery::BeginLeaving});
}

void Gallery::HandleStart() {
    SceneScreen::HandleStart();
    using namespace Modules::General;
    if (const auto ads = Services::AdvertisingManager()) {
        ads->TryHideAdByModule(Abstraction::AdModule::Banner);
    }
    *UpdateScrollViews = false;
    // The request flag is cleared just before, since this call meets any request still pending.
    // Left set, it would make the first HandleFrame build the scrolls a second time.
    InitializeScrolls();
    InitializePages();
}

void Gallery::HandleFrame() {
    if (_period >= ROTATION_PERIOD) {
        // The frame that reaches the period spins and starts again from 0, without adding its own
        // time.
        _period = 0;
        SpinRandomFrames();
    } else {
        _period += Engine::Time::DeltaTime();
    }
    // However many requests came since the last frame, the scrolls are built once. The flag is
    // cleared after the build, so a request raised during it counts as met.
    if (*UpdateScrollViews) {
        InitializeScrolls();
        *UpdateScrollViews = false;
    }
}

void Gallery::SpinRandomFrames() {
    if (!_buttonsToRotate) {
        // The first call only gathers the buttons that have frames, so the first spin comes one
        // period later. Buttons added after that are not in this list.
        std::ranges::copy_if(_buttons, std::back_inserter(_buttonsToRotate.emplace()),
                             [](const auto& button) { return button && button->Frames; });
        return;
    }
    if (_buttonsToRotate->empty()) {
        return;
    }
    const int drawn = Help::Random().Next(static_cast<int>(_buttonsToRotate->size()));
    const Engine::Ref<PreviewButton>& button = (*_buttonsToRotate)[static_cast<std::size_t>(drawn)];
    // The list may hold buttons destroyed since it was gathered. If one of those is drawn, this
    // turn passes without a spin.
    if (button && button->Frames) {
        button->Frames->Rotate(false);
    }
}

void Gallery::InitOppoIcon() {
    _vnOppoIconButton->Owner().SetActive(IsOppoChannel());
}

void Gallery::OpenOppoIcon() {
    if (IsOppoChannel()) {
        VantorSDKUtil::Instance()->OppoLeisure();
    }
}

void Gallery::UpdateButtons() {
    for (const auto& button : _buttons) {
        if (button) {
            button->UpdateData(true);
        }
    }
    for (const auto& card : _bundleFrames) {
        if (card) {
            card->UpdateData();
        }
    }
}

void Gallery::AnimateIn(Base::Action onCompleted) {
    // Has to be cleared before the slide ends, or RestoreTouch would refuse to give touch back
    // after a return from settings.
    _isLeaving = false;
    _menuButton->GetTransform().GetRect()->SetAnchoredPosition(MENU_BUTTON_POSITION);
    // The frame enters from the left and AnimateOut sends it off to the right: with a width of
    // 1080 it goes from -1080 to 0, and later to 1080.
    _frame->SetAnchoredPosition({-ScreenWidth(), 0});
    SwitchPages(*CurrentPage, GalleryPage::MyWorks, 0);

    const Base::Action finish{this, [this, onCompleted] {
                                  onCompleted();
                                  // Read when the slide has ended and onCompleted has run, so a
                                  // lock set by either still counts.
                                  if (!isNeedLockTouch) {
                                      RestoreTouch();
                                  }
                              }};
    RunTween(_frame,
             Sequence{EaseExponentialOut(PositionTo({0, 0, 0}, SLIDE_IN_SECONDS)), InvokeAction(finish)});
}

void Gallery::AnimateOut(Base::Action onCompleted) {
    OnTransitionStart->Raise();
    RunTween(_frame, Sequence{EaseExponentialIn(PositionTo({ScreenWidth(), 0, 0}, SLIDE_OUT_SECONDS)),
                              InvokeAction(std::move(onCompleted))});
}

void Gallery::RestoreTouch() const {
    // A routine that ends after the player has left must not give touch back under the closing curtain.
    if (!_isLeaving) {
        Game::Instance()->SetActiveTouch(true);
    }
}

void Gallery::SwitchPages(std::optional<GalleryPage> from, GalleryPage to, float time) {
    // A call made while a switch is running is dropped, not queued, and CurrentPage keeps its
    // value.
    if (std::exchange(_transitionActive, true)) {
        return;
    }
    const bool isComing = to == GalleryPage::MyWorks;
    Engine::Transform& page = _myWorksScrollView->GetTransform();
    // With a time of 0, as AnimateIn passes, the page is hidden for now, and the finish action
    // below shows it once it is in place.
    page.Owner().SetActive((isComing || from == GalleryPage::MyWorks) && time > 0);

    // The page comes in to one screen width left of its default position and goes out to the
    // default position itself. With a width of 1080 and a default x of 1080, it comes to 0 and
    // leaves to 1080.
    const Engine::Vector3 offset{isComing ? -ScreenWidth() : 0, 0, 0};
    StopAllTweens(page);
    RunTween(page, EaseExponentialOut(PositionTo(_myWorksDefaultPosition + offset, time)));

    const Base::Action finish{this, [this, isComing] {
                                  _myWorksScrollView->Owner().SetActive(isComing);
                                  _transitionActive = false;
                              }};
    // Runs on the gallery's own transform because the page may be inactive at this point. If the
    // finish action never ran, _transitionActive would stay set and each later switch would be
    // dropped.
    RunTween(GetTransform(), Sequence{Delay(time), InvokeAction(finish)});
    *CurrentPage = to;
}

void Gallery::OnBackButtonPressed() {
    using StringExtensions::Localize;
    MessageDialog::Show({Localize("Exit.Caption"), Localize("Exit.Text"), Localize("Exit.OkButton")},
                        &QuitIfConfirmed);
}

void Gallery::OpenSettings() {
    // Comes first, so that a routine ending from here on can no longer turn touch back on through
    // RestoreTouch.
    BeginLeaving();
    OnTransitionStart->Raise();
    Game::Instance()->SetActiveTouch(false);
    // The rest waits for the closed curtain: HideForSettings swaps the screens behind it.
    Game::Instance()->CloseAnimation({this, &Gallery::HideForSettings});
}

// Chains the whole trip by callbacks: the gallery is hidden, settings are shown, and when they
// close the curtain shuts again and ReturnFromSettings brings the gallery back.
void Gallery::HideForSettings() {
    const Quorin::SceneLoadedHandler onClosed{
        this, [this](const Engine::Scene&) {
            Game::Instance()->CloseAnimation({this, &Gallery::ReturnFromSettings});
        }};
    const auto showSettings = [onClosed](const Engine::Scene&) { Settings::Show(onClosed); };
    Quorin::SceneManager::Instance()->HideScene(
        *this, Quorin::SelfAnimatibleOutTransition(Owner().GetScene(), showSettings));
    // The curtain opens by the clock and not on a signal that settings have come, so the wait has
    // to be long enough for the swap.
    Modules::General::Scheduler::Instance().CallMethodWithDelay(this, &OpenCurtain, CURTAIN_WAIT_SECONDS);
}

void Gallery::ReturnFromSettings() {
    // On the way back the curtain does wait for the scene, and opens only once the gallery is
    // shown.
    const auto onShown = [](const Engine::Scene&) { OpenCurtain(); };
    Quorin::SceneManager::Instance()->ShowScene(
        *this, Quorin::SelfAnimatibleInTransition(Owner().GetScene().Name(), {}, onShown));
}

}  // namespace Kelvary
