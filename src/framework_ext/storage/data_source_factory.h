#pragma once

#include "framework_ext/storage/data_source.h"
#include "framework_ext/storage/storages.h"

namespace Modules::Quorin::Storage {

/// Makes the usual sources. An empty or omitted identifier stands for the name of `T`.
class IDataSourceFactory : public virtual Base::Object {
public:
    template <class T>
    DataSourceOf<T> CreateDefaultDataSource(const std::string& identifier = {}) {
        return DataSourceOf<T>(CreateDefault(Base::TypeOf<T>(), identifier));
    }

    template <class T>
    DataSourceOf<T> CreateDefaultKeyValueDataSource(const std::string& identifier, const std::string& key) {
        return DataSourceOf<T>(CreateKeyValue(Base::TypeOf<T>(), identifier, key));
    }

    template <class T>
    DataSourceOf<T> CreateDefaultKeyValueDataSource(const std::string& key) {
        return CreateDefaultKeyValueDataSource<T>({}, key);
    }

    template <class T>
    DataSourceOf<T> CreateDefaultFileSystemDataSource(const std::string& identifier, const std::string& path,
                                                      StorageScope scope) {
        return DataSourceOf<T>(CreateFileSystem(Base::TypeOf<T>(), identifier, path, scope));
    }

    template <class T>
    DataSourceOf<T> CreateDefaultFileSystemDataSource(const std::string& path, StorageScope scope) {
        return CreateDefaultFileSystemDataSource<T>({}, path, scope);
    }

protected:
    virtual DataSourcePointer CreateDefault(const Base::Type& type, const std::string& identifier) = 0;
    virtual DataSourcePointer CreateKeyValue(const Base::Type& type, const std::string& identifier,
                                             const std::string& key) = 0;
    virtual DataSourcePointer CreateFileSystem(const Base::Type& type, const std::string& identifier,
                                               const std::string& path, StorageScope scope) = 0;
};

/// Files hold BSON and keep a backup; keys hold JSON, in the engine's stored preferences. The default source
/// is the file "<identifier>.dat" in the roaming folder.
class DataSourceFactory : public IDataSourceFactory {
public:
    /// Kept for whoever derives from this; the factory does not consult it.
    bool AllowFallbackToPrefs = false;

protected:
    DataSourcePointer CreateDefault(const Base::Type& type, const std::string& identifier) override;
    DataSourcePointer CreateKeyValue(const Base::Type& type, const std::string& identifier,
                                     const std::string& key) override;
    DataSourcePointer CreateFileSystem(const Base::Type& type, const std::string& identifier,
                                       const std::string& path, StorageScope scope) override;
};

}  // namespace Modules::Quorin::Storage
