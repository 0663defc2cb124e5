#pragma once

#include <typeindex>

#include "base/statics.h"
#include "engine/scene/scene_object.h"

namespace InternalSingleton {

class ISingletonBehaviour {
public:
    /// A component that answers false takes no part in the bookkeeping.
    virtual bool IsSingletonObject() const = 0;

protected:
    ~ISingletonBehaviour() = default;
};

/// The bookkeeping of one singleton class.
class SingletonRecord {
public:
    static constexpr const char* autocreateRooName = "AutoSingletons";

    using AddComponent = Engine::Ref<Engine::Component> (*)(Engine::SceneObject&);

    void Awake(std::type_index type, Engine::Component& instance);
    void Destroy(std::type_index type);
    /// Makes the instance with `add` if there is none and the last one has not been destroyed.
    void CreateIfMissing(std::type_index type, AddComponent add);
    const Engine::Ref<Engine::Component>& Instance() const { return _instance; }
    Engine::Ref<Engine::Transform> AutocreateRoot();

private:
    Engine::Ref<Engine::Component> _instance;
    Engine::Ref<Engine::Transform> _autoCreateRoot;
    int _globalInstanceCount = 0;
    bool _destroySingletonCalled = false;
};

template <class T>
class EngineSingleton {
public:
    static Engine::Ref<Engine::Transform> AutocreateRoot() { return _record->AutocreateRoot(); }
    static void InternalAwake(Engine::Component& instance) { _record->Awake(typeid(T), instance); }
    static void InternalDestroy() { _record->Destroy(typeid(T)); }
    static bool HasFoundInstance() { return static_cast<bool>(_record->Instance()); }

    static Engine::Ref<T> GetSingleton(bool autoCreate) {
        if (autoCreate) {
            _record->CreateIfMissing(typeid(T), [](Engine::SceneObject& object) {
                return Engine::Ref<Engine::Component>(object.AddComponent<T>());
            });
        }
        return _record->Instance().template As<T>();
    }

private:
    static inline Base::Static<SingletonRecord> _record;
};

}  // namespace InternalSingleton

/// A component of which there is one: the first to be created, or else one made on demand, without authored
/// values, under the persistent object "AutoSingletons". Once the last is destroyed there is never another.
template <class T>
class SingletonBehaviour : public Engine::Component, public InternalSingleton::ISingletonBehaviour {
    using Holder = InternalSingleton::EngineSingleton<T>;

public:
    /// Empty during shutdown.
    static Engine::Ref<T> Instance() { return Holder::GetSingleton(true); }
    static Engine::Ref<T> InstanceIfExist() { return Holder::GetSingleton(false); }
    static bool HasFoundInstance() { return Holder::HasFoundInstance(); }

    bool IsSingletonObject() const override { return true; }

protected:
    /// Overrides must call these.
    void HandleCreate() override {
        if (IsSingletonObject()) {
            Holder::InternalAwake(*this);
        }
    }

    void HandleDestroy() override {
        if (IsSingletonObject()) {
            Holder::InternalDestroy();
        }
    }
};
