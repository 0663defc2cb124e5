/*
 * Pairs each of two key-value storages with the definition class that addresses its entries. A
 * definition carries the key and the data type, and the storage reads both back through small
 * overrides that the template base calls for. The two pairs have the same shape and differ in the
 * serializer and the data provider they supply.
 */
#pragma once

#include "framework/storage/common_storages.h"

/// The storages that keep JSON text under a key, which must not be empty.
namespace Quorin::IO::Storages {

namespace Prefs {

class PrefsStorageFileDefinition : public IStorageFileDefinition {
public:
    PrefsStorageFileDefinition(std::string key, const Base::Type& dataType);

    std::string FileId() const override { return PrefsKey; }
    std::string StorageId() const override;

    // Also serves as the `FileId`, so two definitions with equal keys share one id even when their
    // data types differ.
    const std::string PrefsKey;
    // Held by reference, so the type description must outlive the definition.
    const Base::Type& DataType;
};

/// In the engine's stored preferences.
class PrefsStorage : public CommonKeyValueStorage<PrefsStorageFileDefinition> {
public:
    using Definition = PrefsStorageFileDefinition;

    // The definition's `StorageId` returns this same constant, which is what ties a definition to
    // its storage.
    static constexpr const char* ID = "Prefs_StorageId";

    std::string Id() const override { return ID; }

protected:
    std::string GetKey(const Definition& definition) const override { return definition.PrefsKey; }
    const Base::Type& GetDataType(const Definition& definition) const override { return definition.DataType; }
    SerializerPointer GetSerializer() const override;
    std::unique_ptr<DataProviders::IKeyValueDataProvider> GetDataProvider() const override;
};

}  // namespace Prefs

namespace InMemoryKeyValue {

class InMemoryKeyValueStorageFileDefinition : public IStorageFileDefinition {
public:
    InMemoryKeyValueStorageFileDefinition(std::string key, const Base::Type& dataType);

    std::string FileId() const override { return Key; }
    std::string StorageId() const override;

    const std::string Key;
    // A reference beside a const key: a definition can be copied, but not assigned to, so its
    // address stays fixed.
    const Base::Type& DataType;
};

/// In memory, for as long as the storage lives.
class InMemoryKeyValueStorage : public CommonKeyValueStorage<InMemoryKeyValueStorageFileDefinition> {
public:
    using Definition = InMemoryKeyValueStorageFileDefinition;

    static constexpr const char* ID = "InMemoryKeyValue_StorageId";

    std::string Id() const override { return ID; }

protected:
    std::string GetKey(const Definition& definition) const override { return definition.Key; }
    const Base::Type& GetDataType(const Definition& definition) const override { return definition.DataType; }
    SerializerPointer GetSerializer() const override;
    std::unique_ptr<DataProviders::IKeyValueDataProvider> GetDataProvider() const override;
};

}  // namespace InMemoryKeyValue

}  // namespace Quorin::IO::Storages
