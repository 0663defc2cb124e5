#pragma once

#include "engine/math/curve.h"
#include "engine/scene/rect_transform.h"
#include "presentation/tween/tween.h"
#include "services/singleton_behaviour.h"

class ButtonWaiter;

/// Animates dialog panels and popup messages in and out. It keeps no state: a second animation on one
/// transform runs beside the first, and one whose transform is destroyed ends without calling back.
class PopupManager : public SingletonBehaviour<PopupManager> {
public:
    static void Describe(Base::TypeBuilder<PopupManager>& type);

    /// Slides a panel in from the left.
    void Show(Engine::RectTransform& panel, Base::Action onCompleted = {});
    /// Shrinks a panel and slides it out to the right.
    void Hide(Engine::RectTransform& panel, Base::Action onCompleted = {});

    /// Brings a message up from below the screen, holds it, and then destroys it.
    void ShowAndHidePopupMessage(Engine::Transform& message);
    /// Brings a message up from where it is, and leaves it there with waiting dots.
    void ShowPopupMessage(Engine::Transform& message, bool isRestore);
    /// Shrinks a message away and destroys it.
    void HidePopupMessage(Engine::Transform& message);

    static Engine::Ref<ButtonWaiter> CreateWaiter();

private:
    QuorinTween::FiniteTween Move(const Engine::Vector3& position, float seconds) const;
    QuorinTween::FiniteTween Scale(const Engine::Vector3& scale, float seconds) const;
    QuorinTween::FiniteTween Grow(const Engine::Vector3& scale) const;
    QuorinTween::FiniteTween Vanish(Engine::Transform& message) const;

    /// Eases every step but the last growth, which has the other curve.
    Engine::Curve showAndHideCurve;
    Engine::Curve showScalingCurveCenter;

    float showScalingTimeToCenter = 0;
    float showScalingTimeToRight = 0;
    float showMovingTimeToCenter = 0;
    float showMovingTimeToRight = 0;
    float hideMovingTime = 0;
    float hideScalingTime = 0;
    float showMovingTimePopupMessage = 0;
    float hideMovingTimePopupMessage = 0;

    Engine::Vector3 showScalingSettingsStart;
    Engine::Vector3 showScalingSettingsToRight;
    Engine::Vector3 showMovingSettingsToRight;
    Engine::Vector3 hideScalingSettings;
    Engine::Vector3 showScalingSettingsPopupMessageStart;
    Engine::Vector3 showMovingSettingsPopupMessageToUp;
    Engine::Vector3 showScalingSettingsPopupMessageToUp;
    Engine::Vector3 hidePopupMessageUp;
};
