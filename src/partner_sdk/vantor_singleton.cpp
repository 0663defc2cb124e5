/*
 * Finds the scene object that bears the component class's registered name or creates one, and
 * resets its transform either way, so an existing object of that name loses its placement.
 */
#include "partner_sdk/vantor_singleton.h"

#include "base/type.h"

Engine::Ref<Engine::SceneObject> VantorBehaviour::HostFor(const std::type_info& componentClass) {
    const std::string& name = Base::Type::Of(componentClass).Name();
    Engine::Ref<Engine::SceneObject> host = Engine::SceneObject::Find(name);
    if (!host) {
        host = Engine::SceneObject::Create(name);
    }
    host->GetTransform().SetPosition({});
    host->GetTransform().SetRotation({});
    host->GetTransform().SetLocalScale({1, 1, 1});
    return host;
}
