#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "base/object.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace Base {
template <class T>
class TypeBuilder;
}

namespace Engine {

class Component;
class SceneObject;
class Transform;

/// One capability of a scene object, which owns it. Made by `SceneObject::AddComponent` or from an asset,
/// never directly; it has no owner yet while its constructor runs.
///
/// An exception that leaves a `Handle...` callback is logged and ends only that call.
class Component : public virtual Base::Object, public Base::Tracked {
public:
    Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return _isEnabled; }
    void SetEnabled(bool isEnabled);
    /// True from `HandleEnable` until `HandleDisable`.
    bool IsActiveAndEnabled() const { return _isAwake; }
    /// True from `HandleCreate` on. Before that, setters are being called by the asset loader.
    bool IsCreated() const { return _isCreated; }

    /// The owner's first component that is a `T`, which may be an interface.
    template <class T>
    Ref<T> GetComponent() const {
        for (const auto& sibling : Siblings()) {
            if (T* match = dynamic_cast<T*>(sibling.get())) {
                return {match, sibling->GetLifetime()};
            }
        }
        return {};
    }

    /// Runs the routine at once, up to its first wait. It ends when this component is destroyed or its
    /// object becomes inactive, but not when the component is merely disabled. On an inactive object
    /// nothing starts, and a warning says so.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(const RoutineHandle& routine) { routine.Stop(); }
    void StopRoutines(std::string_view name);
    void StopAllRoutines();

    /// Receives what `PostMessage` sent to the owner; says whether it knows the method.
    virtual bool HandleMessage(const std::string& method, const std::string& text);

protected:
    /// Once, when the object is first active, even if this component is disabled. All authored fields of
    /// the scene or template are set by then.
    virtual void HandleCreate() {}
    virtual void HandleEnable() {}
    /// Once, later in the frame of the first enabling, and before the first `HandleFrame`.
    virtual void HandleStart() {}
    virtual void HandleDisable() {}
    /// Only after a `HandleCreate`. Handles to everything that is destroyed along with it still work.
    virtual void HandleDestroy() {}
    /// These two reach every created component on an active object.
    virtual void HandlePause(bool /*isPaused*/) {}
    virtual void HandleQuit() {}

    // The next three reach every created component on an active object, enabled or not.

    /// The owner's rectangle changed size. Also sent once when it is first active.
    virtual void HandleRectChange() {}
    /// The owner or one of its ancestors got another parent.
    virtual void HandleParentChange() {}
    /// A child was added, removed, reordered, or switched on or off.
    virtual void HandleChildrenChange() {}

private:
    friend class SceneObject;
    friend class World;

    // Override these like the others. They are private because the defaults take the component off the
    // frame's lists, so an override must not call them. Components step in the order they started.
    virtual void HandleFrame() { _wantsFrame = false; }
    virtual void HandleLateFrame() { _wantsLateFrame = false; }

    const std::vector<std::unique_ptr<Component>>& Siblings() const;

    SceneObject* _owner = nullptr;
    std::vector<std::shared_ptr<RunningRoutine>> _routines;
    bool _isEnabled = true;
    bool _isCreated = false;
    bool _isAwake = false;
    bool _isStartQueued = false;
    bool _isDying = false;
    bool _wantsFrame = true;
    bool _wantsLateFrame = true;
};

}  // namespace Engine
