#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

namespace Modules::General::Pool {

/// For a component of a pooled object: called as the object goes back to the pool.
class IPoolRestorable {
public:
    virtual ~IPoolRestorable() = default;
    virtual void Restore() = 0;
};

/// For whoever takes objects to call; the pool does not.
class IPoolRespawnable {
public:
    virtual ~IPoolRespawnable() = default;
    virtual void Respawn() = 0;
};

enum class PoolUnitStateType { None = 0, Idle = 1, Work = 2 };

class Pool;
class PoolManager;
class UnitGroup;

/// One object of a pool.
class PoolUnit {
public:
    PoolUnit(Engine::Ref<Engine::SceneObject> target, UnitGroup& parentList)
        : _target(std::move(target)), _parentList(&parentList) {}

    PoolUnitStateType State() const { return _state; }
    const Engine::Ref<Engine::SceneObject>& GetTargetGo() const { return _target; }
    void Restore();

private:
    friend class UnitGroup;

    Engine::Ref<Engine::SceneObject> _target;
    UnitGroup* _parentList;
    PoolUnitStateType _state = PoolUnitStateType::Idle;
};

/// The copies of one template.
class UnitGroup {
public:
    explicit UnitGroup(Pool& pool) : _pool(&pool) {}

    void SetTemplate(const Engine::Ref<Engine::SceneObject>& newTemplate);
    /// The one that has been idle longest, or else a new one; null when the template is gone too.
    PoolUnit* TakeUnit();
    void RestoreUnit(PoolUnit& unit);

private:
    PoolUnit* CreateNewUnit();

    Pool* _pool;
    std::deque<PoolUnit*> _idleList;
    std::vector<PoolUnit*> _workList;
    Engine::Ref<Engine::SceneObject> _template;
};

/// Hands out copies of templates, and takes them back to hand them out again.
class Pool {
public:
    explicit Pool(PoolManager& poolManager) : _poolManager(&poolManager) {}
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    int CreatedCount() const { return static_cast<int>(_unitGroupMark.size()); }

    /// Throws for an empty handle. A template that was destroyed yields only its idle copies.
    Engine::Ref<Engine::SceneObject> TakeSceneObject(const Engine::Ref<Engine::SceneObject>& original);
    /// Pools the component's whole object.
    Engine::Ref<Engine::SceneObject> TakeSceneObject(const Engine::Component& original);

    /// False for an object that this pool did not make. An idle one stays as it is.
    bool Restore(const Engine::Ref<Engine::SceneObject>& target);

private:
    friend class UnitGroup;

    PoolUnit& MarkUnit(const Engine::Ref<Engine::SceneObject>& target, UnitGroup& holder);
    void OnTookUnit(const PoolUnit& unit);
    void OnRestoreUnit(const PoolUnit& unit);

    PoolManager* _poolManager;
    /// By the template's identity, which a handle keeps after the template is gone.
    std::deque<std::pair<Engine::Ref<Engine::SceneObject>, UnitGroup>> _poolCache;
    /// By instance id.
    std::map<int, PoolUnit> _unitGroupMark;
};

/// Keeps the pools, and the object "PoolManager" under which their objects hang. When that is unloaded with
/// its scene, the pooled objects go with it and the next request makes another.
class PoolManager {
public:
    static PoolManager& Instance();

    PoolManager() { EnsureAnchors(); }

    General::Pool::Pool& Pool() { return MakePool("Pool"); }
    General::Pool::Pool& MakePool(const std::string& poolName);

    Engine::Ref<Engine::Transform> WorkAnchor();
    /// Inactive, so that moving an object here hides it.
    Engine::Ref<Engine::Transform> IdleAnchor();

private:
    void EnsureAnchors();

    std::map<std::string, General::Pool::Pool> _pools;
    Engine::Ref<Engine::Transform> _workAnchor;
    Engine::Ref<Engine::Transform> _idleAnchor;
};

}  // namespace Modules::General::Pool
