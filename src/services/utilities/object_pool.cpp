/*
 * Hands out scene objects and takes them back for reuse. Pool::TakeSceneObject finds or makes the
 * group of a template; the group picks an idle unit, or creates one and registers it through
 * MarkUnit, and the pool hangs the object under the work anchor. On the way back the pool finds
 * the unit by its target, the unit passes itself to its group, and the pool notifies the
 * components and moves the object under the idle anchor. Groups hold plain pointers into the
 * pool's deque of units, from which nothing is erased.
 */
#include "services/utilities/object_pool.h"

#include "engine/core/log.h"
#include "services/extensions/collection_extensions.h"

namespace Modules::General::Pool {

using Engine::Ref;
using Engine::SceneObject;

namespace {

bool IsAlive(const PoolTarget& target) {
    return std::visit([](const auto& handle) { return static_cast<bool>(handle); }, target);
}

}  // namespace

Ref<SceneObject> PoolUnit::GetTargetGo() const {
    const auto* object = std::get_if<Ref<SceneObject>>(&_target);
    return object ? *object : nullptr;
}

void PoolUnit::Restore() {
    _parentList->RestoreUnit(*this);
}

void UnitGroup::SetTemplate(const Ref<SceneObject>& newTemplate) {
    if (_template) {
        Engine::Log::Error("You can't reset the template!");
        return;
    }
    _template = newTemplate;
}

PoolTarget UnitGroup::Take(const Base::Callback<PoolTarget()>& create) {
    // An object can be destroyed while idle, for instance with its scene. Its unit leaves the idle
    // list here but stays in the pool's deque, so CreatedCount still includes it.
    std::erase_if(_idleList, [](const PoolUnit* idle) { return !IsAlive(idle->Target()); });
    if (_idleList.empty()) {
        const PoolTarget created = create();
        // A failed creation goes back to the caller without being registered, so no unit is made
        // for it.
        if (!IsAlive(created)) {
            return created;
        }
        _idleList.push_back(&_pool->MarkUnit(created, *this));
    }
    // A new unit passes through the idle list as well, so both cases share these steps. Taking
    // from the front while RestoreUnit adds at the back means that of A and then B restored, A
    // goes out first.
    PoolUnit& unit = *ListExtensions::Dequeue(_idleList);
    _workList.push_back(&unit);
    unit._state = PoolUnitStateType::Work;
    _pool->OnTookUnit(unit);
    return unit.Target();
}

void UnitGroup::RestoreUnit(PoolUnit& unit) {
    // Restoring twice must do nothing: a second entry in the idle list would hand one object to
    // two takers.
    if (unit._state != PoolUnitStateType::Work) {
        return;
    }
    std::erase(_workList, &unit);
    _idleList.push_back(&unit);
    unit._state = PoolUnitStateType::Idle;
    _pool->OnRestoreUnit(unit);
}

Ref<SceneObject> UnitGroup::CopyTemplate() const {
    return _template ? Engine::Instantiate(_template) : nullptr;
}

Ref<SceneObject> Pool::TakeSceneObject(const Ref<SceneObject>& original) {
    // Looks at the lifetime and not at whether the object still exists, so a destroyed template
    // still reaches its group and the idle copies there.
    if (original.GetLifetime().IsEmpty()) {
        throw Base::ArgumentNullError("template");
    }
    auto entry = std::find_if(_poolCache.begin(), _poolCache.end(),
                              [&](const auto& cached) { return cached.first == original; });
    if (entry == _poolCache.end()) {
        // Units keep a pointer to their group, and adding at the end of a deque leaves references
        // to its elements valid. Iterators do not survive it, so entry is fetched anew.
        _poolCache.emplace_back(original, UnitGroup(*this)).second.SetTemplate(original);
        entry = std::prev(_poolCache.end());
    }
    return entry->second.TakeUnit<SceneObject>();
}

Ref<SceneObject> Pool::TakeSceneObject(const Engine::Component& original) {
    return TakeSceneObject(Ref(original.Owner()));
}

bool Pool::Restore(const PoolTarget& target) {
    // Variants are equal only when they hold the same alternative, so a unit made for a component
    // is not found by its scene object. The search is linear over all units made so far.
    const auto unit = std::ranges::find(_unitGroupMark, target, &PoolUnit::Target);
    if (unit == _unitGroupMark.end()) {
        return false;
    }
    unit->Restore();
    return true;
}

PoolUnit& Pool::MarkUnit(PoolTarget target, UnitGroup& holder) {
    return _unitGroupMark.emplace_back(std::move(target), holder);
}

void Pool::OnTookUnit(const PoolUnit& unit) {
    if (const Ref<SceneObject> object = unit.GetTargetGo()) {
        object->GetTransform().SetParent(_poolManager->WorkAnchor());
    }
}

void Pool::OnRestoreUnit(const PoolUnit& unit) {
    const Ref<SceneObject> object = unit.GetTargetGo();
    if (!object) {
        return;
    }
    // The components are told before the move, while the object is not yet under the inactive idle
    // anchor.
    for (const auto& restorable : object->GetComponents<IPoolRestorable>()) {
        restorable->Restore();
    }
    object->GetTransform().SetParent(_poolManager->IdleAnchor());
}

PoolManager& PoolManager::Instance() {
    static Base::Static<PoolManager> instance;
    return *instance;
}

Pool& PoolManager::MakePool(const std::string& poolName) {
    // An existing name returns its pool unchanged. Map nodes stay in place, so references handed
    // out earlier survive the adding of more pools.
    return _pools.try_emplace(poolName, *this).first->second;
}

Ref<Engine::Transform> PoolManager::WorkAnchor() {
    EnsureAnchors();
    return _workAnchor;
}

Ref<Engine::Transform> PoolManager::IdleAnchor() {
    EnsureAnchors();
    return _idleAnchor;
}

void PoolManager::EnsureAnchors() {
    // If either anchor is gone, both are made anew under a new root.
    if (_workAnchor && _idleAnchor) {
        return;
    }
    Engine::Transform& root = SceneObject::Create("PoolManager")->GetTransform();
    _workAnchor = SceneObject::Create("Work", root)->GetTransform();
    _idleAnchor = SceneObject::Create("Idle", root)->GetTransform();
    _idleAnchor->Owner().SetActive(false);
}

}  // namespace Modules::General::Pool
