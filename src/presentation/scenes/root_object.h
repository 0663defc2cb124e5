#pragma once

#include <any>
#include <string_view>

#include "base/event.h"
#include "engine/scene/component.h"

namespace Engine {
class Animator;
class Canvas;
class CanvasScaler;
}  // namespace Engine

namespace Quorin {

class RootObject;

using RootLoadedHandler = Base::Callback<void(RootObject&)>;

/// A root that animates itself for the self-animated transitions. It may call back at once, but it must call
/// back, or the transition never ends.
class ISelfAnimatible : public virtual Base::Object {
public:
    /// Runs before the root's `OnLoaded`, in the same frame.
    virtual void AnimateIn(Base::Action onCompleted) = 0;
    virtual void AnimateOut(Base::Action onCompleted) = 0;
};

/// A scene's face towards the scene manager. Each screen and dialog has exactly one, on its top object,
/// beside a rectangle, a canvas and a canvas scaler.
class RootObject : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<RootObject>& type);

    /// Sets the object's canvas and scaler up for the portrait reference resolution.
    virtual void Reset();
    /// Called once, with the record that the scene was opened with; that may be empty.
    virtual void OnLoaded(const std::any& /*data*/) {}
    virtual void OnBackButtonPressed() {}

    /// Lets the back key also reach the root below this one.
    void ExitFromTheNextScene();
    void TryRiseOnDataLoaded() { OnDataLoaded.Raise(*this); }

    /// The events at the ends of the hide and show clips arrive here as messages.
    void SetHidedTrue() { IsHided = true; }
    void SetHidedFalse() { IsHided = false; }
    bool HandleMessage(const std::string& method, const std::string& text) override;

    Engine::Ref<Engine::Canvas> Canvas;
    Engine::Ref<Engine::CanvasScaler> CanvasScaler;
    Engine::Ref<Engine::Animator> Animator;
    /// Keeps the animator off between transitions.
    bool DisableAnimator = true;
    /// How an animator-driven transition learns that its clip is over.
    bool IsHided = false;
    /// Raised right after `OnLoaded`.
    Base::Event<RootObject&> OnDataLoaded;
};

/// The root of a full-screen scene.
class SceneScreen : public RootObject {
protected:
    /// Points the canvas at the world camera; an override must call this.
    void HandleStart() override;
};

/// Names the scene of a class: `static constexpr SceneNameAttribute SCENE_NAME{"Loading"};`.
struct SceneNameAttribute {
    std::string_view SceneName;
};

namespace DisplayNotch {

/// Whether a cut-out takes rows of the screen.
bool IsExist();

}  // namespace DisplayNotch

namespace iPhone {

inline bool IsIPhoneX() {
    return DisplayNotch::IsExist();
}

}  // namespace iPhone

}  // namespace Quorin
