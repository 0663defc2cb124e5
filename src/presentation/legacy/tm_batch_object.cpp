/*
 * Keeps the flags that say whether an object is in a batch and whether its mesh has changed since;
 * joining anew clears the mesh flag.
 */
#include "presentation/legacy/tm_batch_object.h"

#include "base/type_builder.h"

void tmBatchObject::Describe(Base::TypeBuilder<tmBatchObject>& type) {
    type.Field("batchingType", &tmBatchObject::_batchingType)
        .Field("forcedBatching", &tmBatchObject::_isForced);
}

void tmBatchObject::SetBatchingType(tmBatchingType batchingType) {
    if (batchingType != _batchingType) {
        _batchingType = batchingType;
        Batch();
    }
}

void tmBatchObject::Unbatch() {
    if (_batchingType != tmBatchingType::Static) {
        _isBatched = false;
        _isMeshModified = false;
    }
}

void tmBatchObject::Rebuild() {
    if (_batchingType != tmBatchingType::Static) {
        Batch();
    }
}

void tmBatchObject::Batch() {
    // With None the object counts as unbatched, so `MarkMeshModified` leaves its flag false.
    _isBatched = _batchingType != tmBatchingType::None;
    _isMeshModified = false;
}
