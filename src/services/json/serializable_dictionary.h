/*
 * Keeps a sorted map for lookups next to the two lists it is loaded from. The descriptor exposes
 * the lists as properties, and setting either one rebuilds the map from both, which throws away
 * what was changed through Set, Add, Remove or Clear. Reading the properties gives back the lists
 * as they were last set, not the map. Keys need an ordering, as the map sorts by them.
 */
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "base/errors.h"
#include "base/type_builder.h"

namespace Modules::General {

/// Marks a field that an editor shows as a table of keys and values.
struct SerializableDictionaryAttribute {};

/// A dictionary that is authored as two lists, "keysList" and "valuesList". Changes at run time do not reach
/// the lists.
template <class TKey, class TValue>
class SerializableDictionary {
public:
    static void Describe(Base::TypeBuilder<SerializableDictionary>& type) {
        using Self = SerializableDictionary;
        type.Property(
                "keysList", [](Self& self) { return self._keysList; }, &Self::SetKeysList)
            .Property(
                "valuesList", [](Self& self) { return self._valuesList; }, &Self::SetValuesList);
    }

    int Count() const { return static_cast<int>(_dictionary.size()); }
    auto begin() const { return _dictionary.begin(); }
    auto end() const { return _dictionary.end(); }

    // Keys come in sorted order, not in the order of the list. Values walks the same map, so equal
    // positions in the two results belong together.
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        for (const auto& entry : _dictionary) {
            keys.push_back(entry.first);
        }
        return keys;
    }

    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        for (const auto& entry : _dictionary) {
            values.push_back(entry.second);
        }
        return values;
    }

    // The reference points into the map, so it ends when the entry is removed or a list is set
    // again.
    const TValue& Get(const TKey& key) const {
        if (!ContainsKey(key)) {
            throw Base::KeyNotFoundError("The key is not in the dictionary.");
        }
        return _dictionary.at(key);
    }

    // Returns a copy, and a missing key does not throw or add an entry.
    TValue Get(const TKey& key, TValue defaultValue) const { return TryGetValue(key).value_or(defaultValue); }

    std::optional<TValue> TryGetValue(const TKey& key) const {
        return ContainsKey(key) ? std::optional(_dictionary.at(key)) : std::nullopt;
    }

    void Set(const TKey& key, TValue value) { _dictionary.insert_or_assign(key, std::move(value)); }

    // Unlike Set, this refuses a key that is present and leaves its old value in place.
    void Add(const TKey& key, TValue value) {
        if (!_dictionary.emplace(key, std::move(value)).second) {
            throw Base::ArgumentError("The key is already in the dictionary.", "key");
        }
    }

    bool Remove(const TKey& key) { return _dictionary.erase(key) > 0; }
    void Clear() { _dictionary.clear(); }
    bool ContainsKey(const TKey& key) const { return _dictionary.contains(key); }

    // Looks through the entries one by one, and needs TValue to have an equality operator.
    bool ContainsValue(const TValue& value) const {
        return std::any_of(begin(), end(), [&](const auto& entry) { return entry.second == value; });
    }

private:
    void SetKeysList(std::vector<TKey> keys) {
        _keysList = std::move(keys);
        OnAfterDeserialize();
    }

    void SetValuesList(std::vector<TValue> values) {
        _valuesList = std::move(values);
        OnAfterDeserialize();
    }

    /// A key without a value is ignored, and of equal keys the last holds.
    void OnAfterDeserialize() {
        Clear();
        // Runs after each setter, so the lists may arrive in either order: with one still empty
        // the shorter length is 0 and the map stays empty. Keys a, b, a with values 1, 2, 3 give a
        // = 3 and b = 2.
        for (std::size_t index = 0; index < std::min(_keysList.size(), _valuesList.size()); ++index) {
            Set(_keysList[index], _valuesList[index]);
        }
    }

    std::vector<TKey> _keysList;
    std::vector<TValue> _valuesList;
    std::map<TKey, TValue> _dictionary;
};

}  // namespace Modules::General
