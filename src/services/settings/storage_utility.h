/*
 * Loads, saves and removes texts by key through a storage that can be exchanged. `StorageUtility`
 * owns one `IStorage`, prepares it in its constructor and then hands each call on unchanged; the
 * storage used by default passes them to `CustomPrefs`.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/statics.h"
#include "services/custom_prefs.h"

namespace Modules::General::Utilities::StorageUtility {

class IStorage {
public:
    // Must be virtual, because `StorageUtility` deletes its storage through this base.
    virtual ~IStorage() = default;

    // `StorageUtility` calls this once, before it loads, saves or removes anything.
    virtual void Initialize() = 0;
    /// Empty for a missing key.
    virtual std::string Load(std::string_view key) = 0;
    virtual void Save(std::string_view key, std::string_view value) = 0;
    virtual void Remove(std::string_view key) = 0;
};

/// Keeps the texts in the stored preferences. Only a removal reaches the disk at once.
class AndroidPrefsStorage : public IStorage {
public:
    void Initialize() override {}
    std::string Load(std::string_view key) override { return CustomPrefs::GetString(key); }
    void Save(std::string_view key, std::string_view value) override { CustomPrefs::SetString(key, value); }
    void Remove(std::string_view key) override { CustomPrefs::DeleteKey(key); }
};

class EditorStorage : public AndroidPrefsStorage {};

/// Texts by key, wherever the platform keeps them best.
class StorageUtility {
public:
    static StorageUtility& Instance() {
        static Base::Static<StorageUtility> instance;
        return *instance;
    }

    // `storage` must not be null, as the body calls it at once. One passed here serves this object
    // only and does not change what `Instance` uses.
    explicit StorageUtility(std::unique_ptr<IStorage> storage = std::make_unique<AndroidPrefsStorage>())
        : _concreteStorage(std::move(storage)) {
        _concreteStorage->Initialize();
    }

    std::string Load(std::string_view key) { return _concreteStorage->Load(key); }
    void Save(std::string_view key, std::string_view value) { _concreteStorage->Save(key, value); }
    void Remove(std::string_view key) { _concreteStorage->Remove(key); }

private:
    std::unique_ptr<IStorage> _concreteStorage;
};

}  // namespace Modules::General::Utilities::StorageUtility
