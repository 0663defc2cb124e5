#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/callback.h"
#include "services/extensions/collection_extensions.h"

/// Those who wait for something by key, to be answered all at once. Main thread only.
template <class T>
class CallbackCache {
public:
    using Callback = Base::Callback<void(const T&)>;

    /// An equal callback waits only once for a key.
    void AddCallback(const std::string& key, const Callback& callback) {
        ArrayExtension::AddExclusive(_callbacks[key], callback);
    }

    /// Answers and forgets the key, and says whether anybody was waiting. An exception leaves the key as it
    /// was.
    bool Call(std::string key, const T& arg) {
        if (!DoesCallersExist(key)) {
            return false;
        }
        // By index: a callback may add others, or remove them all.
        for (std::size_t index = 0; DoesCallersExist(key) && index < _callbacks[key].size(); ++index) {
            _callbacks[key][index](arg);
        }
        RemoveAll(key);
        return true;
    }

    bool DoesCallersExist(const std::string& key) const { return _callbacks.contains(key); }
    void RemoveAll(const std::string& key) { _callbacks.erase(key); }

private:
    std::map<std::string, std::vector<Callback>> _callbacks;
};
