#pragma once

#include "framework/storage/data_providers.h"

/// The media that data sources write through: the framework's data providers, with a folder for each scope.
namespace Modules::Quorin::Storage {

namespace DataProviders = ::Quorin::IO::DataProviders;

/// `Undefined` has no folder.
enum class StorageScope { Undefined, Roaming, Local, Cache };

class IFileSystemStorage : public virtual DataProviders::IFileSystemDataProvider {
public:
    virtual std::string GetRootPath(StorageScope scope) = 0;
};

class IHierarchicalFileSystemStorage : public IFileSystemStorage,
                                       public virtual DataProviders::IHierarhicalFileSystemDataProvider {};

class CommonFileSystemStorage : public IHierarchicalFileSystemStorage,
                                public DataProviders::CommonFileSystemDataProvider {
public:
    /// Asks the active host's storage service, and throws without one.
    std::string GetRootPath(StorageScope scope) override;
};

using IKeyValueStorage = DataProviders::IKeyValueDataProvider;
using PrefsStorage = DataProviders::PrefsDataProvider;
using InMemoryKeyValueStorage = DataProviders::InMemoryKeyValueDataProvider;

}  // namespace Modules::Quorin::Storage
