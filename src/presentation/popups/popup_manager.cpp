/*
 * Builds the entry and exit animations of panels and messages as tween sequences and runs them on
 * the transform they move. The public methods set a starting pose where the animation needs a
 * fixed one, then hand over a list of steps, which the small helpers at the end turn into eased
 * moves and scalings. Durations, curves and in-between poses come from the fields named in
 * Describe, and several are shared between sequences. Hiding a message ends with its destruction,
 * while a hidden panel is only moved aside.
 */
#include "presentation/popups/popup_manager.h"

#include "engine/assets/resources.h"
#include "engine/scene/describe.h"
#include "presentation/controls/button_effects.h"
#include "presentation/host.h"
#include "presentation/tween/tweens.h"

using namespace QuorinTween;
using Engine::Vector3;

namespace {

constexpr float PANEL_DEPTH = -30;
constexpr float MESSAGE_DEPTH = -1000;
constexpr float MESSAGE_HOLD_SECONDS = 1.5f;
/// A waiting message rests this share of the screen's height below the middle, and overshoots on its way
/// there.
constexpr float WAITING_MESSAGE_DROP = 0.25f;
constexpr float WAITING_MESSAGE_OVERSHOOT = 70;
constexpr Vector3 WAITER_OFFSET{0, -30, 0};

// Runs as the last step of ShowPopupMessage, so the dots appear only once the message has settled.
void AddWaiter(Engine::Transform& message) {
    const Engine::Ref<ButtonWaiter> waiter = PopupManager::CreateWaiter();
    waiter->SetColor({1, 1, 1, 1});
    waiter->GetTransform().SetParent(message);
    // The offset is local, so it is set after the parent: it then counts from the message and not
    // from wherever the new object stood.
    waiter->GetTransform().SetLocalPosition(WAITER_OFFSET);
    waiter->Owner().SetActive(true);
    waiter->SetEnabled(true);
}

}  // namespace

void PopupManager::Describe(Base::TypeBuilder<PopupManager>& type) {
    // Each string is bound to its member by hand. A tuning value added to the header needs an
    // entry here too, since nothing else in this class fills it in.
    type.Field("showAndHideCurve", &PopupManager::showAndHideCurve)
        .Field("showScalingCurveCenter", &PopupManager::showScalingCurveCenter)
        .Field("showScalingTimeToCenter", &PopupManager::showScalingTimeToCenter)
        .Field("showScalingTimeToRight", &PopupManager::showScalingTimeToRight)
        .Field("showMovingTimeToCenter", &PopupManager::showMovingTimeToCenter)
        .Field("showMovingTimeToRight", &PopupManager::showMovingTimeToRight)
        .Field("hideMovingTime", &PopupManager::hideMovingTime)
        .Field("hideScalingTime", &PopupManager::hideScalingTime)
        .Field("showMovingTimePopupMessage", &PopupManager::showMovingTimePopupMessage)
        .Field("hideMovingTimePopupMessage", &PopupManager::hideMovingTimePopupMessage)
        .Field("showScalingSettingsStart", &PopupManager::showScalingSettingsStart)
        .Field("showScalingSettingsToRight", &PopupManager::showScalingSettingsToRight)
        .Field("showMovingSettingsToRight", &PopupManager::showMovingSettingsToRight)
        .Field("hideScalingSettings", &PopupManager::hideScalingSettings)
        .Field("showScalingSettingsPopupMessageStart", &PopupManager::showScalingSettingsPopupMessageStart)
        .Field("showMovingSettingsPopupMessageToUp", &PopupManager::showMovingSettingsPopupMessageToUp)
        .Field("showScalingSettingsPopupMessageToUp", &PopupManager::showScalingSettingsPopupMessageToUp)
        .Field("hidePopupMessageUp", &PopupManager::hidePopupMessageUp);
}

void PopupManager::Show(Engine::RectTransform& panel, Base::Action onCompleted) {
    panel.GetTransform().SetLocalScale(showScalingSettingsStart);
    // Starts one background width to the left, level with the anchor. With a background 480 wide
    // that is x = -480.
    panel.SetAnchoredPosition({-Presentation::Host().BackgroundSize().x, 0});
    RunTween(panel, Sequence{
                        Move(showMovingSettingsToRight, showMovingTimeToRight),
                        Scale(showScalingSettingsToRight, showScalingTimeToRight),
                        Move({0, 0, PANEL_DEPTH}, showMovingTimeToCenter),
                        Grow({1, 1, 1}),
                        InvokeAction(std::move(onCompleted)),
                    });
}

