#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/net/web_request.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

/// What a resource path leads to: an asset, a template, or neither.
struct LoadedResource {
    static LoadedResource Load(const std::string& path);

    explicit operator bool() const { return asset || object; }
    /// A new asset, or a new object in the scene.
    LoadedResource Instantiate() const;

    std::shared_ptr<Engine::Asset> asset;
    Engine::Ref<Engine::SceneObject> object;
};

/// The load of a resource, put off until a later frame.
class ResourceRequest {
public:
    explicit ResourceRequest(std::string path);

    /// Does the loading, once that frame has come. A broken asset is logged and counts as missing.
    bool IsDone();
    const LoadedResource& Result() const { return _result; }

private:
    std::string _path;
    int _startFrame;
    bool _isDone = false;
    LoadedResource _result;
};

/// Waits on a hidden, persistent object, and then calls back. The first check is made inside the call, and
/// then one in each frame.
namespace AsyncOperationExtension {

Engine::RoutineHandle StartRoutine(std::shared_ptr<Engine::WebRequest> task, Base::Action finishCallback);
Engine::RoutineHandle StartRoutine(std::shared_ptr<ResourceRequest> task, Base::Action finishCallback);
Engine::RoutineHandle StartRoutine(std::shared_ptr<const Engine::SceneOperation> task,
                                   Base::Action finishCallback);
/// Takes one step in each frame, whatever the routine waits for.
Engine::RoutineHandle StartRoutine(Engine::Routine task, Base::Action finishCallback);

/// Stops a routine that was started here and not yet stopped; the callback is not called. Any other
/// handle is left alone.
void StopRoutine(const Engine::RoutineHandle& routine);

}  // namespace AsyncOperationExtension
