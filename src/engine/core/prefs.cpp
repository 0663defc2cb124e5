#include "engine/core/prefs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <variant>

#include "base/errors.h"
#include "base/files.h"
#include "base/value.h"
#include "engine/core/application.h"
#include "engine/core/kept_file.h"
#include "engine/core/log.h"

namespace Engine::Prefs {

namespace {

using Stored = std::variant<std::int32_t, float, std::string>;

/// The file's three members, in the order of the alternatives of `Stored`.
constexpr const char* SECTIONS[] = {"integers", "floats", "texts"};

using Values = std::map<std::string, Stored, std::less<>>;

/// Hears of a value that is not taken: its place, as "integers.key", and why.
using Skipped = std::function<void(const std::string& place, const std::string& why)>;

/// One value of its section's kind, or why it is not.
std::variant<Stored, std::string> Take(std::size_t section, const Base::Value& value) {
    try {
        if (section == 0) {
            return Stored(value.AsInt());
        }
        if (section == 1) {
            const auto number = static_cast<float>(value.AsDouble());
            if (std::isinf(number) && std::isfinite(value.AsDouble())) {
                return Base::ToJson(value) + " is out of range";
            }
            return Stored(number);
        }
        return Stored(value.AsString());
    } catch (const Base::Error& error) {
        return std::string(error.what());
    }
}

/// A member of the file that is not taken, as it was read: a value that a later version may have written,
/// under its section, or a member of the document that is no section of this version's (empty `section`).
struct Unread {
    std::string section;
    Base::Value::Member member;
};

/// Throws for text that is not a preferences file: cut, garbled, empty, or another program's document. A
/// value that a later version may have written, of another kind or out of range, is left out and told to
/// `skipped`, and kept in `unread`: its key keeps its default, and the rest is read.
Values Parse(const std::string& text, const Skipped& skipped = nullptr,
             std::vector<Unread>* unread = nullptr) {
    const Base::Value document = Base::ParseJson(text);
    if (!document.IsObject() ||
        std::ranges::none_of(SECTIONS, [&](const char* section) { return document[section].IsObject(); })) {
        throw Base::FormatError("it has no \"integers\", \"floats\" or \"texts\" object");
    }
    Values values;
    for (const Base::Value::Member& member : document.Members()) {
        const auto* known = std::ranges::find(SECTIONS, member.name);
        if (known == std::end(SECTIONS) || !member.value.IsObject()) {
            if (skipped && known != std::end(SECTIONS)) {
                skipped(member.name, "expected an object, found " + std::string(member.value.KindName()));
            }
            if (unread) {
                unread->push_back({{}, member});
            }
            continue;
        }
        const auto section = static_cast<std::size_t>(known - std::begin(SECTIONS));
        for (const auto& [key, value] : member.value.Members()) {
            auto taken = Take(section, value);
            if (auto* stored = std::get_if<Stored>(&taken)) {
                values[key] = std::move(*stored);
                continue;
            }
            if (skipped) {
                skipped(member.name + "." + key, std::get<std::string>(taken));
            }
            if (unread) {
                unread->push_back({member.name, {key, value}});
            }
        }
    }
    return values;
}

/// The keys that only grow, declared by their owners.
struct GrowingKey {
    std::string key;
    Growing::Kind kind;
    bool isPrefix;

    bool Matches(std::string_view name) const { return isPrefix ? name.starts_with(key) : name == key; }
};

struct GrowingKeys {
    std::mutex lock;
    std::vector<GrowingKey> keys;
};

/// Declared once for the process, as types are, and not torn down with the engine.
GrowingKeys& Declared() {
    static GrowingKeys declared;
    return declared;
}

/// The growing values of either document, by their places in it.
std::vector<Growing> GrowingIn(const Base::Value& stored, const Base::Value& made) {
    const std::lock_guard guard(Declared().lock);
    std::vector<Growing> growing;
    for (const char* section : SECTIONS) {
        std::set<std::string> names;
        for (const Base::Value* document : {&stored, &made}) {
            const Base::Value* values = document->IsObject() ? document->Find(section) : nullptr;
            if (values && values->IsObject()) {
                for (const Base::Value::Member& member : values->Members()) {
                    names.insert(member.name);
                }
            }
        }
        for (const std::string& name : names) {
            const auto declared = std::ranges::find_if(
                Declared().keys, [&](const GrowingKey& key) { return key.Matches(name); });
            if (declared != Declared().keys.end()) {
                growing.push_back({{section, name}, declared->kind});
            }
        }
    }
    return growing;
}

std::string TakeUp(const std::string& stored, const std::string& made, const std::string* base) {
    const Base::Value storedValues = Base::ParseJson(stored);
    const Base::Value madeValues = Base::ParseJson(made);
    const std::optional<Base::Value> baseValues = base ? std::optional(Base::ParseJson(*base)) : std::nullopt;
    std::vector<Growing> growing = GrowingIn(storedValues, madeValues);
    return Base::ToJson(
               TakeUpDocuments(storedValues, madeValues, growing, baseValues ? &*baseValues : nullptr),
               Base::JsonLayout::Indented) +
           "\n";
}

struct Store {
    std::string ToText() const;