void PopupManager::Hide(Engine::RectTransform& panel, Base::Action onCompleted) {
    // The exit distance is read once, when the sequence is built, so a background resized during
    // the animation does not change where the panel ends.
    RunTween(panel, Sequence{
                        Scale(hideScalingSettings, hideScalingTime),
                        Move({Presentation::Host().BackgroundSize().x, 0, 0}, hideMovingTime),
                        InvokeAction(std::move(onCompleted)),
                    });
}

void PopupManager::ShowAndHidePopupMessage(Engine::Transform& message) {
    const Engine::Vector2 screen = Presentation::Host().BackgroundSize();
    message.SetLocalScale(showScalingSettingsPopupMessageStart);
    // Starts one full screen height down, at the message depth that the later moves to the middle
    // keep. A 480 by 800 screen gives x = 240 and y = -800.
    message.SetPosition({screen.x / 2, -screen.y, MESSAGE_DEPTH});
    RunTween(message, Sequence{
                          Move(showMovingSettingsPopupMessageToUp, showMovingTimePopupMessage),
                          Scale(showScalingSettingsPopupMessageToUp, showScalingTimeToRight),
                          Move({0, 0, MESSAGE_DEPTH}, showMovingTimeToCenter),
                          Grow({1, 1, 0}),
                          Delay(MESSAGE_HOLD_SECONDS),
                          Vanish(message),
                      });
}

void PopupManager::ShowPopupMessage(Engine::Transform& message, bool isRestore) {
    // A restored message rests in the middle. A waiting one rests lower: with a height of 800,
    // restY is -0.25 * 800 = -200 and top is -200 + 70 = -130, so it rises to -130 and sinks back
    // to -200.
    const float restY = isRestore ? 0 : -WAITING_MESSAGE_DROP * Presentation::Host().BackgroundSize().y;
    const Vector3 top = isRestore ? showMovingSettingsPopupMessageToUp
                                  : Vector3{0, restY + WAITING_MESSAGE_OVERSHOOT, MESSAGE_DEPTH};
    // No starting pose is set here. The closing action refers to the message by reference, and is
    // given the message as well because the transform may be gone by then.
    RunTween(message, Sequence{
                          Move(top, showMovingTimePopupMessage),
                          Scale(showScalingSettingsPopupMessageToUp, showScalingTimeToRight),
                          Move({0, restY, MESSAGE_DEPTH}, showMovingTimeToCenter),
                          Grow({1, 1, 1}),
                          InvokeAction({&message, [&message] { AddWaiter(message); }}),
                      });
}

void PopupManager::HidePopupMessage(Engine::Transform& message) {
    RunTween(message, Vanish(message));
}

Engine::Ref<ButtonWaiter> PopupManager::CreateWaiter() {
    return Engine::Instantiate(
        Engine::Resources::LoadTemplate<ButtonWaiter>("Templates/Subscribe/ButtonWaiter"));
}

FiniteTween PopupManager::Move(const Vector3& position, float seconds) const {
    return EaseCurve(showAndHideCurve, PositionTo(position, seconds));
}

FiniteTween PopupManager::Scale(const Vector3& scale, float seconds) const {
    return EaseCurve(showAndHideCurve, ScaleTo(scale, seconds));
}

FiniteTween PopupManager::Grow(const Vector3& scale) const {
    return EaseCurve(showScalingCurveCenter, ScaleTo(scale, showScalingTimeToCenter));
}

// Destruction is the last step, so a sequence that contains this one must not use the message
// afterwards.
FiniteTween PopupManager::Vanish(Engine::Transform& message) const {
    // The first scaling borrows the duration that Grow uses, so changing showScalingTimeToCenter
    // alters both how messages appear and how they leave.
    return Sequence{
        Scale(hidePopupMessageUp, showScalingTimeToCenter),
        Scale({0, 0, 0}, hideMovingTimePopupMessage),
        DestroyObject(message.Owner()),
    };
}
