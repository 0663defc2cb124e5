#pragma once

#include <deque>
#include <map>
#include <string>
#include <variant>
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

/// What a pool holds: a scene object, a component of one, or a plain object, which the pool owns.
using PoolTarget = std::variant<Engine::Ref<Engine::SceneObject>, Engine::Ref<Engine::Component>,
                                std::shared_ptr<Base::Object>>;

/// One object of a pool.
class PoolUnit {
public:
    PoolUnit(PoolTarget target, UnitGroup& parentList)
        : _target(std::move(target)), _parentList(&parentList) {}

    PoolUnitStateType State() const { return _state; }
    const PoolTarget& Target() const { return _target; }
    /// Empty unless the target is a scene object.
    Engine::Ref<Engine::SceneObject> GetTargetGo() const;
    void Restore();

private:
    friend class UnitGroup;

    PoolTarget _target;
    UnitGroup* _parentList;
    PoolUnitStateType _state = PoolUnitStateType::Idle;
};

/// The copies of one template, or the plain objects of one class. Always ask a group for the same type.
class UnitGroup {
public:
    explicit UnitGroup(Pool& pool) : _pool(&pool) {}

    void SetTemplate(const Engine::Ref<Engine::SceneObject>& newTemplate);

    /// The one that has been idle longest, or else a new one: a `Ref` to a copy of the template or to its
    /// component, empty when the template is gone, and for any other class a `std::shared_ptr`.
    template <class T>
    auto TakeUnit() {
        if constexpr (std::is_same_v<T, Engine::SceneObject>) {
            return std::get<Engine::Ref<T>>(Take([this] { return CopyTemplate(); }));
        } else if constexpr (std::is_base_of_v<Engine::Component, T>) {
            const auto copyComponent = [this]() -> Engine::Ref<Engine::Component> {
                const auto copy = CopyTemplate();
                return copy ? copy->GetComponent<T>() : nullptr;
            };
            return std::get<Engine::Ref<Engine::Component>>(Take(copyComponent)).template As<T>();
        } else {
            const auto construct = []() -> std::shared_ptr<Base::Object> { return std::make_shared<T>(); };
            return std::dynamic_pointer_cast<T>(std::get<std::shared_ptr<Base::Object>>(Take(construct)));
        }
    }

    void RestoreUnit(PoolUnit& unit);

private:
    PoolTarget Take(const Base::Callback<PoolTarget()>& create);
    Engine::Ref<Engine::SceneObject> CopyTemplate() const;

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
    bool Restore(const PoolTarget& target);

private:
    friend class UnitGroup;

    PoolUnit& MarkUnit(PoolTarget target, UnitGroup& holder);
    void OnTookUnit(const PoolUnit& unit);
    void OnRestoreUnit(const PoolUnit& unit);

    PoolManager* _poolManager;
    /// By the template's identity, which a handle keeps after the template is gone.
    std::deque<std::pair<Engine::Ref<Engine::SceneObject>, UnitGroup>> _poolCache;
    /// Every unit ever made; the groups point into it.
    std::deque<PoolUnit> _unitGroupMark;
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
