#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "base/statics.h"
#include "engine/assets/asset.h"

namespace InternalSingleton {

std::string ClassNameOf(std::type_index type);
std::shared_ptr<Engine::Asset> LoadSettings(std::type_index type);
void WarnOfDefaultSettings(std::type_index type);

}  // namespace InternalSingleton

/// Settings that are read once a run from assets/settings/<class name>.json. `T` must be a registered type.
template <class T>
class ScriptableSingleton : public Engine::Asset {
public:
    static std::string FileName() { return InternalSingleton::ClassNameOf(typeid(T)); }

    /// Without the asset, an object with the class's defaults.
    static T& Instance() {
        if (!DoesInstanceExist()) {
            InternalSingleton::WarnOfDefaultSettings(typeid(T));
            *_cachedInstance = std::make_shared<T>();
        }
        return **_cachedInstance;
    }

    /// Also true once `Instance` has made the defaults.
    static bool DoesInstanceExist() {
        if (!*_cachedInstance) {
            *_cachedInstance = std::dynamic_pointer_cast<T>(InternalSingleton::LoadSettings(typeid(T)));
        }
        return *_cachedInstance != nullptr;
    }

private:
    static inline Base::Static<std::shared_ptr<T>> _cachedInstance;
};
