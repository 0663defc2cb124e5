#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

namespace Engine {

struct SceneContents : std::enable_shared_from_this<SceneContents> {
    enum class State { Loading, Loaded, Gone, Inert };

    SceneContents(std::string sceneName, State sceneState) : name(std::move(sceneName)), state(sceneState) {}

    std::string name;
    State state;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

/// The engine's own bookkeeping of scenes, objects and their callbacks. Game code never includes this.
class World {
public:
    World();
    ~World();

    static World& Current();

    // Building. An inert object belongs to no scene and gets no callbacks until it is placed.

    SceneObject& CreateInert(std::string name, SceneObject* parent = nullptr);
    /// Moves an object under `parent`, or, without one, to the roots of `scene`; then the callbacks run.
    void Move(SceneObject& object, SceneObject* parent, SceneContents* scene = nullptr);
    void Attach(SceneObject& object, std::unique_ptr<Component> component);
    std::vector<std::unique_ptr<SceneObject>>& SiblingsOf(const SceneObject& object);

    // Callbacks.

    /// Brings the object and its descendants in line with their switches.
    void UpdateActivity(SceneObject& object);
    void UpdateActivity(Component& component);
    static void TellRectChange(RectTransform& rect);
    static void TellChildrenChange(SceneObject* parent);

    void StartComponents();
    void StepComponents();
    void StepComponentsLate();
    void TellPause(bool isPaused);
    void TellQuit();

    // Destruction.

    void DestroyLater(const Ref<SceneObject>& object, const Ref<Component>& component, float delaySeconds);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    /// Also frees what was destroyed earlier, so no game code may be on the stack.
    void DestroyWhatIsDue();
    /// Frees what was destroyed earlier, so no game code may be on the stack.
    void FreeRemains();
    void DestroyEverything();

    // Scenes.

    const std::vector<std::shared_ptr<SceneContents>>& AllScenes() const { return _scenes; }
    SceneContents& PersistentScene() { return *_persistent; }
    SceneContents& HomeScene();
    static SceneContents* ContentsOf(const Scene& scene) { return scene._contents.get(); }
    std::shared_ptr<SceneContents> AddScene(std::string name, SceneContents::State state);
    void Fill(SceneContents& scene);
    void Merge(SceneContents& source, SceneContents& destination);
    void Enqueue(std::shared_ptr<SceneOperation> operation, bool isLoad);
    void RunSceneOperations();

private:
    struct Doom {
        Ref<SceneObject> object;
        Ref<Component> component;
        double time;
    };

    struct SceneRequest {
        std::shared_ptr<SceneOperation> operation;
        bool isLoad;
    };

    static void MarkActivity(SceneObject& object, std::vector<Ref<Component>>& touched);
    static void EndLifetimes(SceneObject& object);
    static void TellDestroy(Component& component);
    static void Tell(SceneObject& object, void (Component::*callback)());
    static void TellParentChange(SceneObject& object);
    static void RunPass(std::vector<Ref<Component>>& list, void (Component::*step)(),
                        bool Component::*isWanted);

    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    void Run(const SceneRequest& request);
    void Empty(SceneContents& scene);
    void Forget(SceneContents& scene);

    std::shared_ptr<SceneContents> _inert;
    std::shared_ptr<SceneContents> _persistent;
    std::vector<std::shared_ptr<SceneContents>> _scenes;
    std::vector<SceneRequest> _sceneRequests;

    std::vector<Ref<Component>> _unstarted;
    std::vector<Ref<Component>> _stepping;
    std::vector<Ref<Component>> _steppingLate;

    std::vector<Doom> _doomed;
    std::vector<std::unique_ptr<Base::Object>> _remains;
};

}  // namespace Engine
