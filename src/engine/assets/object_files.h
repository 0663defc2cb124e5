#pragma once

#include <string>

#include "base/value.h"
#include "engine/scene/scene_object.h"

// Reads the scene and template files of docs/assets.md. Internal to the engine; all throw `AssetError`.
namespace Engine {

Base::Value ReadDocument(const std::string& file);

/// Builds the hierarchy, inert. `root` is set before any field is read, since a field may lead back to this
/// very file, and is dead again after a failure.
void ReadObjects(const Base::Value& document, const std::string& file, Ref<SceneObject>& root);

Ref<SceneObject> ReadScene(const std::string& name);

}  // namespace Engine
