/*
 * Does the part of the singleton templates' work that does not depend on the class, which comes in
 * as a `type_index` and serves for its name. A record counts awakes against destroys, holds the
 * first component to awake, and makes one on demand until the last has been destroyed.
 */
#include "base/type.h"
#include "engine/assets/resources.h"
#include "services/custom_debug.h"
#include "services/scriptable_singleton.h"
#include "services/singleton_behaviour.h"

namespace InternalSingleton {

std::string ClassNameOf(std::type_index type) {
    return Base::Type::Of(type).Name();
}

// The asset must bear the class's name, so renaming one means renaming the other.
std::shared_ptr<Engine::Asset> LoadSettings(std::type_index type) {
    return Engine::Resources::LoadAsset(ClassNameOf(type));
}

void WarnOfDefaultSettings(std::type_index type) {
    CustomDebug::LogWarning("No instance of " + ClassNameOf(type) + " found, using default values");
}

void SingletonRecord::Awake(std::type_index type, Engine::Component& instance) {
    // Later components are counted but not recorded. With two awake, the first destroy takes the
    // count from 2 to 1 and keeps the instance; the second takes it to 0 and closes the record for
    // good.
    if (++_globalInstanceCount > 1) {
        CustomDebug::LogWarning("More than one awake of SingletonBehaviour " + ClassNameOf(type));
        return;
    }
    _instance = instance;
}

void SingletonRecord::Destroy(std::type_index type) {
    if (_globalInstanceCount <= 0) {
        CustomDebug::LogWarning("More than one destroy of SingletonBehaviour " + ClassNameOf(type));
        return;
    }
    if (--_globalInstanceCount == 0) {
        _destroySingletonCalled = true;
        _instance = {};
    }
}

void SingletonRecord::CreateIfMissing(std::type_index type, AddComponent add) {
    if (_instance || _destroySingletonCalled) {
        return;
    }
    const std::string name = ClassNameOf(type);
    const auto component = add(*Engine::SceneObject::Create(name, AutocreateRoot()));
    CustomDebug::LogWarning("Create singleton : " + name);
    if (!component) {
        CustomDebug::LogError("Auto created object does not have component " + name);
    }
    // A component whose `IsSingletonObject` is false does not get to `Awake`, so this is where it
    // is recorded.
    _instance = component;
}

Engine::Ref<Engine::Transform> SingletonRecord::AutocreateRoot() {
    if (!_autoCreateRoot) {
        // Each record caches the root for itself; the search by name lets them share one.
        auto root = Engine::SceneObject::Find(autocreateRooName);
        if (!root) {
            root = Engine::SceneObject::Create(autocreateRooName);
            root->MakePersistent();
        }
        _autoCreateRoot = root->GetTransform();
    }
    return _autoCreateRoot;
}

}  // namespace InternalSingleton
