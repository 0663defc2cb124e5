#include "base/statics.h"

#include <mutex>

namespace Base::Detail {

namespace {

std::recursive_mutex cellLock;
StaticCell* newestCell = nullptr;

}  // namespace

void* StaticCell::Fill(Create create, Destroy destroy) {
    const std::lock_guard lock(cellLock);
    if (!HasValue()) {
        _value.store(create(), std::memory_order_release);
        _destroy = destroy;
        _older = std::exchange(newestCell, this);
    }
    return _value;
}

void StaticCell::ResetAll() {
    // A destructor may bring a destroyed static back; it then joins the list again and goes next.
    std::unique_lock lock(cellLock);
    while (StaticCell* cell = newestCell) {
        newestCell = cell->_older;
        // Unlocked, since a destructor may wait for a thread that uses statics.
        lock.unlock();
        cell->_destroy(cell->_value);
        cell->_value = nullptr;
        lock.lock();
    }
}

}  // namespace Base::Detail
