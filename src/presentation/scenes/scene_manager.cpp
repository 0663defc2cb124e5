/*
 * Keeps the running transitions, steps them each frame, and loads, hides, shows and unloads scenes
 * around them. `Begin` enters a transition in the list; `StepTransitions` renames its scene when
 * that has loaded, and completes the transition on the pass after it finished, which sets off the
 * handlers that release or deactivate scenes. `_history` holds the loaded roots in order of
 * loading for the back key, while `currentOpenedScenes` holds base names without numbers.
 */
#include "presentation/scenes/scene_manager.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/animator.h"
#include "presentation/host.h"

namespace Quorin {
namespace {

using State = SceneTransition::TransitionState;

// Gives "MessageDialog_01" for the first of its kind and "MessageDialog_02" while that one exists;
// from ten on the zero is left out, as in "MessageDialog_10".
std::string FreeNumberedName(const std::string& baseName) {
    for (int number = 1;; ++number) {
        std::string name = baseName + (number < 10 ? "_0" : "_") + std::to_string(number);
        if (!Engine::Scenes::Find(name).IsValid()) {
            return name;
        }
    }
}

void Complete(const SceneTransition& transition) {
    if (const auto& root = transition.Root(); root && root->Animator && root->DisableAnimator) {
        root->Animator->SetEnabled(false);
    }
    transition.OnCompleted(transition.Scene());
}

}  // namespace

Engine::Ref<SceneManager> SceneManager::Instance() {
    static Base::Static<Engine::Ref<SceneManager>> instance;
    if (!*instance) {
        *instance = Presentation::InitSingleton<SceneManager>();
    }
    return *instance;
}

bool SceneManager::IsDialogOpened() const {
    return std::ranges::any_of(currentOpenedScenes, [](const std::string& name) {
        return name.find("Dialog") != std::string::npos;
    });
}

// The base name is noted before the load begins, so `IsDialogOpened` is already true while a
// dialog loads.
void SceneManager::LoadScene(const Transition& inTransition) {
    if (inTransition->SceneName.empty()) {
        Engine::Log::Error("Scene Manager: Trying to open a scene with empty name!");
        return;
    }
    currentOpenedScenes.push_back(inTransition->SceneName);
    Begin(inTransition);
    inTransition->LoadingOperation = Engine::Scenes::Load(inTransition->SceneName);
}

void SceneManager::UnloadScene(const Transition& outTransition) {
    ForgetName(outTransition->SceneName);
    if (!outTransition->Scene().IsLoaded()) {
        Engine::Log::Error("Scene Manager: Trying to unload not loaded scene (" + outTransition->SceneName +
                           ")!");
        return;
    }
    Begin(outTransition);
    // The handler is stored in the transition itself, so it captures a reference that does not
    // own; a shared pointer would make the transition keep itself alive.
    outTransition->Completed.Add(
        this, [this, transition = Engine::Ref(*outTransition)](const Engine::Scene& scene) {
            Release(transition->Root(), scene);
        });
}

void SceneManager::SwitchScene(const Transition& outTransition, const Transition& inTransition,
                               TransitionType type) {
    switch (type) {
        case TransitionType::SameTime:
            UnloadScene(outTransition);
            LoadScene(inTransition);
            break;
        case TransitionType::Sequentially:
            UnloadScene(outTransition);
            outTransition->Completed.Add(
                this, [this, inTransition](const Engine::Scene&) { LoadScene(inTransition); });
            break;
        case TransitionType::LoadNewFirst:
            // The old scene starts to go only once the new one's in-transition is over, so both
            // are loaded for a time.
            inTransition->Completed.Add(
                this, [this, outTransition](const Engine::Scene&) { UnloadScene(outTransition); });
            LoadScene(inTransition);
            break;
    }
}

// The scene stays loaded and keeps its name and its place in `_history`, so that `ShowScene` can
// bring it back.
void SceneManager::HideScene(RootObject& root, const Transition& outTransition) {
    Begin(outTransition);
    outTransition->Completed.Add(&root, [&root](const Engine::Scene&) { root.Owner().SetActive(false); });
    outTransition->BindRootComponent(root);
}

void SceneManager::ShowScene(RootObject& root, const Transition& inTransition) {
    Begin(inTransition);
    inTransition->BindRootComponent(root);
    root.Owner().SetActive(true);
}

void SceneManager::DropScene(RootObject& root) {
    const Engine::Scene scene = root.Owner().GetScene();
    ForgetName(scene.Name());
    Release(root, scene);
}

void SceneManager::HandleCreate() {
    Engine::Scenes::Unloaded->Add(this, &SceneManager::OnSceneUnloaded);
}

void SceneManager::OnSceneUnloaded(const Engine::Scene&) {
    // The scene's objects are only freed late in this frame; the engine waits for that.
    Engine::Resources::UnloadUnusedAssets();
}

void SceneManager::HandleFrame() {
    // Stepped first, so a root whose scene has loaded in this frame can already get the back key.
    StepTransitions();
    if (Engine::Input::WasBackPressed() && Presentation::Host().AcceptsBackKey()) {
        PassBackKey();
    }
}

/// A transition that is still running starts over, rather than being stepped and completed twice.
void SceneManager::Begin(const Transition& transition) {
    if (std::ranges::none_of(_activeTransitions,
                             [&](const Transition& other) { return other.get() == transition.get(); })) {
        _activeTransitions.push_back(transition);
    }
    transition->Started = false;
    transition->State = State::Loading;
}

/// Handlers may add transitions meanwhile. One that throws must not hold up the others.
void SceneManager::StepTransitions() {
    for (std::size_t index = 0; index < _activeTransitions.size();) {
        // Held by value, since handlers may grow the list and move its elements.
        const Transition transition = _activeTransitions[index];
        if (transition->State == State::Finished) {
            // Removed before completing, so that a handler can begin the same transition again.
            // The index stays, as the next element has moved into its place.
            _activeTransitions.erase(_activeTransitions.begin() + static_cast<std::ptrdiff_t>(index));
            Engine::Log::Guard([&] { Complete(*transition); });
            continue;
        }
        Engine::Log::Guard([&] {
            transition->Step();
            // A transition that shows a hidden root again still has its old loading operation;
            // `SceneRenamed` keeps the scene from being renamed a second time.
            if (transition->LoadingOperation && !transition->SceneRenamed && transition->Scene().IsLoaded()) {
                Rename(*transition);
            }
        });
        ++index;
    }
}

void SceneManager::Rename(SceneTransition& transition) {
    transition.SceneName = FreeNumberedName(transition.SceneName);
    const Engine::Scene renamed = Engine::Scenes::Create(transition.SceneName);
    Engine::Scenes::Merge(transition.Scene(), renamed);
    transition.BindScene(renamed);
    // Set before the handlers run: if one threw while this was still false, the scene would be
    // renamed again on the next frame.
    transition.SceneRenamed = true;
    transition.OnLoaded(renamed);
    if (transition.Root()) {
        _history.push_back(transition.Root());
    }
}

// Cuts off the number, so "MessageDialog_02" gives "MessageDialog". Only the first match is
// removed, so a second open scene of that kind still counts.
void SceneManager::ForgetName(const std::string& sceneName) {
    const auto found = std::ranges::find(currentOpenedScenes, sceneName.substr(0, sceneName.rfind('_')));
    if (found != currentOpenedScenes.end()) {
        currentOpenedScenes.erase(found);
    }
}

void SceneManager::Release(const Engine::Ref<RootObject>& root, const Engine::Scene& scene) {
    std::erase(_history, root);
    Engine::Scenes::Unload(scene);
}

// The root loaded last is asked first, and the key goes one further down only if that root set the
// pass-through flag.
void SceneManager::PassBackKey() {
    std::erase_if(_history, [](const Engine::Ref<RootObject>& root) { return !root; });
    for (std::size_t depth = 1; depth <= _history.size(); ++depth) {
        // A root that fails must not leave the pass-through flag behind for the next press.
        Engine::Log::Guard([&] { _history[_history.size() - depth]->OnBackButtonPressed(); });
        if (!std::exchange(InvokeBackActionThrough, false)) {
            break;
        }
    }
}

}  // namespace Quorin
