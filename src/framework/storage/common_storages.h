/*
 * Provides two base classes that implement IStorage for one class of definition, over files or
 * over key-value entries. An operation first casts the general definition to TFileDefinition, then
 * asks the derived class through virtual methods for the path or key, the data type, the
 * serializer and the provider. The functions in Detail then do the reading and writing. A
 * definition of another class is logged, and the operation returns false or null.
 */
#pragma once

#include "framework/storage/data_providers.h"
#include "framework/storage/storage.h"

namespace Quorin::Serializers {
// A forward declaration is enough, as this header handles the serializer by pointer and reference
// and calls none of its members.
class ISerializer;
}

namespace Quorin::IO::Storages {

using SerializerPointer = std::shared_ptr<Serializers::ISerializer>;
using FileProviderPointer = std::shared_ptr<DataProviders::IFileSystemDataProvider>;

/// What the storages below do whatever their class of definition. Failures are logged.
namespace Detail {

void ReportUnsupportedDefinition(const IStorageFileDefinition& definition, bool throwException);
void ReportMissingProvider(const IStorageFileDefinition& definition, bool throwException);

bool WriteFile(DataProviders::IFileSystemDataProvider& provider, const Serializers::ISerializer& serializer,
               const std::string& path, const Base::Object& data);
std::shared_ptr<Base::Object> ReadFile(DataProviders::IFileSystemDataProvider& provider,
                                       const Serializers::ISerializer& serializer, const std::string& path,
                                       const Base::Type& type);

bool WriteEntry(DataProviders::IKeyValueDataProvider& provider, const Serializers::ISerializer& serializer,
                const std::string& key, const Base::Object& data);
std::shared_ptr<Base::Object> ReadEntry(DataProviders::IKeyValueDataProvider& provider,
                                        const Serializers::ISerializer& serializer, const std::string& key,
                                        const Base::Type& type);

// The cast also accepts classes derived from TFileDefinition. A null result means that the
// mismatch has been logged; with throwException set, the report throws and nothing is returned.
// The pointer refers to the caller's object and owns nothing.
template <class TFileDefinition>
const TFileDefinition* OwnDefinition(const IStorageFileDefinition& definition, bool throwException) {
    const auto* own = dynamic_cast<const TFileDefinition*>(&definition);
    if (!own) {
        ReportUnsupportedDefinition(definition, throwException);
    }
    return own;
}

}  // namespace Detail

/// A storage with one file for each definition.
template <class TFileDefinition>
class CommonFileSystemStorage : public IStorage {
public:
    bool Exists(const IStorageFileDefinition& definition) override {
        const Access access = RetriveFileDefinitionAndDataProvider(definition);
        return access && access.provider->FileExists(GetPath(*access.definition));
    }

    // Null stands for several outcomes: a foreign definition, no provider, no file, or a failed
    // read. Call Exists first where a missing file has to be told apart.
    std::shared_ptr<Base::Object> Load(const IStorageFileDefinition& definition) override {
        const Access access = RetriveFileDefinitionAndDataProvider(definition);
        return access ? Load(access, GetPath(*access.definition)) : nullptr;
    }

    bool Save(const IStorageFileDefinition& definition, const Base::Object& data) override {
        const Access access = RetriveFileDefinitionAndDataProvider(definition);
        return access && Save(access, GetPath(*access.definition), data);
    }

    /// False when there is no file.
    bool Delete(const IStorageFileDefinition& definition) override {
        const Access access = RetriveFileDefinitionAndDataProvider(definition);
        // The provider accepts deleting a missing file, so this check is what makes the result
        // false. GetPath is asked again below and must give the same path for the same definition.
        if (!access || !access.provider->FileExists(GetPath(*access.definition))) {
            return false;
        }
        access.provider->DeleteFile(GetPath(*access.definition));
        return true;
    }

protected:
    /// What an operation needs; it gives up when either is missing.
    struct Access {
        // Test this before using either member, because both may be null.
        explicit operator bool() const { return definition && provider; }

        // Borrowed from the caller's argument, so an Access must not outlive the operation it was
        // made for. The order of the two fields matters to the brace initialization further down.
        const TFileDefinition* definition = nullptr;
        FileProviderPointer provider;
    };

    virtual std::string GetPath(const TFileDefinition& definition) const = 0;
    virtual const Base::Type& GetDataType(const TFileDefinition& definition) const = 0;
    // The result is dereferenced at once, so an implementation must not return null.
    virtual SerializerPointer GetSerializer(const TFileDefinition& definition) const = 0;
    // May return null, which is reported as a missing provider and ends the operation.
    virtual FileProviderPointer GetDataProvider(const TFileDefinition& definition) const = 0;

