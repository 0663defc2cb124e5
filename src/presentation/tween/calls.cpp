/*
 * Makes a stored call when a tween is updated: the base class decides whether to call, and the
 * derived class's `Invoke` decides what is called.
 */
#include "presentation/tween/calls.h"

#include "engine/scene/scene_object.h"

namespace QuorinTween {

void InvokeBase::Update(float /*progress*/) {
    if (!_invoked) {
        Invoke();
        // Set only after the call, so one that throws is made again on the next update.
        _invoked = !_reusable;
    }
}

void InvokeDelegate::Invoke() {
    // A copy, because the call may stop this tween.
    const Engine::Ref<ITarget> target = _target;
    _delegate(target);
}

InvokeEventHandler::InvokeEventHandler(Handler handler, std::any sender, std::any args, bool reusable)
    : InvokeBase(reusable),
      _delegate(std::move(handler)),
      _sender(std::move(sender)),
      _args(std::move(args)) {}

// Captures copies, because the call runs after the constructor's reference parameters are gone.
DestroyObject::DestroyObject(const Engine::Ref<Engine::SceneObject>& object, float delay)
    : InvokeAction([object, delay] { Engine::Destroy(object, delay); }) {}

DestroyObject::DestroyObject(const Engine::Ref<Engine::Component>& component, float delay)
    : InvokeAction([component, delay] { Engine::Destroy(component, delay); }) {}

}  // namespace QuorinTween
