#pragma once

#include <typeinfo>

#include "base/statics.h"
#include "engine/scene/scene_object.h"

/// What the plug-in's persistent components have in common.
class VantorBehaviour : public Engine::Component {
public:
    /// Runs once, when `Instance` has created the component.
    virtual void Init() {}
    /// Runs on every login success, for the components that `VantorPlugin` holds.
    virtual void InitData() {}

protected:
    /// The object named after the class, found or made, and placed at the origin.
    static Engine::Ref<Engine::SceneObject> HostFor(const std::type_info& componentClass);
};

/// Gives a component class its one instance. `Behaviour` lets several of them share a base.
template <class T, class Behaviour = VantorBehaviour>
class VantorMoveBehaviourSingleton : public Behaviour {
public:
    /// One that already is in a scene is taken as it is. Otherwise a new one is initialised and persists.
    static Engine::Ref<T> Instance() {
        if (!*instance) {
            *instance = Engine::FindComponent<T>();
        }
        if (!*instance) {
            const Engine::Ref<Engine::SceneObject> host = VantorBehaviour::HostFor(typeid(T));
            *instance = host->AddComponent<T>();
            (*instance)->Init();
            host->MakePersistent();
        }
        return *instance;
    }

private:
    static inline Base::Static<Engine::Ref<T>> instance;
};
