/*
 * Keeps the list of open scenes and takes each from loading through loaded to gone. Requests to
 * load or unload are queued and run later in the order they were made, while immediate loading,
 * creating and merging act within the call. A `Scene` handle shares ownership of the contents, so
 * it can still tell the state and name of a scene that has left the list.
 */
#include "engine/scene/scenes.h"

#include "base/errors.h"
#include "engine/assets/asset.h"
#include "engine/assets/object_files.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace Engine {

using State = SceneContents::State;

bool Scene::IsValid() const {
    // A scene that is still loading counts as valid.
    return _contents && _contents->state != State::Gone;
}

bool Scene::IsLoaded() const {
    return _contents && _contents->state == State::Loaded;
}

std::string Scene::Name() const {
    return _contents ? _contents->name : std::string();
}

std::vector<Ref<SceneObject>> Scene::RootObjects() const {
    std::vector<Ref<SceneObject>> objects;
    if (_contents) {
        for (const auto& root : _contents->roots) {
            objects.emplace_back(root.get());
        }
    }
    return objects;
}

SceneContents& World::HomeScene() {
    // Scenes that are still loading are passed over. With none loaded, new objects go to the
    // persistent scene.
    for (const auto& scene : _scenes) {
        if (scene->state == State::Loaded) {
            return *scene;
        }
    }
    return *_persistent;
}

std::shared_ptr<SceneContents> World::AddScene(std::string name, State state) {
    return _scenes.emplace_back(std::make_shared<SceneContents>(std::move(name), state));
}

void World::Forget(SceneContents& scene) {
    // Erasing may drop the last other reference, and the scene must outlive that to be emptied.
    const auto held = scene.shared_from_this();
    // Set before the objects go, so code that runs while they are destroyed finds its handles to
    // this scene invalid.
    scene.state = State::Gone;
    std::erase(_scenes, held);
    Empty(scene);
}

void World::Fill(SceneContents& scene) {
    Ref<SceneObject> root;
    try {
        root = ReadScene(scene.name);
    } catch (...) {
        // A failed load takes its entry off the list again, so handles from the request turn
        // invalid before the caller sees the exception.
        Forget(scene);
        throw;
    }
    // Marked first, so whatever runs during the move already finds a loaded scene.
    scene.state = State::Loaded;
    Move(*root, nullptr, &scene);
}

void World::Merge(SceneContents& source, SceneContents& destination) {
    for (auto& root : source.roots) {
        // Descendants need no change, since they find their scene through their root.
        root->_scene = &destination;
        destination.roots.push_back(std::move(root));
    }
    // The moved pointers are null by now and must not be there when `Forget` empties the source.
    source.roots.clear();
    Forget(source);
}

void World::Enqueue(std::shared_ptr<SceneOperation> operation, bool isLoad) {
    _sceneRequests.push_back({std::move(operation), isLoad});
}

void World::Run(const SceneRequest& request) {
    SceneOperation& operation = *request.operation;
    if (request.isLoad) {
        Fill(*ContentsOf(operation.scene));
        StartComponents();
        // Reached only if filling succeeded; a load that throws leaves the operation undone.
        operation.isDone = true;
        return;
    }
    // Set even when there is nothing to unload. If a scene is unloaded twice, both operations
    // finish, but the second finds it gone and raises no event.
    operation.isDone = true;
    if (operation.scene.IsValid()) {
        Forget(*ContentsOf(operation.scene));
        Scenes::Unloaded->Raise(operation.scene);
    }
}

void World::RunSceneOperations() {
    // The queue is swapped for an empty one, so a request made by a callback in here waits for the
    // next call instead of changing the list under the loop.
    for (const SceneRequest& request : std::exchange(_sceneRequests, {})) {
        Log::Guard([&] { Run(request); });
    }
}

namespace Scenes {

std::shared_ptr<const SceneOperation> Load(const std::string& name) {
    World& world = World::Current();
    const auto operation = std::make_shared<SceneOperation>();
    // The entry is listed at once, so the handle is valid and can be found by name before anything
    // is read.
    operation->scene = Scene(world.AddScene(name, State::Loading));
    world.Enqueue(operation, true);
    return operation;
}

Scene LoadNow(const std::string& name) {
    const auto contents = World::Current().AddScene(name, State::Loading);
    World::Current().Fill(*contents);
    return Scene(contents);
}

std::shared_ptr<const SceneOperation> Unload(const Scene& scene) {
    const auto operation = std::make_shared<SceneOperation>();
    // For the persistent scene the operation keeps a default handle, so running it only marks it
    // done.
    if (scene != Persistent()) {
        operation->scene = scene;
    }
    World::Current().Enqueue(operation, false);
    return operation;
}

Scene Create(std::string name) {
    return Scene(World::Current().AddScene(std::move(name), State::Loaded));
}

void Merge(const Scene& source, const Scene& destination) {
    // The persistent scene is refused as a source only; it may receive the objects of another.
    if (!source.IsLoaded() || !destination.IsLoaded() || source == destination || source == Persistent()) {
        throw Base::ArgumentError("Only two different loaded scenes can be merged.");
    }
    World::Current().Merge(*World::ContentsOf(source), *World::ContentsOf(destination));
}

Scene Find(std::string_view name) {
    for (const auto& scene : World::Current().AllScenes()) {
        if (scene->name == name) {
            return Scene(scene);
        }
    }
    return {};
}

std::vector<Scene> All() {
    std::vector<Scene> loaded;
    for (const auto& scene : World::Current().AllScenes()) {
        if (scene->state == State::Loaded) {
            loaded.emplace_back(scene);
        }
    }
    return loaded;
}

Scene Persistent() {
    return Scene(World::Current().PersistentScene().shared_from_this());
}

}  // namespace Scenes

}  // namespace Engine
