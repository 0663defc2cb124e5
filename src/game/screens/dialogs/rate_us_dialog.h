#pragma once

#include <vector>

#include "device_services/rate_us/rate_us.h"
#include "engine/math/curve.h"
#include "engine/scene/rect_transform.h"
#include "presentation/scenes/dialog.h"

class Button;
class ScaleButton;
class StarButton;

namespace Kelvary {

namespace RateUsDialogResult {

constexpr const char* CLOSE = "close";
/// With enough stars to be sent to the store.
constexpr const char* RATED = "rated";

}  // namespace RateUsDialogResult

/// An empty dialog that holds the rate-us module's popup. Interstitials wait while it is open.
class RateUsDialog : public Quorin::Dialog, public Quorin::ISelfAnimatible {
public:
    static constexpr const char* URLRate = "";

    static void Describe(Base::TypeBuilder<RateUsDialog>& type);

    static void Show(Quorin::DialogHandler handler);
    static void RateGame(bool needOpenURL);

    /// The panel that slides in and out; the popup hands it over.
    const Engine::Ref<Engine::RectTransform>& RateUs() const { return _rateUs; }
    void SetRateUs(const Engine::Ref<Engine::RectTransform>& panel) { _rateUs = panel; }
    bool IsClosing() const { return _hasClosed; }

    using Dialog::Close;
    /// Only the first close counts.
    void Close(const Quorin::DialogResult& result) override;
    void AnimateIn(Base::Action onCompleted) override;
    void AnimateOut(Base::Action onCompleted) override;

private:
    Engine::Ref<Engine::Transform> canvas;
    Engine::Curve animationCurve;

    Engine::Ref<Engine::RectTransform> _rateUs;
    bool _hasClosed = false;
};

}  // namespace Kelvary

namespace CustomRateUsPopup {

/// The module's popup, left standing when it closes: it goes with the dialog's scene.
class CustomRateUs : public RateUs::RateUsPopup {
protected:
    void ClosePopup() override;
};

/// The rate button's two looks.
struct StateButton {
    static void Describe(Base::TypeBuilder<StateButton>& type);

    void SetActive(bool isActive) const;

    Engine::Ref<ScaleButton> activeButton;
    Engine::Ref<Engine::SceneObject> inactiveButtonRoot;
};

/// Passes the presses of the game's own buttons on to the module's popup, and closes the `RateUsDialog` on
/// its parent. Outside such a dialog it removes its own object instead.
class CustomRateUsPopup : public Engine::Component {
public:
    static constexpr int startCountToSendRating = 4;

    static void Describe(Base::TypeBuilder<CustomRateUsPopup>& type);

protected:
    void HandleEnable() override;
    void HandleDisable() override;

private:
    using Handler = void (CustomRateUsPopup::*)(Button&);

    std::vector<std::pair<Engine::Ref<Button>, Handler>> Wires() const;
    void StarButton_OnPressed(Button& sender);
    void RateButton_OnPressed(Button& sender);
    void ClosePopupButton_OnPressed(Button& sender);
    bool IsClosing() const;
    void CloseWith(const char* result);

    Engine::Ref<ScaleButton> closePopupButton;
    Engine::Ref<ScaleButton> nextStateButton;
    StateButton rateStateButton;
    std::vector<Engine::Ref<StarButton>> starButtons;
    Engine::Ref<CustomRateUs> rateUsPopup;
    Engine::Ref<Engine::RectTransform> rateUs;

    Engine::Ref<Kelvary::RateUsDialog> rateUsDialog;
    int currentRateStars = 0;
};

}  // namespace CustomRateUsPopup