    /// These three log what is missing, or throw it as an invalid-cast error.
    const TFileDefinition* RetriveFileDefinition(const IStorageFileDefinition& definition,
                                                 bool throwException = false) const {
        return Detail::OwnDefinition<TFileDefinition>(definition, throwException);
    }

    FileProviderPointer RetriveDataProvider(const TFileDefinition& definition,
                                            bool throwException = false) const {
        FileProviderPointer provider = GetDataProvider(definition);
        if (!provider) {
            Detail::ReportMissingProvider(definition, throwException);
        }
        return provider;
    }

    // The provider is looked up only once the definition has the right class, so a mismatch gives
    // one report and not two. The public operations keep the default and log; a derived class can
    // pass true to get an exception.
    Access RetriveFileDefinitionAndDataProvider(const IStorageFileDefinition& definition,
                                                bool throwException = false) const {
        const TFileDefinition* own = RetriveFileDefinition(definition, throwException);
        return {own, own ? RetriveDataProvider(*own, throwException) : nullptr};
    }

    // The access must have tested true, as both members are dereferenced here. The serializer's
    // temporary pointer keeps it alive until WriteFile returns.
    bool Save(const Access& access, const std::string& path, const Base::Object& data) const {
        return Detail::WriteFile(*access.provider, *GetSerializer(*access.definition), path, data);
    }

    std::shared_ptr<Base::Object> Load(const Access& access, const std::string& path) const {
        return Detail::ReadFile(*access.provider, *GetSerializer(*access.definition), path,
                                GetDataType(*access.definition));
    }
};

/// A storage with one text entry for each definition. It leaves it to the provider's owner to call its
/// `Save`.
template <class TFileDefinition>
class CommonKeyValueStorage : public IStorage {
public:
    // Created on first use and not in a constructor, where the derived class's GetDataProvider
    // could not be reached yet. The storage keeps the provider for its whole life, so entries held
    // in memory stay available between operations.
    DataProviders::IKeyValueDataProvider& DataProvider() {
        if (!_dataProvider) {
            _dataProvider = GetDataProvider();
        }
        return *_dataProvider;
    }

    // A foreign definition stops before DataProvider() is called, so it does not cause the
    // provider to be created.
    bool Exists(const IStorageFileDefinition& definition) override {
        const TFileDefinition* own = GetFileDefinition(definition);
        return own && DataProvider().ContainsKey(GetKey(*own));
    }

    std::shared_ptr<Base::Object> Load(const IStorageFileDefinition& definition) override {
        const TFileDefinition* own = GetFileDefinition(definition);
        return own ? Detail::ReadEntry(DataProvider(), *GetSerializer(), GetKey(*own), GetDataType(*own))
                   : nullptr;
    }

    bool Save(const IStorageFileDefinition& definition, const Base::Object& data) override {
        const TFileDefinition* own = GetFileDefinition(definition);
        return own && Detail::WriteEntry(DataProvider(), *GetSerializer(), GetKey(*own), data);
    }

    // No check beforehand is needed as with files, because Remove itself tells whether the key was
    // there.
    bool Delete(const IStorageFileDefinition& definition) override {
        const TFileDefinition* own = GetFileDefinition(definition);
        return own && DataProvider().Remove(GetKey(*own));
    }

protected:
    // Two definitions that give the same key share one entry, and the later save replaces the
    // earlier. An empty key makes Load and Save fail with a log entry.
    virtual std::string GetKey(const TFileDefinition& definition) const = 0;
    virtual const Base::Type& GetDataType(const TFileDefinition& definition) const = 0;
    // Takes no definition, unlike its counterpart for files: one storage uses the same serializer
    // for its entries whatever the definition. It must not return null.
    virtual SerializerPointer GetSerializer() const = 0;
    /// Asked once.
    virtual std::unique_ptr<DataProviders::IKeyValueDataProvider> GetDataProvider() const = 0;

    const TFileDefinition* GetFileDefinition(const IStorageFileDefinition& definition,
                                             bool throwException = false) const {
        return Detail::OwnDefinition<TFileDefinition>(definition, throwException);
    }

private:
    // Empty until DataProvider() is first called, so reach it through that method.
    std::unique_ptr<DataProviders::IKeyValueDataProvider> _dataProvider;
};

}  // namespace Quorin::IO::Storages
