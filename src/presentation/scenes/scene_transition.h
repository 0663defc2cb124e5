#pragma once

#include <any>
#include <memory>
#include <string>

#include "base/event.h"
#include "engine/scene/scenes.h"
#include "presentation/scenes/root_object.h"
#include "presentation/shared.h"

namespace Engine {
class AudioClip;
}

namespace Quorin {

class SceneTransition;

using SceneLoadedHandler = Base::Callback<void(const Engine::Scene&)>;
using Transition = Presentation::Shared<SceneTransition>;

/// Carries one scene through one appearance or disappearance. The `SceneManager` steps it until it is
/// finished. One that is given a name loads that scene; one that is given a scene works on that open one.
///
/// A handler of its events must not hold the transition itself, or neither is ever freed.
class SceneTransition : public Base::Tracked {
public:
    enum class TransitionState { Loading, Animation, Finished };

    SceneTransition() = default;
    explicit SceneTransition(std::string name, std::any data = {}, SceneLoadedHandler onCompleted = {},
                             const std::string& sfx = {}, bool disableTouch = true);
    explicit SceneTransition(const Engine::Scene& scene, SceneLoadedHandler onCompleted = {},
                             const std::string& sfx = {}, bool disableTouch = true);
    virtual ~SceneTransition() = default;

    const Engine::Scene& Scene() const { return _scene; }
    const Engine::Ref<RootObject>& Root() const { return _root; }

    /// Binds it to a scene that is already open, so `Loaded` is not raised any more.
    void BindRootComponent(RootObject& root);
    void BindScene(const Engine::Scene& scene);

    /// Once a frame. The very first step does nothing; later ones look for the scene and its root.
    void Step();
    /// Raises `Loaded`, and then hands `Data` to the root.
    void OnLoaded(const Engine::Scene& scene);
    void OnCompleted(const Engine::Scene& scene) const { Completed.Raise(scene); }

    TransitionState State = TransitionState::Loading;
    std::shared_ptr<const Engine::SceneOperation> LoadingOperation;
    /// Becomes the numbered name, such as "Settings_01", once the scene is loaded.
    std::string SceneName;
    /// The record for the root's `OnLoaded`.
    std::any Data;
    bool Started = false;
    bool SceneRenamed = false;
    /// These two travel with the transition; the scene flow neither switches touch nor plays the sound.
    bool DisableTouch = true;
    std::shared_ptr<Engine::AudioClip> Sfx;

    Base::Event<const Engine::Scene&> Loaded;
    Base::Event<const Engine::Scene&> Completed;

protected:
    /// The kind's own share of a step.
    virtual void Advance() = 0;

    /// Whether the root is there and its animation has not begun.
    bool IsReadyToAnimate() const { return State == TransitionState::Loading && _root; }
    /// Hands the root a callback that finishes the transition.
    void AnimateSelf(void (ISelfAnimatible::*animate)(Base::Action));

private:
    void FindSceneAndRoot();
    void EnableAnimator() const;

    Engine::Scene _scene;
    Engine::Ref<RootObject> _root;
    bool _skipedFirstFrame = false;
    bool _sceneFound = false;
    bool _loaded = false;
};

/// Finished as soon as its scene is loaded.
class ImmediateSceneTransition : public SceneTransition {
public:
    using SceneTransition::SceneTransition;

private:
    void Advance() override;
};

/// Finished when the root's `ISelfAnimatible::AnimateIn` calls back.
class SelfAnimatibleInTransition : public SceneTransition {
public:
    SelfAnimatibleInTransition() = default;
    explicit SelfAnimatibleInTransition(std::string scene, std::any data = {},
                                        SceneLoadedHandler onCompleted = {})
        : SceneTransition(std::move(scene), std::move(data), std::move(onCompleted)) {}

private:
    void Advance() override { AnimateSelf(&ISelfAnimatible::AnimateIn); }
};

/// Finished when the root's `ISelfAnimatible::AnimateOut` calls back.
class SelfAnimatibleOutTransition : public SceneTransition {
public:
    SelfAnimatibleOutTransition() = default;
    explicit SelfAnimatibleOutTransition(const Engine::Scene& scene, SceneLoadedHandler onCompleted = {})
        : SceneTransition(scene, std::move(onCompleted)) {}

private:
    void Advance() override { AnimateSelf(&ISelfAnimatible::AnimateOut); }
};

}  // namespace Quorin
