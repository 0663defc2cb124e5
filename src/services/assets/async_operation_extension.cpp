/*
 * Loads and copies resources, and runs waits that end in a callback. Each kind of task is reduced
 * to a routine: the overloads for requests and scene operations wrap a polling loop, and the last
 * overload runs it on one shared host object. That overload also lists the handle, and StopRoutine
 * acts only on listed handles.
 */
#include "services/assets/async_operation_extension.h"

#include <algorithm>
#include <vector>

#include "base/statics.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/frame_by_frame.h"
#include "framework/ioc/engine_fluent_descriptor.h"

namespace {

// The casts match subclasses too, and those come back as the plain type of the branch. Any other
// kind goes to the general copy, and the result is null if that yields no asset.
std::shared_ptr<Engine::Asset> CopyOf(const Engine::Asset& asset) {
    if (const auto* texture = dynamic_cast<const Engine::Texture*>(&asset)) {
        return std::make_shared<Engine::Texture>(texture->GetPicture());
    }
    if (const auto* material = dynamic_cast<const Engine::Material*>(&asset)) {
        return std::make_shared<Engine::Material>(*material);
    }
    if (const auto* text = dynamic_cast<const Engine::TextAsset*>(&asset)) {
        return std::make_shared<Engine::TextAsset>(*text);
    }
    return std::dynamic_pointer_cast<Engine::Asset>(Modules::Quorin::Ioc::Detail::CopyAsset(asset));
}

}  // namespace

LoadedResource LoadedResource::Load(const std::string& path) {
    // An asset wins over a template at the same path, so at most one of the two members is set.
    if (auto asset = Engine::Resources::LoadAsset(path)) {
        return {.asset = std::move(asset)};
    }
    return {.object = Engine::Resources::LoadTemplate(path)};
}

LoadedResource LoadedResource::Instantiate() const {
    // Each member is tested on its own, so an empty resource gives an empty copy.
    return {asset ? CopyOf(*asset) : nullptr, object ? Engine::Instantiate(object) : nullptr};
}

ResourceRequest::ResourceRequest(std::string path)
    : _path(std::move(path)), _startFrame(Engine::Time::FrameCount()) {}

// A request made in frame 10 answers false throughout frame 10. The first call in frame 11 or
// later does the whole load inside the call and answers true.
bool ResourceRequest::IsDone() {
    if (!_isDone && Engine::Time::FrameCount() > _startFrame) {
        // Set before the load, so that a load that throws is not repeated on the next call; the
        // result then stays empty.
        _isDone = true;
        Engine::Log::Guard([this] { _result = LoadedResource::Load(_path); });
    }
    return _isDone;
}

// Has no behaviour of its own; it is the component that the routines run on.
class AsyncOperationBehaviour : public Engine::Component {};

namespace AsyncOperationExtension {

namespace {

Base::Static<Engine::Ref<AsyncOperationBehaviour>> host;
/// Every routine started here and not stopped, finished ones too.
Base::Static<std::vector<Engine::RoutineHandle>> allRoutines;

AsyncOperationBehaviour& Host() {
    // Made on first use, and made again if the reference has become empty.
    if (!*host) {
        const auto object = Engine::SceneObject::Create("AsyncOperationExtensionRoutine");
        object->SetHidden(true);
        object->MakePersistent();
        *host = object->AddComponent<AsyncOperationBehaviour>();
    }
    return **host;
}

// Checks before it waits, so a task that is already done costs no frame. The callback is taken by
// value because the routine outlives the call that started it.
Engine::Routine Poll(Base::Callback<bool()> isDone) {
    while (!isDone()) {
        co_await Engine::NextFrame();
    }
}

Engine::Routine RunAndReport(Engine::Routine task, Base::Action finishCallback) {
    co_await task;
    finishCallback();
}

}  // namespace

Engine::RoutineHandle StartRoutine(std::shared_ptr<Engine::WebRequest> task, Base::Action finishCallback) {
    // The lambda shares ownership of the task, which keeps it alive until the wait ends even if
    // the caller lets go of it.
    return StartRoutine(Poll([task] { return task->IsDone(); }), std::move(finishCallback));
}

Engine::RoutineHandle StartRoutine(std::shared_ptr<ResourceRequest> task, Base::Action finishCallback) {
    return StartRoutine(Poll([task] { return task->IsDone(); }), std::move(finishCallback));
}

Engine::RoutineHandle StartRoutine(std::shared_ptr<const Engine::SceneOperation> task,
                                   Base::Action finishCallback) {
    return StartRoutine(Poll([task] { return task->isDone; }), std::move(finishCallback));
}

Engine::RoutineHandle StartRoutine(Engine::Routine task, Base::Action finishCallback) {
    Engine::RoutineHandle routine =
        Host().StartRoutine(RunAndReport(Engine::FrameByFrame(std::move(task)), std::move(finishCallback)));
    allRoutines->push_back(routine);
    return routine;
}

void StopRoutine(const Engine::RoutineHandle& routine) {
    // Without a host there is nothing left to stop.
    if (routine == Engine::RoutineHandle() || !*host) {
        return;
    }
    const auto listed = std::ranges::find(*allRoutines, routine);
    if (listed == allRoutines->end()) {
        return;
    }
    routine.Stop();
    // Taken off the list, so a second stop with the same handle finds nothing and returns above.
    allRoutines->erase(listed);
}

}  // namespace AsyncOperationExtension
