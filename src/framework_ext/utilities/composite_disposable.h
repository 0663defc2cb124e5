#pragma once

#include <memory>
#include <vector>

#include "framework/disposable.h"

namespace Modules::Quorin {

/// Disposes what it holds, in order. After that, everything but `Dispose` is an object-disposed error.
class CompositeDisposable final : public IDisposable {
public:
    using Item = std::shared_ptr<IDisposable>;

    explicit CompositeDisposable(std::size_t capacity = 0) { _items.reserve(capacity); }
    explicit CompositeDisposable(std::vector<Item> items) : _items(std::move(items)) {}

    int Count() const { return static_cast<int>(Items().size()); }
    const std::vector<Item>& Items() const;

    /// Ignores null.
    void Add(Item item);
    bool Contains(const Item& item) const;
    /// These two dispose nothing.
    bool Remove(const Item& item);
    void Clear();

    void Dispose() override;

private:
    void RequireLive() const;

    std::vector<Item> _items;
    bool _isDisposed = false;
};

}  // namespace Modules::Quorin
