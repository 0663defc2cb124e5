#pragma once

#include <any>

#include "base/callback.h"
#include "presentation/tween/tween.h"

namespace Engine {
class Component;
class SceneObject;
}  // namespace Engine

namespace QuorinTween {

/// A tween that makes a call. Unless it is reusable it does so once in its life, however often it is run; a
/// reusable one calls on every update that it gets.
class InvokeBase : public TweenInstant {
public:
    bool Invoked() const { return _invoked; }
    bool Reusable() const { return _reusable; }

    void Update(float progress) override;

protected:
    explicit InvokeBase(bool reusable) : _reusable(reusable) {}

    virtual void Invoke() = 0;

private:
    bool _reusable;
    bool _invoked = false;
};

class InvokeAction : public InvokeBase {
public:
    explicit InvokeAction(Base::Action action, bool reusable = false)
        : InvokeBase(reusable), _action(std::move(action)) {}

private:
    void Invoke() override { _action(); }

    Base::Action _action;
};

template <class T>
class InvokeActionWith : public InvokeBase {
public:
    InvokeActionWith(std::type_identity_t<Base::Callback<void(T)>> action, T value, bool reusable = false)
        : InvokeBase(reusable), _action(std::move(action)), _val(std::move(value)) {}

private:
    void Invoke() override { _action(_val); }

    Base::Callback<void(T)> _action;
    T _val;
};

using TweenDelegate = Base::Callback<void(const Engine::Ref<ITarget>&)>;

/// Calls with the target that it runs on.
class InvokeDelegate : public InvokeBase {
public:
    explicit InvokeDelegate(TweenDelegate delegate, bool reusable = false)
        : InvokeBase(reusable), _delegate(std::move(delegate)) {}

private:
    void Invoke() override;

    TweenDelegate _delegate;
};

class InvokeEventHandler : public InvokeBase {
public:
    using Handler = Base::Callback<void(const std::any& sender, const std::any& args)>;

    InvokeEventHandler(Handler handler, std::any sender, std::any args, bool reusable = false);

private:
    void Invoke() override { _delegate(_sender, _args); }

    Handler _delegate;
    std::any _sender;
    std::any _args;
};

/// Has the engine destroy an object or a component, at the end of the frame or after the delay.
class DestroyObject : public InvokeAction {
public:
    explicit DestroyObject(const Engine::Ref<Engine::SceneObject>& object, float delay = 0);
    explicit DestroyObject(const Engine::Ref<Engine::Component>& component, float delay = 0);
};

}  // namespace QuorinTween
