#pragma once

#include "presentation/scenes/scene_transition.h"

// Transitions that play clips of an animator. A hide clip must end with the event "SetHidedTrue", and a show
// clip with "SetHidedFalse".

namespace Quorin {

/// Finished once the root is no longer hidden. Without a clip name it only waits for that.
class AnimationInTransition : public SceneTransition {
public:
    AnimationInTransition() = default;
    AnimationInTransition(std::string name, std::any data, std::string clipName,
                          SceneLoadedHandler onCompleted = {}, const std::string& sfx = {},
                          bool disableTouch = true);

private:
    void Advance() override;

    std::string _clipName = "AnimationIn";
};

/// Finished once the root is hidden. Without a clip name it only waits for that.
class AnimationOutTransition : public SceneTransition {
public:
    AnimationOutTransition() = default;
    AnimationOutTransition(const Engine::Scene& scene, std::string clipName,
                           SceneLoadedHandler onCompleted = {}, const std::string& sfx = {},
                           bool disableTouch = true);

private:
    void Advance() override;

    std::string _clipName = "AnimationOut";
};

/// Hides the main screen while a temporary scene loads, and then shows that. Where either has no animator for
/// its clip, that is logged and the transition goes on without the clip.
class TemporaryInTransition : public SceneTransition {
public:
    TemporaryInTransition(std::string name, SceneScreen& mainScene, std::string clipOutName,
                          std::string clipInName, std::any data = {}, SceneLoadedHandler onCompleted = {},
                          const std::string& sfx = {}, bool disableTouch = true);

private:
    void Advance() override;
    void SetShowSpeed(float speed) const;
    /// Lets the show clip run once the main screen has gone.
    void ReleaseShow() const;

    Engine::Ref<SceneScreen> _mainScene;
    std::string _clipInName;
    std::string _clipOutName;
    bool _hasHiddenMain = false;
    bool _isMainHiding = false;
    /// False when the root has no animator for its show clip.
    bool _canShow = true;
};

/// Hides a temporary scene, and then shows the main screen again. A missing animator is logged and skipped.
class TemporaryOutTransition : public SceneTransition {
public:
    TemporaryOutTransition(const Engine::Scene& scene, SceneScreen& mainScene, std::string clipInName,
                           std::string clipOutName, SceneLoadedHandler onCompleted = {},
                           const std::string& sfx = {}, bool disableTouch = true);

private:
    void Advance() override;

    Engine::Ref<SceneScreen> _mainScene;
    std::string _clipInName;
    std::string _clipOutName;
    bool _isMainWaiting = false;
};

}  // namespace Quorin