    /// Forgets what was not read under the key, which the game has given a value of its own or erased.
    /// Whether there was any.
    bool Forget(std::string_view key) {
        return std::erase_if(unread, [&](const Unread& kept) {
                   return !kept.section.empty() && kept.member.name == key;
               }) > 0;
    }

    std::recursive_mutex lock;
    Values values;
    /// Written back as it was read, so that a later version's values outlive this one.
    std::vector<Unread> unread;
    /// With its twin, so that one damaged copy loses nothing. What neither copy holds starts empty. Values
    /// set while it could not be read give way to the stored ones, but for keys that it does not hold and
    /// the growing ones.
    Engine::KeptFile file{Application::DataFolder() + "/preferences.json",
                          [](const std::string& text) { Parse(text); }, TakeUp};
    bool isRead = false;
    bool isChanged = false;
};

Base::Static<Store> store;

std::string Store::ToText() const {
    Base::Value document;
    for (const char* section : SECTIONS) {
        document.Set(section, Base::Value::Object());
    }
    for (const auto& [key, stored] : values) {
        Base::Value value = std::visit([](const auto& held) { return Base::Value(held); }, stored);
        document.Find(SECTIONS[stored.index()])->Members().push_back({key, std::move(value)});
    }
    for (const auto& [section, member] : unread) {
        if (!section.empty()) {
            document.Find(section)->Members().push_back(member);
        } else if (Base::Value* held = document.Find(member.name); !held || held->Members().empty()) {
            // A section that was no object comes back unless the game has values of that kind now.
            document.Set(member.name, member.value);
        }
    }
    return Base::ToJson(document, Base::JsonLayout::Indented) + "\n";
}

Values ParseStored(const std::string& text, std::vector<Unread>& unread) {
    return Parse(
        text,
        [](const std::string& place, const std::string& why) {
            Log::DefaultKept(store->file.Path(), place, why);
        },
        &unread);
}

/// Locks the store, and reads its file the first time.
std::unique_lock<std::recursive_mutex> Open() {
    std::unique_lock lock(store->lock);
    if (!std::exchange(store->isRead, true)) {
        if (const std::optional<std::string> text = store->file.Read()) {
            store->values = ParseStored(*text, store->unread);
        }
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
    store->isChanged = store->Forget(key) || store->isChanged;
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

std::string FilePath() {
    return store->file.Path();
}

bool HasKey(std::string_view key) {
    const auto lock = Open();
    return store->values.contains(key);
}

void DeleteKey(std::string_view key) {
    const auto lock = Open();
    const bool wasUnread = store->Forget(key);
    if (store->values.erase(std::string(key)) > 0 || wasUnread) {
        store->isChanged = true;
    }
}

void DeleteAll() {
    const auto lock = Open();
    store->values.clear();
    store->unread.clear();
    store->isChanged = true;
}

bool Save() {
    const auto lock = Open();
    // Held back, a save takes up what the file holds as soon as it can be read.
    if (!store->isChanged && !store->file.IsHeldBack()) {
        return true;
    }
    std::string takenUp;
    try {
        if (!store->file.Write(store->ToText(), &takenUp)) {
            // Failed as before, which has been said: the next save tries again.
            return false;
        }
    } catch (const Base::Error& error) {
        Log::Error(std::string("The preferences were not saved: ") + error.what());
        return false;
    }
    if (!takenUp.empty()) {
        std::vector<Unread> unread;
        store->values = ParseStored(takenUp, unread);
        store->unread = std::move(unread);
    }
    store->isChanged = false;
    return true;
}

void DeclareGrowing(std::string key, Growing::Kind kind, bool isPrefix) {
    const std::lock_guard guard(Declared().lock);
    std::erase_if(Declared().keys, [&](const GrowingKey& declared) {
        return declared.key == key && declared.isPrefix == isPrefix;
    });
    Declared().keys.push_back({std::move(key), kind, isPrefix});
}

bool IsHeldBack() {
    const auto lock = Open();
    return store->file.IsHeldBack();
}

}  // namespace Engine::Prefs
