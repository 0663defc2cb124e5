#pragma once

#include "engine/scene/component.h"
#include "services/singleton_behaviour.h"

enum class tmBatchingType { None = 0, Dynamic = 1, Static = 4, Skinning = 8 };

/// An object's membership of a batch. The engine merges draw calls by itself, so this only keeps the books.
class tmBatchObject : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<tmBatchObject>& type);

    tmBatchingType BatchingType() const { return _batchingType; }
    void SetBatchingType(tmBatchingType batchingType);
    bool ForcedBatching() const { return _isForced; }
    void SetForcedBatching(bool isForced) { _isForced = isForced; }

    bool IsBatched() const { return _isBatched; }
    /// Whether the mesh has changed since the object joined its batch.
    bool IsMeshModified() const { return _isMeshModified; }
    void MarkMeshModified() { _isMeshModified = _isBatched; }

    /// These two leave a static batch alone.
    void Unbatch();
    void Rebuild();

protected:
    void HandleEnable() override { Batch(); }

private:
    void Batch();

    tmBatchingType _batchingType = tmBatchingType::None;
    bool _isForced = false;
    bool _isBatched = false;
    bool _isMeshModified = false;
};

/// A singleton that the texture management can be asked for by its class name. It keeps nothing: no batch
/// object joins it, since the engine merges draw calls by itself and a `tmBatchObject` only keeps its own
/// books.
class tmBatchingManager : public SingletonBehaviour<tmBatchingManager> {};
