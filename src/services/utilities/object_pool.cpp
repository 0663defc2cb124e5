#include "services/utilities/object_pool.h"

#include "engine/core/log.h"
#include "services/extensions/collection_extensions.h"

namespace Modules::General::Pool {

using Engine::Ref;
using Engine::SceneObject;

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

PoolUnit* UnitGroup::TakeUnit() {
    std::erase_if(_idleList, [](const PoolUnit* idle) { return !idle->GetTargetGo(); });
    PoolUnit* unit = _idleList.empty() ? CreateNewUnit() : ListExtensions::Dequeue(_idleList);
    if (unit) {
        _workList.push_back(unit);
        unit->_state = PoolUnitStateType::Work;
        _pool->OnTookUnit(*unit);
    }
    return unit;
}

void UnitGroup::RestoreUnit(PoolUnit& unit) {
    if (unit._state != PoolUnitStateType::Work) {
        return;
    }
    std::erase(_workList, &unit);
    _idleList.push_back(&unit);
    unit._state = PoolUnitStateType::Idle;
    _pool->OnRestoreUnit(unit);
}

PoolUnit* UnitGroup::CreateNewUnit() {
    const Ref<SceneObject> copy = _template ? Engine::Instantiate(_template) : nullptr;
    return copy ? &_pool->MarkUnit(copy, *this) : nullptr;
}

Ref<SceneObject> Pool::TakeSceneObject(const Ref<SceneObject>& original) {
    if (original.GetLifetime().IsEmpty()) {
        throw Base::ArgumentNullError("template");
    }
    auto entry = std::find_if(_poolCache.begin(), _poolCache.end(),
                              [&](const auto& cached) { return cached.first == original; });
    if (entry == _poolCache.end()) {
        _poolCache.emplace_back(original, UnitGroup(*this)).second.SetTemplate(original);
        entry = std::prev(_poolCache.end());
    }
    const PoolUnit* unit = entry->second.TakeUnit();
    return unit ? unit->GetTargetGo() : nullptr;
}

Ref<SceneObject> Pool::TakeSceneObject(const Engine::Component& original) {
    return TakeSceneObject(Ref(original.Owner()));
}

bool Pool::Restore(const Ref<SceneObject>& target) {
    if (!target || !_unitGroupMark.contains(target->InstanceId())) {
        return false;
    }
    _unitGroupMark.at(target->InstanceId()).Restore();
    return true;
}

PoolUnit& Pool::MarkUnit(const Ref<SceneObject>& target, UnitGroup& holder) {
    return _unitGroupMark.try_emplace(target->InstanceId(), target, holder).first->second;
}

void Pool::OnTookUnit(const PoolUnit& unit) {
    unit.GetTargetGo()->GetTransform().SetParent(_poolManager->WorkAnchor());
}

void Pool::OnRestoreUnit(const PoolUnit& unit) {
    const Ref<SceneObject>& object = unit.GetTargetGo();
    if (!object) {
        return;
    }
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
    if (_workAnchor && _idleAnchor) {
        return;
    }
    Engine::Transform& root = SceneObject::Create("PoolManager")->GetTransform();
    _workAnchor = SceneObject::Create("Work", root)->GetTransform();
    _idleAnchor = SceneObject::Create("Idle", root)->GetTransform();
    _idleAnchor->Owner().SetActive(false);
}

}  // namespace Modules::General::Pool
