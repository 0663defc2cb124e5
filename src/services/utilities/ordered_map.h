#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/errors.h"

namespace Modules::General {

/// A few values by name, in the order they were added. Names compare exactly; look-ups take linear time.
template <class Value>
class OrderedMap {
public:
    using value_type = std::pair<std::string, Value>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) {
            Add(key, value);
        }
    }

    /// A key that is already there is an `ArgumentError`.
    void Add(std::string key, Value value) {
        if (Find(key)) {
            throw Base::ArgumentError("The key \"" + key + "\" has already been added.", "key");
        }
        _entries.emplace_back(std::move(key), std::move(value));
    }

    /// Replaces the value in its place, or adds it at the end.
    void Set(std::string key, Value value) {
        const auto entry = std::ranges::find(_entries, key, &value_type::first);
        if (entry == _entries.end()) {
            _entries.emplace_back(std::move(key), std::move(value));
        } else {
            entry->second = std::move(value);
        }
    }

    const Value* Find(std::string_view key) const {
        const auto entry = std::ranges::find(_entries, key, &value_type::first);
        return entry == _entries.end() ? nullptr : &entry->second;
    }

    const std::vector<value_type>& Entries() const { return _entries; }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> _entries;
};

}  // namespace Modules::General
