#pragma once

// Include this instead of "base/type_builder.h" wherever a described class has a `Ref` among its fields.

#include "base/type_builder.h"
#include "engine/scene/scene_object.h"

namespace Engine {

/// How the asset loader and the copier reach a `Ref<T>` without knowing `T`.
struct RefOperations : Base::OpaqueOperations {
    /// Null for an empty or dead handle.
    virtual Base::Object* Get(const void* ref) const = 0;
    /// Points the handle at a scene object or a component, if that is a `T`, and says whether it was.
    virtual bool Set(void* ref, Base::Object& target, const Base::Lifetime& lifetime) const = 0;
    virtual void Clear(void* ref) const = 0;
    virtual std::type_index Target() const = 0;
};

}  // namespace Engine

template <class T>
struct Base::Description<Engine::Ref<T>> {
    using Ref = Engine::Ref<T>;

    struct Operations final : Engine::RefOperations {
        Object* Get(const void* ref) const override {
            return dynamic_cast<Object*>(static_cast<const Ref*>(ref)->Get());
        }

        bool Set(void* ref, Object& target, const Lifetime& lifetime) const override {
            T* const match = dynamic_cast<T*>(&target);
            if (match) {
                *static_cast<Ref*>(ref) = {match, lifetime};
            }
            return match != nullptr;
        }

        void Clear(void* ref) const override { *static_cast<Ref*>(ref) = {}; }
        std::type_index Target() const override { return typeid(T); }
    };

    static void Describe(TypeBuilder<Ref>& type) {
        static const Operations operations;
        type.Opaque(operations);
    }
};
