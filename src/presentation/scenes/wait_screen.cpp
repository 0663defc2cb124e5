/*
 * Keeps one static list of the overlays on show, shared by all subclasses. `Show` loads a scene
 * and adds an entry, `Hide` only marks the entry, and the frame handler of a live overlay unloads
 * it later. That waits until the in transition has completed and handed its scene to the out
 * transition.
 */
#include "presentation/scenes/wait_screen.h"

#include <algorithm>

#include "base/errors.h"
#include "engine/ui/canvas.h"
#include "presentation/scenes/scene_manager.h"

namespace Quorin {
namespace {

constexpr float PLANE_DISTANCE = -30;

}  // namespace

Base::Static<std::vector<WaitScreen::Intention>> WaitScreen::_activeWaiters;

void WaitScreen::HandleStart() {
    SceneScreen::HandleStart();
    Canvas->SetPlaneDistance(PLANE_DISTANCE);
}

void WaitScreen::HandleFrame() {
    for (auto waiter = _activeWaiters->begin(); waiter != _activeWaiters->end();) {
        if (waiter->Closing && waiter->OutTransition->Scene().IsLoaded()) {
            SceneManager::Instance()->UnloadScene(waiter->OutTransition);
            waiter = _activeWaiters->erase(waiter);
        } else {
            ++waiter;
        }
    }
}

void WaitScreen::Show(Intention intention, SceneNameAttribute attribute) {
    if (FindWaiter(intention.Type)) {
        return;
    }
    if (attribute.SceneName.empty()) {
        throw Base::NotImplementedError("WaitScreen: Use SceneName attribute on child class!");
    }
    intention.InTransition->SceneName = attribute.SceneName;
    // Captures the out transition alone, because a handler that held the in transition would keep
    // it alive for ever. The scene's numbered name is copied as well, since the attribute has only
    // the base name.
    intention.InTransition->Completed.Add(
        [outTransition = intention.OutTransition](const Engine::Scene& scene) {
            outTransition->BindScene(scene);
            outTransition->SceneName = scene.Name();
        });
    SceneManager::Instance()->LoadScene(intention.InTransition);
    _activeWaiters->push_back(std::move(intention));
}

void WaitScreen::Hide(std::type_index type) {
    if (Intention* waiter = FindWaiter(type)) {
        waiter->Closing = true;
    }
}

WaitScreen::Intention* WaitScreen::FindWaiter(std::type_index type) {
    // The pointer leads into the vector, so it is good only until an entry is added or erased.
    const auto found = std::ranges::find(*_activeWaiters, type, &Intention::Type);
    return found == _activeWaiters->end() ? nullptr : &*found;
}

}  // namespace Quorin
