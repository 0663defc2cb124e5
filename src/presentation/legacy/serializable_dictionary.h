/*
 * Holds key and value pairs as a list that can be described to the type builder, with a map built
 * from it for lookup by key. Keys and TryGetValue read the map, while Count and TryGetIndexOfKey
 * read the list itself. Code that changes the pairs should therefore do so before the first
 * lookup.
 */
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "base/type_builder.h"
#include "services/custom_debug.h"

namespace Presentation {

template <class TKey, class TValue>
class SerializablePairBase {
public:
    virtual ~SerializablePairBase() = default;

    virtual const TKey& PairKey() const = 0;
    virtual void SetPairKey(TKey key) = 0;
    virtual const TValue& PairValue() const = 0;
    virtual void SetPairValue(TValue value) = 0;
};

template <class TKey, class TValue>
class SerializablePair : public SerializablePairBase<TKey, TValue> {
public:
    static void Describe(Base::TypeBuilder<SerializablePair>& type) {
        type.Field("pairKey", &SerializablePair::pairKey).Field("pairValue", &SerializablePair::pairValue);
    }

    SerializablePair() = default;
    SerializablePair(TKey key, TValue value) : pairKey(std::move(key)), pairValue(std::move(value)) {}

    const TKey& PairKey() const override { return pairKey; }
    void SetPairKey(TKey key) override { pairKey = std::move(key); }
    const TValue& PairValue() const override { return pairValue; }
    void SetPairValue(TValue value) override { pairValue = std::move(value); }

private:
    TKey pairKey{};
    TValue pairValue{};
};

/// A dictionary that an asset stores as a list of pairs. Of two pairs with one key, the later wins.
template <class TKey, class TValue, class TPair = SerializablePair<TKey, TValue>>
class SerializableDictionary {
public:
    static void Describe(Base::TypeBuilder<SerializableDictionary>& type) {
        type.Field("pairData", &SerializableDictionary::pairData);
    }

    /// Built on first use and never again: only `Count` and `TryGetIndexOfKey` see later changes to the
    /// pairs.
    const std::map<TKey, TValue>& CachedDictionary() const {
        if (!cachedDictionary) {
            cachedDictionary.emplace();
            for (const TPair& pair : pairData) {
                // The result's second part is false when the key was there already; its value has
                // been replaced by then. Pairs (a, 1) and (a, 2) log one error and leave a with 2.
                if (!cachedDictionary->insert_or_assign(pair.PairKey(), pair.PairValue()).second) {
                    CustomDebug::LogError("Duplicate keys in serializable dicitonary");
                }
            }
        }
        return *cachedDictionary;
    }

    // Counts pairs, so with duplicate keys it is larger than the number of keys.
    int Count() const { return static_cast<int>(pairData.size()); }

    // The keys come in the map's sorted order without duplicates, so a place in this list is not
    // an index into the pairs.
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        for (const auto& [key, value] : CachedDictionary()) {
            keys.push_back(key);
        }
        return keys;
    }

    std::optional<TValue> TryGetValue(const TKey& key) const {
        const auto found = CachedDictionary().find(key);
        return found == CachedDictionary().end() ? std::nullopt : std::optional(found->second);
    }

    std::optional<int> TryGetIndexOfKey(const TKey& key) const {
        // Searches from the end to agree with the map, where the later pair wins: for keys a, b, a
        // the index of a is 2. An empty list starts at -1 and skips the loop.
        for (int index = Count() - 1; index >= 0; --index) {
            if (pairData[index].PairKey() == key) {
                return index;
            }
        }
        return std::nullopt;
    }

    std::vector<TPair> pairData;

private:
    // Mutable because the const lookups fill it. Unset means not built, which differs from a map
    // built from no pairs.
    mutable std::optional<std::map<TKey, TValue>> cachedDictionary;
};

}  // namespace Presentation
