#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "engine/scene/ref.h"

namespace Engine {

class SceneObject;
struct SceneContents;

/// A handle to a set of root objects that are unloaded together.
class Scene {
public:
    Scene() = default;
    explicit Scene(std::shared_ptr<SceneContents> contents) : _contents(std::move(contents)) {}

    /// From the request to load it until it is unloaded or merged away.
    bool IsValid() const;
    bool IsLoaded() const;
    /// Still readable after unloading; empty for a default handle.
    std::string Name() const;
    std::vector<Ref<SceneObject>> RootObjects() const;

    bool operator==(const Scene&) const = default;

private:
    friend class World;
    std::shared_ptr<SceneContents> _contents;
};

/// A load or an unload under way.
struct SceneOperation {
    Scene scene;
    bool isDone = false;
};

/// Scenes are only ever added to those already there, and one asset may be open several times.
namespace Scenes {

/// Loads "scenes/<name>.json" at the start of the next frame. The creation, enabling and start callbacks of
/// its objects all run before the operation is done. An unknown or broken scene is logged and never done.
std::shared_ptr<const SceneOperation> Load(const std::string& name);

/// Loads it inside the call; its components start later in the frame. Throws `AssetError`.
Scene LoadNow(const std::string& name);

/// Destroys the scene's objects at the start of the next frame, and then raises `Unloaded`.
std::shared_ptr<const SceneOperation> Unload(const Scene& scene);

Scene Create(std::string name);

/// Moves the objects without any callback; `source` is invalid afterwards.
void Merge(const Scene& source, const Scene& destination);

/// The oldest valid scene of that name, or an invalid handle.
Scene Find(std::string_view name);

/// The loaded scenes, oldest first.
std::vector<Scene> All();

/// Holds the persistent objects. It is not among `All`, and cannot be unloaded.
Scene Persistent();

inline Base::StaticEvent<const Scene&> Unloaded;

}  // namespace Scenes

}  // namespace Engine
