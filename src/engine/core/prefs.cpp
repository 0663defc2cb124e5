#include "engine/core/prefs.h"

#include <map>
#include <mutex>
#include <variant>

#include "base/errors.h"
#include "base/files.h"
#include "base/value.h"
#include "engine/core/application.h"
#include "engine/core/log.h"

namespace Engine::Prefs {

namespace {

using Stored = std::variant<std::int32_t, float, std::string>;

/// The file's three members, in the order of the alternatives of `Stored`.
constexpr const char* SECTIONS[] = {"integers", "floats", "texts"};

struct Store {
    void Read();
    void SetAside(const std::string& reason);
    std::string ToText() const;

    std::recursive_mutex lock;
    std::map<std::string, Stored, std::less<>> values;
    std::string file = Application::DataFolder() + "/preferences.json";
    bool isRead = false;
    bool isChanged = false;
    /// An unreadable file that could not be moved away must not be overwritten.
    bool isFileInTheWay = false;
};

Base::Static<Store> store;

void Store::Read() {
    if (!Base::Files::Exists(file)) {
        return;
    }
    try {
        const Base::Value document = Base::ParseJson(Base::TextOf(Base::Files::ReadBytes(file)));
        for (const auto& [key, value] : document[SECTIONS[0]].Members()) {
            values[key] = value.AsInt();
        }
        for (const auto& [key, value] : document[SECTIONS[1]].Members()) {
            values[key] = static_cast<float>(value.DoubleOr(0));
        }
        for (const auto& [key, value] : document[SECTIONS[2]].Members()) {
            values[key] = value.AsString();
        }
    } catch (const Base::Error& error) {
        values.clear();
        SetAside(error.what());
    }
}

void Store::SetAside(const std::string& reason) {
    std::string target = file + ".damaged";
    for (int number = 2; Base::Files::Exists(target); ++number) {
        target = file + ".damaged" + std::to_string(number);
    }
    try {
        Base::Files::Move(file, target);
        Log::Warning(file + " is unreadable (" + reason + "), and was set aside as " + target + ".");
    } catch (const Base::IoError& error) {
        isFileInTheWay = true;
        Log::Error(file + " is unreadable (" + reason + ") and cannot be set aside: " + error.what());
    }
}

std::string Store::ToText() const {
    Base::Value document;
    for (const char* section : SECTIONS) {
        document.Set(section, Base::Value::Object());
    }
    for (const auto& [key, stored] : values) {
        Base::Value value = std::visit([](const auto& held) { return Base::Value(held); }, stored);
        document.Find(SECTIONS[stored.index()])->Members().push_back({key, std::move(value)});
    }
    return Base::ToJson(document, Base::JsonLayout::Indented) + "\n";
}

/// Locks the store, and reads its file the first time.
std::unique_lock<std::recursive_mutex> Open() {
    std::unique_lock lock(store->lock);
    if (!std::exchange(store->isRead, true)) {
        store->Read();
    }
    return lock;
}

template <class T, class Fallback>
T Get(std::string_view key, Fallback fallback) {
    const auto lock = Open();
    const auto found = store->values.find(key);
    const T* value = found != store->values.end() ? std::get_if<T>(&found->second) : nullptr;
    return value ? *value : T(fallback);
}

void Set(std::string_view key, Stored value) {
    const auto lock = Open();
    const auto found = store->values.find(key);
    if (found == store->values.end()) {
        store->values.emplace(key, std::move(value));
        store->isChanged = true;
    } else if (found->second != value) {
        found->second = std::move(value);
        store->isChanged = true;
    }
}

}  // namespace

std::int32_t GetInt(std::string_view key, std::int32_t fallback) {
    return Get<std::int32_t>(key, fallback);
}

float GetFloat(std::string_view key, float fallback) {
    return Get<float>(key, fallback);
}

std::string GetString(std::string_view key, std::string_view fallback) {
    return Get<std::string>(key, fallback);
}

void SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}

void SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool HasKey(std::string_view key) {
    const auto lock = Open();
    return store->values.contains(key);
}

void DeleteKey(std::string_view key) {
    const auto lock = Open();
    if (store->values.erase(std::string(key)) > 0) {
        store->isChanged = true;
    }
}

void DeleteAll() {
    const auto lock = Open();
    store->values.clear();
    store->isChanged = true;
}

bool Save() {
    const auto lock = Open();
    if (!store->isChanged) {
        return true;
    }
    try {
        if (store->isFileInTheWay) {
            throw Base::IoError(store->file + " is unreadable; move it away.");
        }
        Base::Files::WriteAtomically(store->file, store->ToText());
    } catch (const Base::Error& error) {
        Log::Error(std::string("The preferences were not saved: ") + error.what());
        return false;
    }
    store->isChanged = false;
    return true;
}

}  // namespace Engine::Prefs
