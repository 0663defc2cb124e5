#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/scene_object.h"

/// Assets by path: relative to the asset folders, and without extension. A bare name is also looked for in
/// "settings/". Each file is read once and then shared, until `UnloadUnusedAssets` finds it unused. A missing
/// asset or one of another type gives nothing and logs nothing; a broken one throws `AssetError`.
/// docs/assets.md describes the files.
namespace Engine::Resources {

std::shared_ptr<Asset> LoadAsset(std::string_view path);

template <class T>
std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(LoadAsset(path));
}

/// A template's root, to hand to `Instantiate`. It belongs to no scene and gets no callbacks. It is kept
/// while a handle from outside the templates, such as a field of a live object, reaches it or anything in it,
/// directly or through the fields of other templates so kept.
Ref<SceneObject> LoadTemplate(std::string_view path);

/// The component of a template's root that is a `T`.
template <class T>
Ref<T> LoadTemplate(std::string_view path) {
    const Ref<SceneObject> root = LoadTemplate(path);
    if constexpr (std::is_same_v<T, SceneObject>) {
        return root;
    } else {
        return root ? root->GetComponent<T>() : Ref<T>();
    }
}

/// Forgets a loaded asset. Whoever holds it keeps it, and the next load reads the file again.
void Unload(const Asset& asset);

/// Frees, at the end of this frame, once the objects destroyed in it are gone, every loaded asset that only
/// the cache still holds, every template that is not kept (templates that only hold each other go together),
/// and what those alone held. Those still in use stay loaded and are not read again.
void UnloadUnusedAssets();

/// Reads one kind of file, given its full path. It may throw.
using FileLoader = std::shared_ptr<Asset> (*)(const std::string& file);

/// For the whole process, from a `RegisterTypes`. The extension includes its dot.
void RegisterLoader(std::string extension, FileLoader loader);

/// The full path of a file given with its extension, or empty.
std::string FindFile(std::string_view relativePath);

/// The relative paths, with extensions and sorted, of all files below a folder ("" for all assets).
std::vector<std::string> ListFiles(std::string_view folder);

}  // namespace Engine::Resources
