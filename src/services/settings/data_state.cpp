/*
 * Keeps values of mixed types in a tree addressed by dotted paths, and puts that tree in front of
 * the stored preferences. The service's typed `Get` and `Set` look in the tree, go to
 * `ReadFromPrefs` or `WriteToPrefs` when the preferences are involved, and store through
 * `Replace`, which also tells the listeners. The two preference methods choose a format by the
 * runtime type, since a virtual method cannot be a template. `Walk` only looks a path up, while
 * `Replace` creates the nodes that are missing.
 */
#include "services/settings/data_state.h"

#include <algorithm>

#include "base/text.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "services/custom_prefs.h"
#include "services/service_registration.h"
#include "services/settings/stored_objects.h"

namespace Modules::General {

namespace {

constexpr char PATH_SEPARATOR = '.';

/// Owned by the container or by the initialization queue, which last for the run.
Base::Static<IDataStateService*> instance;

// The cast is unchecked, so a caller must have compared the `Type` with `T` first.
template <class T>
T& As(void* value) {
    return *static_cast<T*>(value);
}

template <class T>
const T& As(const void* value) {
    return *static_cast<const T*>(value);
}

}  // namespace

void DataState::Remove(const std::string& valueName) {
    const auto [leaf, name] = Walk(valueName);
    // With "a" and "a.b" both set, removing "a" erases its value and then the node that holds "b".
    // With only "a.b" set, the first erase finds nothing and "a.b" stays.
    if (leaf && leaf->values.erase(name) > 0) {
        leaf->leaves.erase(name);
    }
}

void DataState::AddListener(std::string valueName, DataStateListener callback) {
    _listeners.push_back({_currentGroup, std::move(valueName), std::move(callback)});
}

void DataState::RemoveListener(const std::string& valueName) {
    const auto first = std::find_if(_listeners.begin(), _listeners.end(), [&](const StateListener& listener) {
        return listener.ListenValue == valueName;
    });
    if (first != _listeners.end()) {
        _listeners.erase(first);
    }
}

void DataState::Stop(const std::string& groupName) {
    // The current group is not reset, so if it is the one stopped, listeners added later still
    // join it.
    std::erase_if(_listeners, [&](const StateListener& listener) { return listener.GroupName == groupName; });
}

const std::any* DataState::Find(const std::string& valueName) const {
    const auto [leaf, name] = Walk(valueName);
    // The pointer leads into the tree: a later `Replace` of the path changes what it points to,
    // and a `Remove` leaves it dangling.
    return leaf && leaf->values.contains(name) ? &leaf->values.at(name) : nullptr;
}

void DataState::Replace(const std::string& valueName, const std::any& oldValue, const std::any& newValue) {
    const std::vector<std::string> names = Base::Split(valueName, PATH_SEPARATOR);
    StateLeaf* leaf = _leaf.get();
    // For "a.b.c" this passes through or creates the nodes "a" and "b", and the value lands under
    // "c" in the node "b".
    for (std::size_t index = 0; index + 1 < names.size(); ++index) {
        std::unique_ptr<StateLeaf>& child = leaf->leaves[names[index]];
        if (!child) {
            child = std::make_unique<StateLeaf>();
        }
        leaf = child.get();
    }
    // Stored before the listeners run, so one that reads the path gets the new value. `oldValue`
    // must not refer to this very entry, which is overwritten here.
    leaf->values[names.back()] = newValue;

    // The list is a copy, so a callback may add or remove listeners without upsetting the loop;
    // that takes effect from the next `Replace`.
    for (const StateListener& listener : GetListeners(valueName)) {
        listener.UpdateCallback(oldValue, newValue);
    }
}

std::pair<DataState::StateLeaf*, std::string> DataState::Walk(const std::string& path) const {
    const std::vector<std::string> names = Base::Split(path, PATH_SEPARATOR);
    StateLeaf* leaf = _leaf.get();
    // A missing node makes `leaf` null and ends the loop. Nothing is created, so asking for
    // unknown paths does not grow the tree.
    for (std::size_t index = 0; leaf && index + 1 < names.size(); ++index) {
        const auto child = leaf->leaves.find(names[index]);
        leaf = child == leaf->leaves.end() ? nullptr : child->second.get();
    }
    return {leaf, names.back()};
}

std::vector<DataState::StateListener> DataState::GetListeners(const std::string& valueName) const {
    std::vector<StateListener> listeners;
    std::copy_if(_listeners.begin(), _listeners.end(), std::back_inserter(listeners),
                 [&](const StateListener& listener) { return listener.ListenValue == valueName; });
    return listeners;
}

IDataStateService& DataStateService::Instance() {
    // Once found, the pointer is kept and the container is not asked again.
    if (!*instance) {
        if (!Services::GetService<IDataStateService>()) {
            Services::CreateServiceSingleton<IDataStateService, DataStateService>(
                std::make_shared<DataStateService>());
        }
        *instance = Services::GetService<IDataStateService>().get();
    }
    return **instance;
}

void DataStateService::InitilizeService(Quorin::Ioc::IServiceContainer& container,
                                        Base::Action onCompleteCallback, ErrorCallback) {
    // The queue registers a service only after its complete callback, so setting the pointer here
    // lets `Instance` find this object before that.
    if (!Quorin::Ioc::GetService<IDataStateService>(container)) {
        *instance = this;
    }
    onCompleteCallback();
}

void DataStateService::Remove(const std::string& path) {
    // `Engine::Prefs::DeleteKey` bypasses `CustomPrefs`, so what the last read left over is
    // dropped here; otherwise a later write of the key could bring it back.
    CustomPrefs::ForgetUnread(path);
    Engine::Prefs::DeleteKey(path);
    _state.Remove(path);
}

void DataStateService::AddListener(const std::string& valueName, DataStateListener callback) {
    _state.AddListener(valueName, std::move(callback));
}

// The first `Get` of a path comes here too, so listeners hear of the value it read, with a
// default-constructed one as the old value.
void DataStateService::Replace(const std::string& path, const std::any& oldValue, const std::any& newValue) {
    _state.Replace(path, oldValue, newValue);
}

// `value` comes in holding the default, which the simple types pass on as the fallback of their
// getter.
void DataStateService::ReadFromPrefs(const std::string& key, const Base::Type& type, void* value) {
    if (type.Is<int>()) {
        As<int>(value) = CustomPrefs::GetInt(key, As<int>(value));
    } else if (type.Is<float>()) {
        As<float>(value) = CustomPrefs::GetFloat(key, As<float>(value));
    } else if (type.Is<std::string>()) {
        As<std::string>(value) = CustomPrefs::GetString(key, As<std::string>(value));
    } else if (type.Is<bool>()) {
        As<bool>(value) = CustomPrefs::GetBool(key, As<bool>(value));
    } else if (type.Is<Base::DateTime>()) {
        As<Base::DateTime>(value) = CustomPrefs::GetDateTime(key, As<Base::DateTime>(value));
    } else if (const std::string text = CustomPrefs::GetString(key); !text.empty()) {
        try {
            Base::UnreadValues unread;
            CustomPrefs::StoredObjectReader(key, &unread)
                .Read(Base::Serializer::ParseText(text), type, value);
            CustomPrefs::KeepUnread(key, std::move(unread), Base::Serializer().Write(type, value));
        } catch (const Base::FormatError& error) {
            // Text that is not JSON, or a value of another kind as a whole, changes nothing, and stays.
            Engine::Log::DefaultKept(Engine::Prefs::FilePath(), key, error.what());
            // The value still holds the caller's default. While a later write produces this same
            // document, `RestoreUnread` answers false and the unreadable text stays stored.
            CustomPrefs::KeepUnreadWhole(key, Base::Serializer().Write(type, value));
        }
    }
}

void DataStateService::WriteToPrefs(const std::string& key, const Base::Type& type, const void* value) {
    if (type.Is<int>()) {
        CustomPrefs::SetInt(key, As<int>(value));
    } else if (type.Is<float>()) {
        CustomPrefs::SetFloat(key, As<float>(value));
    } else if (type.Is<std::string>()) {
        CustomPrefs::SetString(key, As<std::string>(value));
    } else if (type.Is<bool>()) {
        CustomPrefs::SetBool(key, As<bool>(value));
    } else if (type.Is<Base::DateTime>()) {
        CustomPrefs::SetDateTime(key, As<Base::DateTime>(value));
    } else {
        Base::Value document = Base::Serializer().Write(type, value);
        // This may add members to `document`, so the text is made from it only afterwards.
        if (CustomPrefs::RestoreUnread(key, document)) {
            CustomPrefs::SetObjectText(key, Base::ToJson(document));
        }
    }
}

}  // namespace Modules::General
