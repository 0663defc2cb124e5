#pragma once

#include <string>

namespace Engine {

class SceneObject;

/// Hands a message to `HandleMessage` of all the object's components, inside the call. A handler's exception
/// is logged, and so is a message that nobody knows.
void DeliverMessage(const SceneObject& receiver, const std::string& method, const std::string& text = {});

}  // namespace Engine
