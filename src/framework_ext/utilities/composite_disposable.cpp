#include "framework_ext/utilities/composite_disposable.h"

#include <algorithm>
#include <utility>

#include "base/errors.h"

namespace Modules::Quorin {

const std::vector<CompositeDisposable::Item>& CompositeDisposable::Items() const {
    RequireLive();
    return _items;
}

void CompositeDisposable::Add(Item item) {
    RequireLive();
    if (item) {
        _items.push_back(std::move(item));
    }
}

bool CompositeDisposable::Contains(const Item& item) const {
    RequireLive();
    return item && std::ranges::find(_items, item) != _items.end();
}

bool CompositeDisposable::Remove(const Item& item) {
    if (!Contains(item)) {
        return false;
    }
    _items.erase(std::ranges::find(_items, item));
    return true;
}

void CompositeDisposable::Clear() {
    RequireLive();
    _items.clear();
}

void CompositeDisposable::Dispose() {
    // One at a time: an item may change the collection, and one that throws must leave the rest for a retry.
    while (!_items.empty()) {
        const Item item = std::move(_items.front());
        _items.erase(_items.begin());
        if (item) {
            item->Dispose();
        }
    }
    _isDisposed = true;
}

void CompositeDisposable::RequireLive() const {
    if (_isDisposed) {
        throw Base::ObjectDisposedError("CompositeDisposable");
    }
}

}  // namespace Modules::Quorin
