/*
 * Drives scene transitions that play animator clips, one small step per call of Advance. A
 * transition starts a clip, then watches the IsHided flag of the root until it changes, and only
 * then reports Finished. The two simple transitions handle one scene, while the temporary ones
 * also hide or show a main screen and make one clip wait for the other. Roots and main screens can
 * disappear in between, so they are tested again on each step.
 */
#include "presentation/scenes/animator_transitions.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/animator.h"

namespace Quorin {
namespace {

/// False, with an error that begins with `kind`, when there is a clip but no animator for it.
bool PlayClip(RootObject& root, const std::string& clipName, const std::string& kind) {
    // No clip counts as success. The caller then still enters its waiting state, and no animator
    // is looked up.
    if (clipName.empty()) {
        return true;
    }
    // The animator that is found is kept on the root, so later clips skip the search.
    if (!root.Animator) {
        root.Animator = root.GetComponent<Engine::Animator>();
    }
    if (!root.Animator) {
        Engine::Log::Error(kind + " (" + root.Owner().Name() +
                           "): Animator not found, but required for transition!");
        return false;
    }
    // The scene manager switches the animator off after each transition.
    root.Animator->SetEnabled(true);
    root.Animator->Play(clipName);
    return true;
}

}  // namespace

AnimationInTransition::AnimationInTransition(std::string name, std::any data, std::string clipName,
                                             SceneLoadedHandler onCompleted, const std::string& sfx,
                                             bool disableTouch)
    : SceneTransition(std::move(name), std::move(data), std::move(onCompleted), sfx, disableTouch),
      _clipName(std::move(clipName)) {}

void AnimationInTransition::Advance() {
    if (IsReadyToAnimate()) {
        // Marked hidden before the clip starts, so that clearing the flag can serve as the sign
        // that the scene is shown.
        Root()->IsHided = true;
        State =
            PlayClip(*Root(), _clipName, "Scene") ? TransitionState::Animation : TransitionState::Finished;
    } else if (State == TransitionState::Animation && !(Root() && Root()->IsHided)) {
        State = TransitionState::Finished;
    }
}

AnimationOutTransition::AnimationOutTransition(const Engine::Scene& scene, std::string clipName,
                                               SceneLoadedHandler onCompleted, const std::string& sfx,
                                               bool disableTouch)
    : SceneTransition(scene, std::move(onCompleted), sfx, disableTouch), _clipName(std::move(clipName)) {}

void AnimationOutTransition::Advance() {
    if (IsReadyToAnimate()) {
        if (!PlayClip(*Root(), _clipName, "Doalog")) {
            State = TransitionState::Finished;
            return;
        }
        State = TransitionState::Animation;
        // The reverse of the show case: the flag is cleared here, and the wait ends when it is set
        // or the root is gone.
        Root()->IsHided = false;
    } else if (State == TransitionState::Animation && (!Root() || Root()->IsHided)) {
        State = TransitionState::Finished;
    }
}

TemporaryInTransition::TemporaryInTransition(std::string name, SceneScreen& mainScene,
                                             std::string clipOutName, std::string clipInName, std::any data,
                                             SceneLoadedHandler onCompleted, const std::string& sfx,
                                             bool disableTouch)
    : SceneTransition(std::move(name), std::move(data), std::move(onCompleted), sfx, disableTouch),
      _mainScene(mainScene),
      _clipInName(std::move(clipInName)),
      _clipOutName(std::move(clipOutName)) {}

void TemporaryInTransition::Advance() {
    if (State == TransitionState::Loading) {
        // The main screen starts to hide on the first step, even if the new scene is still
        // loading. The exchange keeps later steps from starting its clip again.
        if (!std::exchange(_hasHiddenMain, true)) {
            // A main screen that is gone, or cannot play its clip, is not waited for.
            _isMainHiding = _mainScene && PlayClip(*_mainScene, _clipOutName, "Scene");
        }
        if (Root()) {
            // The show clip stands at its first frame until the main screen has gone.
            State = TransitionState::Animation;
            _canShow = PlayClip(*Root(), _clipInName, "Scene");
            SetShowSpeed(0);
            if (!_isMainHiding) {
                ReleaseShow();
            }
        }
    } else if (_isMainHiding) {
        // The new scene is held until the main screen is hidden or gone. Clearing _isMainHiding
        // sends the following steps to the last branch, which waits for the new scene itself.
        if (!_mainScene || _mainScene->IsHided) {
            _isMainHiding = false;
            ReleaseShow();
        }
    } else if (!Root() || !Root()->IsHided) {
        State = TransitionState::Finished;
    }
}

// The animator can be missing even after PlayClip succeeded, because an empty clip name succeeds
// without one.
void TemporaryInTransition::SetShowSpeed(float speed) const {
    if (Root() && Root()->Animator) {
        Root()->Animator->SetSpeed(speed);
    }
}

void TemporaryInTransition::ReleaseShow() const {
    SetShowSpeed(1);
    // Without its clip nothing would ever show the scene again, so it is not marked hidden.
    if (Root() && _canShow) {
        Root()->IsHided = true;
    }
}

TemporaryOutTransition::TemporaryOutTransition(const Engine::Scene& scene, SceneScreen& mainScene,
                                               std::string clipInName, std::string clipOutName,
                                               SceneLoadedHandler onCompleted, const std::string& sfx,
                                               bool disableTouch)
    : SceneTransition(scene, std::move(onCompleted), sfx, disableTouch),
      _mainScene(mainScene),
      _clipInName(std::move(clipInName)),
      _clipOutName(std::move(clipOutName)) {}

// Runs in two stages: the scene hides while the state stays as it was, then Animation covers the
// return of the main screen.
void TemporaryOutTransition::Advance() {
    if (IsReadyToAnimate()) {
        // Tested before the clip is started, so each later step comes back here and moves on once
        // the flag is set.
        if (Root()->IsHided) {
            State = TransitionState::Animation;
        } else if (!std::exchange(_isMainWaiting, true)) {
            if (_mainScene) {
                _mainScene->IsHided = true;
            }
            // A scene that cannot play its hide clip counts as hidden at once.
            if (!PlayClip(*Root(), _clipOutName, "Scene")) {
                State = TransitionState::Animation;
            }
        }
    } else if (State == TransitionState::Animation) {
        // With the main screen still hidden, the first step here starts its show clip. The
        // exchange clears _isMainWaiting, so later steps only wait for the flag to drop.
        if (!_mainScene || !_mainScene->IsHided) {
            State = TransitionState::Finished;
        } else if (std::exchange(_isMainWaiting, false) && !PlayClip(*_mainScene, _clipInName, "Scene")) {
            // Nothing else would show the main screen again.
            _mainScene->IsHided = false;
        }
    }
}

}  // namespace Quorin
