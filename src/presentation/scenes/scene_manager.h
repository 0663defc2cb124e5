#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "presentation/scenes/scene_transition.h"

namespace Quorin {

/// Opens, hides and closes scenes, and passes the back key to the newest. A scene is asked for by its base
/// name and lives under a numbered one, such as "Settings_01", so that it can be open more than once.
///
///     SceneManager::Instance()->SwitchScene(SelfAnimatibleOutTransition(Owner().GetScene()),
///                                           SelfAnimatibleInTransition("Gameplay", data),
///                                           SceneManager::TransitionType::Sequentially);
class SceneManager : public Engine::Component {
public:
    enum class TransitionType {
        SameTime,
        /// The new scene loads when the old one has left.
        Sequentially,
        /// The old scene leaves when the new one has come in.
        LoadNewFirst,
    };

    /// Empty when first asked for while the game is shutting down.
    static Engine::Ref<SceneManager> Instance();

    /// The base names, each from the request to load it until the request to unload it.
    const std::vector<std::string>& CurrentOpenedScenes() const { return currentOpenedScenes; }
    /// Whether any of them contains "Dialog".
    bool IsDialogOpened() const;

    void LoadScene(const Transition& inTransition);
    void UnloadScene(const Transition& outTransition);
    void SwitchScene(const Transition& outTransition, const Transition& inTransition, TransitionType type);

    /// A hidden scene is inactive, but stays open and keeps its turn for the back key.
    void HideScene(RootObject& root, const Transition& outTransition);
    void ShowScene(RootObject& root, const Transition& inTransition);

    /// Closes the root's scene without a transition.
    void DropScene(RootObject& root);

    /// Unloads every scene with such a root, without a transition. Their names stay among the open ones.
    template <class T>
    void UnloadAll() {
        for (const Engine::Ref<T>& root : Engine::FindComponents<T>(Engine::Search::All)) {
            Release(root, root->Owner().GetScene());
        }
    }

    /// Makes the back key reach one more root; cleared after each press.
    bool InvokeBackActionThrough = false;

private:
    void HandleCreate() override;
    void HandleFrame() override;
    /// Lets the engine free the assets that only the unloaded scene used.
    void OnSceneUnloaded(const Engine::Scene& scene);

    void Begin(const Transition& transition);
    void StepTransitions();
    void Rename(SceneTransition& transition);
    void ForgetName(const std::string& sceneName);
    void Release(const Engine::Ref<RootObject>& root, const Engine::Scene& scene);
    void PassBackKey();

    std::vector<Transition> _activeTransitions;
    std::vector<std::string> currentOpenedScenes;
    /// In the order of loading.
    std::vector<Engine::Ref<RootObject>> _history;
};

}  // namespace Quorin
