/*
 * Supplies the default id and definition for a type's file, and the error for an id already held
 * by an object of another class.
 */
#include "framework/storage/storage_file.h"

#include "base/errors.h"
#include "framework/storage/platform_file_system_storage.h"

namespace Quorin::IO::StorageFiles {

std::string StorageFileUtils::GenerateDefaultFileId(const Base::Type& type) {
    return type.Name() + "_FileId";
}

Storages::FileDefinitionPointer StorageFileUtils::GenerateDefaultFileDefinition(const Base::Type& type,
                                                                                const std::string& fileId) {
    using namespace Storages::PlatformFileSystem;
    return std::make_shared<PlatformFileSystemStorageFileDefinition>(
        fileId, type, FileSystemStorageScope::Native, BackupMode::KeepPreviousCopy);
}

// `LoadInstance` calls this when the typed lookup gives null, as when a wrapper has already loaded
// the same id for another class.
void Detail::ThrowFileTaken(const std::string& fileId) {
    throw Base::InvalidCastError("The storage file '" + fileId + "' is loaded as another class.");
}

}  // namespace Quorin::IO::StorageFiles
