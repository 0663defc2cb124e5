#pragma once

#include <memory>
#include <string>

#include "base/value.h"
#include "engine/assets/asset.h"
#include "engine/math/color.h"
#include "engine/scene/scene_object.h"

// Reads values in the forms that docs/assets.md gives. An error says what is wrong, but not in which file.
namespace Engine {

Vector2 ReadVector2(const Base::Value& value);
Vector3 ReadVector3(const Base::Value& value, float missingZ = 0);
Color ReadColor(const Base::Value& value);

const Base::Type& FindAuthoredType(const std::string& fullName);

/// Reads every member but "type" and "enabled".
void ReadComponentFields(const Base::Value& description, Component& component);

/// Makes the asset that a record with a "type" describes.
std::shared_ptr<Asset> ReadAsset(const Base::Value& description, std::string name);

}  // namespace Engine
