/*
 * Supplies the parts in which the preferences storage and the in-memory storage differ from their
 * common base. A definition checks its key and names its storage through `StorageId`, while the
 * storage hands out a JSON serializer and a data provider, both made anew on every call.
 */
#include "framework/storage/key_value_storages.h"

#include "engine/core/prefs.h"

#include "framework/storage/serializers.h"

namespace Quorin::IO::Storages {

namespace {

// Takes the key by value and hands it back, so that it can be used inside an initializer list and
// the key moves through without a copy.
std::string Required(std::string key) {
    if (key.empty()) {
        throw Base::ArgumentNullError("key", "Argument 'key' cannot be null or empty");
    }
    return key;
}

}  // namespace

namespace Prefs {

// The check runs while `PrefsKey` is being built, so no definition with an empty key can come into
// being.
PrefsStorageFileDefinition::PrefsStorageFileDefinition(std::string key, const Base::Type& dataType)
    : PrefsKey(Required(std::move(key))), DataType(dataType) {}

std::string PrefsStorageFileDefinition::StorageId() const {
    return PrefsStorage::ID;
}

SerializerPointer PrefsStorage::GetSerializer() const {
    auto serializer = std::make_shared<Serializers::LibJsonSerializer>();
    // What a later version may have written there is kept, not refused.
    serializer->StoredFile = Engine::Prefs::FilePath();
    return serializer;
}

std::unique_ptr<DataProviders::IKeyValueDataProvider> PrefsStorage::GetDataProvider() const {
    return std::make_unique<DataProviders::PrefsDataProvider>();
}

}  // namespace Prefs

namespace InMemoryKeyValue {

InMemoryKeyValueStorageFileDefinition::InMemoryKeyValueStorageFileDefinition(std::string key,
                                                                             const Base::Type& dataType)
    : Key(Required(std::move(key))), DataType(dataType) {}

std::string InMemoryKeyValueStorageFileDefinition::StorageId() const {
    return InMemoryKeyValueStorage::ID;
}

// No `StoredFile` is set, as these texts live in memory and no file stands behind them.
SerializerPointer InMemoryKeyValueStorage::GetSerializer() const {
    return std::make_shared<Serializers::LibJsonSerializer>();
}

std::unique_ptr<DataProviders::IKeyValueDataProvider> InMemoryKeyValueStorage::GetDataProvider() const {
    return std::make_unique<DataProviders::InMemoryKeyValueDataProvider>();
}

}  // namespace InMemoryKeyValue

}  // namespace Quorin::IO::Storages
