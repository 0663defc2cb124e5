#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

/// A listener that a scene names. It hears through `HandleMessage` of the target's components.
struct AuthoredCall {
    static void Describe(Base::TypeBuilder<AuthoredCall>& type);

    /// In order, skipping those whose target is gone. A call may destroy the list's owner.
    static void InvokeAll(std::vector<AuthoredCall> calls);

    Engine::Ref<Engine::SceneObject> target;
    std::string method;
};
