#pragma once

#include <string>

#include "base/statics.h"
#include "engine/scene/scene_object.h"
#include "framework/foundation/behaviour_wrapper.h"

namespace Quorin {

enum class LogLevel { Disabled, ErrorsOnly, ErrorsAndWarnings, Debug, Info };

/// The one foundation component, on an object that outlives every scene.
class FoundationBase : public BehaviourWrapper {
public:
    static constexpr const char* UNIQUE_NAME = "QuorinFoundation";

    /// Empty until a foundation has been made.
    static Engine::Ref<FoundationBase> Instance() { return *_instance; }

    /// Finds the foundation in the loaded scenes or makes it. Throws when the one in use is no `T`.
    template <class T>
    static T& GetFoundationInstance() {
        if (!*_instance) {
            *_instance = Engine::FindComponent<T>();
        }
        if (!*_instance) {
            *_instance = CreateOwner()->AddComponent<T>();
        }
        const Engine::Ref<T> foundation = _instance->As<T>();
        if (!foundation) {
            ThrowWrongFoundation();
        }
        return *foundation;
    }

    /// The `T` on or below the foundation's object, made on a new child called `name` if there is none.
    /// The foundation must exist.
    template <class T>
    static Engine::Ref<T> GetExtensionComponentInstance(const std::string& name) {
        Engine::SceneObject& owner = Instance()->Owner();
        const Engine::Ref<T> found = owner.GetComponentInChildren<T>();
        return found ? found : Engine::SceneObject::Create(name, owner.GetTransform())->AddComponent<T>();
    }

    virtual Quorin::LogLevel LogLevel() const = 0;
    virtual void SetLogLevel(Quorin::LogLevel level) = 0;

    /// Both are the data folder, without a trailing slash.
    virtual std::string InternalStoragePath() const;
    virtual std::string ExternalStoragePath() const;

private:
    static Engine::Ref<Engine::SceneObject> CreateOwner();
    [[noreturn]] static void ThrowWrongFoundation();

    static inline Base::Static<Engine::Ref<FoundationBase>> _instance;
};

}  // namespace Quorin
