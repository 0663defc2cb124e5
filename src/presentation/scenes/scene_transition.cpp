/*
 * Moves a transition forward one step a frame: it first looks for the scene and its root, then
 * lets the concrete kind advance the state towards finished. A transition built from a scene
 * starts out bound and counts as loaded, while a named one waits for its loading operation. `Step`
 * never calls `OnLoaded`; that is left to the owner.
 */
#include "presentation/scenes/scene_transition.h"

#include "engine/ui/animator.h"
#include "presentation/host.h"
#include "services/extensions/scene_extensions.h"

namespace Quorin {

SceneTransition::SceneTransition(std::string name, std::any data, SceneLoadedHandler onCompleted,
                                 const std::string& sfx, bool disableTouch)
    : SceneName(std::move(name)), Data(std::move(data)), DisableTouch(disableTouch) {
    Completed.Add(std::move(onCompleted));
    if (!sfx.empty()) {
        Sfx = Presentation::Host().GetClip(sfx);
    }
}

SceneTransition::SceneTransition(const Engine::Scene& scene, SceneLoadedHandler onCompleted,
                                 const std::string& sfx, bool disableTouch)
    : SceneTransition(scene.Name(), std::any(), std::move(onCompleted), sfx, disableTouch) {
    BindScene(scene);
    _root = EngineClassesExtension::GetRootComponent<RootObject>(scene);
    _loaded = true;
}

void SceneTransition::BindRootComponent(RootObject& root) {
    BindScene(root.Owner().GetScene());
    _root = root;
    _loaded = true;
}

void SceneTransition::BindScene(const Engine::Scene& scene) {
    _scene = scene;
    _sceneFound = true;
}

void SceneTransition::Step() {
    if (!std::exchange(_skipedFirstFrame, true)) {
        return;
    }
    if (!std::exchange(Started, true) && DisableTouch && Sfx) {
        EnableAnimator();
    }
    FindSceneAndRoot();
    Advance();
}

void SceneTransition::FindSceneAndRoot() {
    // Without an operation the name is looked up at once, otherwise only when loading is done.
    // Binding sets `_sceneFound`, so the lookup happens once, while the root is sought again in
    // later steps until it is there.
    if (!_sceneFound && (!LoadingOperation || LoadingOperation->isDone)) {
        BindScene(Engine::Scenes::Find(SceneName));
    }
    if (!_root && _scene.IsLoaded()) {
        _root = EngineClassesExtension::GetRootComponent<RootObject>(_scene);
        EnableAnimator();
    }
}

void SceneTransition::EnableAnimator() const {
    if (_root && _root->Animator) {
        _root->Animator->SetEnabled(true);
    }
}

void SceneTransition::OnLoaded(const Engine::Scene& scene) {
    if (_loaded) {
        return;
    }
    // Handlers run before the root gets `Data`, so they can still change it.
    Loaded.Raise(scene);
    if (_root) {
        _root->OnLoaded(Data);
        _root->TryRiseOnDataLoaded();
    }
}

void SceneTransition::AnimateSelf(void (ISelfAnimatible::*animate)(Base::Action)) {
    if (!IsReadyToAnimate()) {
        return;
    }
    // Set before the call, so that an animation that calls back at once is not put back from
    // finished to animating.
    State = TransitionState::Animation;
    if (const auto animatible = _root.As<ISelfAnimatible>()) {
        ((*animatible).*animate)({this, [this] { State = TransitionState::Finished; }});
    }
}

void ImmediateSceneTransition::Advance() {
    if (State == TransitionState::Loading && Scene().IsLoaded()) {
        State = TransitionState::Finished;
    }
}

}  // namespace Quorin
