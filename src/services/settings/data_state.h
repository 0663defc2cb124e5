#pragma once

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/serializer.h"
#include "services/contracts/initialization.h"

namespace Modules::General {

/// Told the old and the new value of a path.
using DataStateListener = Base::Callback<void(const std::any& oldValue, const std::any& newValue)>;

/// Throws `Base::InvalidCastError` unless the value is exactly a `T`.
template <class T>
std::optional<T> DataStateCast(const std::any* value, const std::string& path) {
    if (!value) {
        return std::nullopt;
    }
    if (const T* typed = std::any_cast<T>(value)) {
        return *typed;
    }
    throw Base::InvalidCastError("The value at \"" + path + "\" is of another type.");
}

/// A tree of values addressed by dotted paths. A name may hold a value and have children at once. Reading or
/// setting a path as another type than it holds throws.
class DataState {
public:
    template <class T>
    std::optional<T> TryGet(const std::string& valueName) const {
        return DataStateCast<T>(Find(valueName), valueName);
    }

    template <class T>
    T Get(const std::string& valueName) const {
        return TryGet<T>(valueName).value_or(T());
    }

    /// Calls the listeners of exactly this path, even if the value is unchanged.
    template <class T>
    void Set(const std::string& valueName, T value) {
        Replace(valueName, Get<T>(valueName), std::move(value));
    }

    /// Takes the path's children with it, but only if the path holds a value.
    void Remove(const std::string& valueName);

    void AddListener(std::string valueName, DataStateListener callback);
    /// Only the oldest of that path.
    void RemoveListener(const std::string& valueName);
    /// Listeners added from now on join this group.
    void Listen(std::string groupName) { _currentGroup = std::move(groupName); }
    /// Removes a group's listeners.
    void Stop(const std::string& groupName);

    /// The untyped forms of `TryGet` and `Set`.
    const std::any* Find(const std::string& valueName) const;
    void Replace(const std::string& valueName, const std::any& oldValue, const std::any& newValue);

private:
    struct StateLeaf {
        std::map<std::string, std::any> values;
        std::map<std::string, std::unique_ptr<StateLeaf>> leaves;
    };

    struct StateListener {
        std::string GroupName;
        std::string ListenValue;
        DataStateListener UpdateCallback;
    };

    /// The node that the path's last name belongs to, or null, and that name.
    std::pair<StateLeaf*, std::string> Walk(const std::string& path) const;
    std::vector<StateListener> GetListeners(const std::string& valueName) const;

    std::vector<StateListener> _listeners;
    std::unique_ptr<StateLeaf> _leaf = std::make_unique<StateLeaf>();
    std::string _currentGroup = "default";
};

/// A `DataState` in front of the stored preferences, where a path is its own key.
class IDataStateService : public virtual Base::Object {
public:
    /// The first time, reads the preferences and sets what it finds.
    template <class T>
    T Get(const std::string& path, T defaultValue = {}) {
        if (!Find(path)) {
            ReadFromPrefs(path, Base::TypeOf<T>(), &defaultValue);
            Replace(path, T(), defaultValue);
        }
        return TryGet<T>(path).value_or(std::move(defaultValue));
    }

    /// Does not read the preferences.
    template <class T>
    std::optional<T> TryGet(const std::string& path) const {
        return DataStateCast<T>(Find(path), path);
    }

    template <class T>
    void Set(const std::string& path, const T& value, bool writeToPrefs = false) {
        // Read the old value first: a set of the wrong type must throw before the preferences are written.
        const T oldValue = TryGet<T>(path).value_or(T());
        if (writeToPrefs) {
            WriteToPrefs(path, Base::TypeOf<T>(), &value);
        }
        Replace(path, oldValue, value);
    }

    /// From the preferences too.
    virtual void Remove(const std::string& path) = 0;
    virtual void AddListener(const std::string& valueName, DataStateListener callback) = 0;
    virtual void RemoveListener(const std::string& valueName) = 0;

protected:
    virtual const std::any* Find(const std::string& path) const = 0;
    virtual void Replace(const std::string& path, const std::any& oldValue, const std::any& newValue) = 0;
    /// Leaves the value as it is when the key is missing.
    virtual void ReadFromPrefs(const std::string& key, const Base::Type& type, void* value) = 0;
    virtual void WriteToPrefs(const std::string& key, const Base::Type& type, const void* value) = 0;
};

class DataStateService : public IDataStateService, public InitializationQueue::IInitializableService {
public:
    /// The registered service; when there is none, a new one is registered.
    static IDataStateService& Instance();

    void InitilizeService(Quorin::Ioc::IServiceContainer& container, Base::Action onCompleteCallback,
                          ErrorCallback onErrorCallback) override;

    void Remove(const std::string& path) override;
    void AddListener(const std::string& valueName, DataStateListener callback) override;
    void RemoveListener(const std::string& valueName) override { _state.RemoveListener(valueName); }

private:
    const std::any* Find(const std::string& path) const override { return _state.Find(path); }
    void Replace(const std::string& path, const std::any& oldValue, const std::any& newValue) override;
    void ReadFromPrefs(const std::string& key, const Base::Type& type, void* value) override;
    void WriteToPrefs(const std::string& key, const Base::Type& type, const void* value) override;

    DataState _state;
};

}  // namespace Modules::General
