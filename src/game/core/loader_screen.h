#pragma once

#include "base/event.h"
#include "engine/math/curve.h"
#include "engine/scene/component.h"
#include "services/utilities/splash_helper.h"

namespace Engine {
class LayoutElement;
class RawImage;
}  // namespace Engine

/// The cover over the starting game. It leaves five seconds after the partner's login, and until then no
/// button works. It also shows the reconnect notice, for the whole run.
class LoaderScreen : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<LoaderScreen>& type);

    /// True until the loader begins to fade.
    static bool VNTipShow();

    void Show();
    /// Asks for the login if need be, and leaves when it may. Calling it again is harmless.
    void Hide();

    Modules::General::Utilities::ISplashHelper& SplashHelper() { return splashHelper; }

    Base::Event<> OnLoaderHide;

protected:
    void HandleDestroy() override;

private:
    void HandleFrame() override;

    Engine::Routine WaitAtGate();
    void FadeOut();
    void Finish();
    void SetReconnectShown(bool isShown);
    void SetTipOpen(bool isOpen);
    void HideTips();
    bool WasTipAreaPressed() const;

    Engine::Ref<Engine::RawImage> loaderImage;
    Engine::Ref<Engine::RawImage> backImage;
    float fadeDuration = 0;
    Engine::Curve fadeCurve;
    Engine::Ref<Engine::LayoutElement> loaderLayoutElement;
    Engine::Ref<Engine::LayoutElement> healthyLayoutElement;
    Engine::Ref<Engine::LayoutElement> backLayoutElement;
    Modules::General::Utilities::SplashHelper splashHelper;

    /// The centre and the half-width of the tip icon's touch area, in pixels; it is twice as high as wide.
    Engine::Vector2 VNButtonVector2;
    float VNSize = 100;
    bool IsShowTip = false;
    bool FirstTipShow = true;
    bool VNReconnect = false;
    /// A login has been asked for.
    bool VNLoginIn = false;

    /// The icon, the panel that it opens, and their root.
    Engine::Ref<Engine::SceneObject> VNTip;
    Engine::Ref<Engine::SceneObject> VNShowTip;
    Engine::Ref<Engine::Transform> VNFix;
    Engine::Ref<Engine::SceneObject> VNReconnectObj;
    Engine::Ref<Engine::Transform> VNRecntFix;
};
