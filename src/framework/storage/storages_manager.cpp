/*
 * Routes each file operation through two lookups: the file id gives a definition, and the
 * definition's storage id gives the storage that does the work. The overloads that take an id find
 * the definition and hand it to their twin, which needs only the storage to be registered. A
 * lookup that fails logs the reason and gives null, which ends the operation with false or null.
 * Only a loaded object of the wrong type throws.
 */
#include "framework/storage/storages_manager.h"

#include "base/errors.h"
#include "base/text.h"
#include "base/type.h"
#include "engine/core/log.h"
#include "framework/storage/key_value_storages.h"
#include "framework/storage/platform_file_system_storage.h"

namespace Quorin::IO::StorageFiles {

StoragesManager::StoragesManager() {
    // Each storage is filed under its own `Id`, which a definition's `StorageId` must match
    // exactly.
    RegisterStorage(std::make_shared<Storages::PlatformFileSystem::PlatformFileSystemStorage>());
    RegisterStorage(std::make_shared<Storages::Prefs::PrefsStorage>());
    RegisterStorage(std::make_shared<Storages::InMemoryKeyValue::InMemoryKeyValueStorage>());
}

StoragesManager& StoragesManager::Instance() {
    static Base::Static<StoragesManager> instance;
    return *instance;
}

bool StoragesManager::RegisterStorage(std::shared_ptr<Storages::IStorage> storage, bool force) {
    // Taken before the pointer is moved into the map, as `storage` is empty after that.
    const std::string id = storage->Id();
    if (!force && _storages.contains(id)) {
        Engine::Log::Error(
            Base::Format("Failed to register a storage with id = '{0}' because another storage with same id "
                         "is already registered.",
                         id));
        return false;
    }
    _storages[id] = std::move(storage);
    return true;
}

bool StoragesManager::RegisterFileDefinition(Storages::FileDefinitionPointer definition, bool force) {
    const std::string id = definition->FileId();
    if (!force && IsFileRegistered(id)) {
        Engine::Log::Error(
            Base::Format("Failed to register a storage file definition with id = '{0}' because another one "
                         "with same id is already registered.",
                         id));
        return false;
    }
    // The storage id is not checked here, so a definition may be registered before its storage. A
    // storage that is still absent shows up at the first operation on the file.
    _filesDefinitions[id] = std::move(definition);
    return true;
}

std::shared_ptr<Base::Object> StoragesManager::LoadFile(const std::string& fileId) const {
    // This shared pointer keeps the definition alive while the storage works with a reference to
    // it, even if the registry entry is replaced meanwhile.
    const auto definition = DefinitionFor("load", fileId);
    return definition ? LoadFile(*definition) : nullptr;
}

std::shared_ptr<Base::Object> StoragesManager::LoadFile(const Definition& definition) const {
    const auto storage = StorageFor("load", definition);
    // Null can mean an unknown storage or nothing readable; the caller sees no difference, only
    // the log does.
    return storage ? storage->Load(definition) : nullptr;
}

bool StoragesManager::SaveFile(const std::string& fileId, const Base::Object& data) const {
    const auto definition = DefinitionFor("save", fileId);
    return definition && SaveFile(*definition, data);
}

bool StoragesManager::SaveFile(const Definition& definition, const Base::Object& data) const {
    const auto storage = StorageFor("save", definition);
    return storage && storage->Save(definition, data);
}

bool StoragesManager::DeleteFile(const std::string& fileId) const {
    const auto definition = DefinitionFor("delete", fileId);
    return definition && DeleteFile(*definition);
}

bool StoragesManager::DeleteFile(const Definition& definition) const {
    const auto storage = StorageFor("delete", definition);
    return storage && storage->Delete(definition);
}

bool StoragesManager::FileExists(const std::string& fileId) const {
    const auto definition = DefinitionFor("check existence of", fileId);
    // False therefore also stands for an id that is not registered, not just for a file that is
    // absent.
    return definition && FileExists(*definition);
}

bool StoragesManager::FileExists(const Definition& definition) const {
    const auto storage = StorageFor("check existence of", definition);
    return storage && storage->Exists(definition);
}

void StoragesManager::DeleteAllFiles() {
    for (const auto& [id, definition] : _filesDefinitions) {
        // The result is not looked at: a file that could not be deleted loses its definition below
        // all the same. The map is cleared only after the loop, which is still walking it. The
        // storages stay registered.
        DeleteFile(*definition);
    }
    _filesDefinitions.clear();
}

// The typed `LoadFile` calls this only for an object that was really loaded, so a missing file
// stays a plain null.
void StoragesManager::ThrowWrongType(const Base::Object& loaded) {
    throw Base::InvalidCastError("The file holds a " + Base::Type::Of(loaded).FullName() +
                                 ", which is not the type asked for.");
}

// `action` is put into the log line as it is, so it has to read well before "file": "check
// existence of" gives "Failed to check existence of file with id = ...".
Storages::FileDefinitionPointer StoragesManager::DefinitionFor(const char* action,
                                                               const std::string& fileId) const {
    const auto found = _filesDefinitions.find(fileId);
    if (found == _filesDefinitions.end()) {
        Engine::Log::Error(
            Base::Format("Failed to {0} file with id = '{1}' because it's not registered", action, fileId));
        return nullptr;
    }
    return found->second;
}

std::shared_ptr<Storages::IStorage> StoragesManager::StorageFor(const char* action,
                                                                const Definition& definition) const {
    const auto found = _storages.find(definition.StorageId());
    if (found == _storages.end()) {
        Engine::Log::Error(
            Base::Format("Failed to {0} file (id = '{1}') because storage with id = '{2}' is not registered",
                         action, definition.FileId(), definition.StorageId()));
        return nullptr;
    }
    // Returned as a shared pointer, so a storage that is replaced with `force` during an operation
    // lives until that operation ends.
    return found->second;
}

}  // namespace Quorin::IO::StorageFiles
