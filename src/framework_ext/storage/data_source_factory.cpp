/*
 * Builds sources complete with storage and serializer; CreateDefault only settles the name and
 * path and leaves the rest to CreateFileSystem.
 */
#include "framework_ext/storage/data_source_factory.h"

#include "framework_ext/storage/data_sources.h"

namespace Modules::Quorin::Storage {

DataSourcePointer DataSourceFactory::CreateDefault(const Base::Type& type, const std::string& identifier) {
    // The name is settled here, not left to the source, because the path is built from it: with no
    // identifier, a type named Settings gets "Settings.dat".
    const std::string& name = identifier.empty() ? type.Name() : identifier;
    return CreateFileSystem(type, name, DataSourceUtilities::GetPathFromIdentifier(name),
                            StorageScope::Roaming);
}

DataSourcePointer DataSourceFactory::CreateKeyValue(const Base::Type& type, const std::string& identifier,
                                                    const std::string& key) {
    // Each source needs a serializer of its own: a source may put its key or path in an empty
    // StoredFile, and a shared serializer would keep the first one's.
    return std::make_shared<KeyValueDataSourceBase>(type, identifier, key, std::make_shared<PrefsStorage>(),
                                                    std::make_shared<Serialization::LibJsonSerializer>());
}

DataSourcePointer DataSourceFactory::CreateFileSystem(const Base::Type& type, const std::string& identifier,
                                                      const std::string& path, StorageScope scope) {
    return std::make_shared<FileSystemDataSourceBase>(
        type, identifier, path, std::make_shared<CommonFileSystemStorage>(),
        std::make_shared<Serialization::LibBsonSerializer>(), scope, DataSourceBackupMode::KeepPreviousCopy);
}

}  // namespace Modules::Quorin::Storage
