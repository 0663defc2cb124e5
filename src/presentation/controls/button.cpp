/*
 * Turns touch gestures into effects and presses. Finger down and finger up drive the effects,
 * while a tap goes to `Press`, which checks activity, the button's requirement and the game-wide
 * gate before it raises `OnPressed`. The press lock is tested only in the gesture handlers, so a
 * direct call of `Press` works on a locked button too. `HyperlinkButton` and `ButtonHandler` add
 * their behaviour by listening to the same events.
 */
#include "presentation/controls/button.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/input/collider.h"
#include "engine/input/gestures.h"
#include "engine/scene/describe.h"
#include "presentation/host.h"

namespace {

bool GameTakesInput() {
    return Engine::Application::Reachability() != Engine::NetworkReachability::NotReachable &&
           Presentation::Host().IsButtonGateOpen();
}

}  // namespace

void Button::Describe(Base::TypeBuilder<Button>& type) {
    type.Field("Collider", &Button::Collider)
        .Field("PressedSfx", &Button::PressedSfx)
        .Field("DisableSfx", &Button::DisableSfx)
        .Field("volume", &Button::volume)
        .Field("needFade", &Button::needFade);
}

void Button::Press(bool checkRequirements) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    // The requirement comes before the gate, so its failure is reported even without a network.
    // `Press(false)` skips the requirement but not the gate.
    if (checkRequirements && PressRequirement && !PressRequirement()) {
        OnRequirementFail.Raise(*this);
    } else if (!OnPressed.IsEmpty() && GameTakesInput()) {
        OnPressed.Raise(*this);
    }
}

void Button::PressEffect() {
    if (DisableSfx) {
        return;
    }
    // `volume` and `needFade` apply only to a sound of the button's own; the default sound is
    // played without them.
    if (PressedSfx.empty()) {
        Presentation::Host().PlayDefaultButtonSfx();
    } else {
        Presentation::Host().PlaySfx(PressedSfx, needFade, volume);
    }
}

void Button::HandleCreate() {
    // The copy of a live button comes with its gestures.
    Owner().GetOrAddComponent<Engine::PressGesture>()->Pressed.Add(this, &Button::OnFingerDown);
    Owner().GetOrAddComponent<Engine::ReleaseGesture>()->Released.Add(this, &Button::OnFingerUp);
    Owner().GetOrAddComponent<Engine::TapGesture>()->Tapped.Add(this, &Button::OnTap);
    FindOrMakeCollider();
    _isPressEnabled = true;
}

void Button::FindOrMakeCollider() {
    // An authored collider wins, then one found on the same object; a box is made only when both
    // are missing.
    if (!Collider) {
        Collider = GetComponent<Engine::Collider>();
    }
    if (!Collider) {
        const auto box = Owner().AddComponent<Engine::BoxCollider>();
        // Each side is raised on its own: a box of 40 by 120 becomes 90 by 120.
        box->SetSize(
            {std::max(box->Size().x, TOUCH_AREA_MIN_SIZE.x), std::max(box->Size().y, TOUCH_AREA_MIN_SIZE.y)});
        Collider = box;
    }
}

void Button::OnFingerDown() {
    if (_isPressEnabled) {
        PressEffect();
        OnPressEffect.Raise(*this);
    }
}

void Button::OnFingerUp() {
    // A button that is locked while the finger is down gets no release effect.
    if (_isPressEnabled) {
        ReleaseEffect();
        OnReleaseEffect.Raise(*this);
    }
}

void Button::OnTap() {
    if (_isPressEnabled) {
        Press(true);
    }
}

void HyperlinkButton::Describe(Base::TypeBuilder<HyperlinkButton>& type) {
    type.Extends<Button>().Field("URL", &HyperlinkButton::URL);
}

void HyperlinkButton::HandleStart() {
    // The address is read at the press, so a later change of `URL` counts. As an `OnPressed`
    // listener it also obeys the requirement and the gate.
    OnPressed.Add(this, [this](Button&) { Engine::Application::OpenUrl(URL); });
}

void ButtonHandler::Describe(Base::TypeBuilder<ButtonHandler>& type) {
    type.Field("OnPressed", &ButtonHandler::OnPressed)
        .Field("OnPressEffect", &ButtonHandler::OnPressEffect)
        .Field("OnReleaseEffect", &ButtonHandler::OnReleaseEffect);
}

void ButtonHandler::HandleCreate() {
    // Needs a `Button` on the same object. The lists are read when an event fires, so changes made
    // after creation take effect.
    const auto button = GetComponent<Button>();
    button->OnPressed.Add(this, [this](Button&) { AuthoredCall::InvokeAll(OnPressed); });
    button->OnPressEffect.Add(this, [this](Button&) { AuthoredCall::InvokeAll(OnPressEffect); });
    button->OnReleaseEffect.Add(this, [this](Button&) { AuthoredCall::InvokeAll(OnReleaseEffect); });
}
