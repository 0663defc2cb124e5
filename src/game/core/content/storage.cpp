#include "game/core/content/storage.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

#include "base/files.h"
#include "base/text.h"
#include "engine/core/kept_file.h"
#include "engine/core/log.h"
#include "engine/core/unfinished_save.h"
#include "framework/json/json_binary_formatter.h"
#include "game/core/content/io_helper.h"

namespace Storage {

namespace {

using enum StorageScope;
using Quorin::Json::JsonBinaryFormatter;
using StreamAction = Base::Callback<void(Base::Stream&)>;

constexpr int UNKNOWN_VERSION = -1;

/// The active copy and its backup, which hold the same last save. `loads` tells a damaged copy; without it,
/// every copy counts as whole.
Engine::KeptFile KeptFileOf(Name name, const StreamAction& loads) {
    return Engine::KeptFile(GetFilePath(name, Active), GetFilePath(name, Backup),
                            [loads](const std::string& text) {
                                if (loads) {
                                    Base::MemoryStream stream(Base::ToBytes(text));
                                    loads(stream);
                                }
                            });
}

const char* SuffixOf(StorageScope scope) {
    switch (scope) {
        case Active:
            return "";
        case Backup:
            return "_old";
        case Temp:
            return "_tmp";
    }
    throw Base::NotSupportedError(Base::Format("StorageScope '{0}' is not supported.", scope));
}

pugi::xml_document ReadXml(Base::Stream& stream) {
    const Base::Bytes bytes = stream.ReadToEnd();
    // No XML holds a NUL, and the parser would take one for the end and leave whatever follows unread.
    if (const auto nul = std::ranges::find(bytes, 0); nul != bytes.end()) {
        throw Base::FormatError(
            Base::Format("Broken XML at byte {0}: a NUL byte is not allowed.", nul - bytes.begin()));
    }
    pugi::xml_document document;
    if (const pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size()); !result) {
        throw Base::FormatError(
            Base::Format("Broken XML at byte {0}: {1}.", result.offset, result.description()));
    }
    return document;
}

/// Whether the copy holds these bytes.
bool Holds(Name name, StorageScope scope, const std::string& text) {
    try {
        return Base::TextOf(Base::Files::ReadBytes(GetFilePath(name, scope))) == text;
    } catch (const Base::IoError&) {
        return false;
    }
}

/// The newer whole copy, which `loads` tells from a damaged one, is given to `action`. The handlers hear of
/// each copy that `loads` refuses.
bool LoadKept(Name name, const StreamAction& loads, const StreamAction& action,
              const ErrorHandler& onFailedActive, const ErrorHandler& onFailedBackup) {
    // An older version's last save, which a stop kept from its place, is newer than the copies.
    std::optional<std::string> text = Engine::TakeUnfinishedSave(
        KeptFileOf(name, loads), GetFilePath(name, Temp), [&](const std::string& temp) {
            Base::MemoryStream stream(Base::ToBytes(temp));
            loads(stream);
        });
    // A backup whose file an erase has taken is gone too, and having no file at all is no failure.
    if (!text && !FileExists(name)) {
        return true;
    }
    bool isActiveRefused = false;
    const auto check = [&](const std::string& copy) {
        try {
            Base::MemoryStream stream(Base::ToBytes(copy));
            loads(stream);
        } catch (...) {
            // Two copies with the same bytes are each refused once.
            const bool isActive = !isActiveRefused && Holds(name, Active, copy);
            isActiveRefused = isActiveRefused || isActive;
            const ErrorHandler& handler = isActive ? onFailedActive : onFailedBackup;
            if (handler) {
                handler(std::current_exception());
            }
            throw;
        }
    };
    // Damage, and the loss of every copy, are said there.
    if (!text) {
        text = Engine::KeptFile(GetFilePath(name, Active), GetFilePath(name, Backup), check).Read();
    }
    if (!text) {
        return false;
    }
    try {
        Base::MemoryStream contents(Base::ToBytes(*text));
        action(contents);
    } catch (const std::exception& error) {
        Engine::Log::Info(Base::Format(
            "File '{0}' is corrupted. Take a look to the next message for more information", name));
        Engine::Log::Exception(error);
        if (onFailedActive) {
            onFailedActive(std::current_exception());
        }
        return false;
    }
    Engine::Log::Info(Base::Format("File '{0}' is loaded", name));
    return true;
}

JsonNodePointer ReadJson(Base::Stream& stream, IJsonFormatter& formatter) {
    JsonNodePointer node = formatter.Deserialize(stream);
    if (!node) {
        throw Base::FormatError("The file holds no JSON node.");
    }
    return node;
}

/// The contents are made in memory first: a formatter closes its stream even when it fails, and closing the
/// file would activate it. `loads` reads a copy in the format that `write` writes.
void SaveOrDelete(Name name, bool hasContents, const StreamAction& write, const StreamAction& loads) {
    if (!hasContents) {
        Delete(name);
        return;
    }
    Base::MemoryStream memory;
    write(memory);
    const auto file = StorageFileStream::Create(name, loads);
    file->Write(memory.Contents());
    file->Close();
}

template <class Serializable>
void SaveAsXml(Name name, const Serializable* instance) {
    const auto write = [&](Base::Stream& stream) {
        pugi::xml_document document;
        instance->Serialize(document);
        std::ostringstream text;
        document.save(text);
        stream.Write(text.view());
    };
    SaveOrDelete(name, instance != nullptr, write, [](Base::Stream& stream) { ReadXml(stream); });
}

}  // namespace

std::string GetFileName(Name name, StorageScope scope) {
    const std::string extension = Base::Path::Extension(name);
    return name.substr(0, name.size() - extension.size()) + SuffixOf(scope) + extension;
}

std::string GetFilePath(Name name, StorageScope scope) {
    return IOHelper::GetAbsolutePath(GetFileName(name, scope));
}

bool FileExists(Name name) {
    return KeptFileOf(name, {}).Exists();
}

void Copy(Name srcName, Name dstName, bool overwrite) {
    Copy(srcName, Active, dstName, Active, overwrite);
    // An older version's unfinished save, which a load takes, goes along, so that none of the target's
    // comes back over what is copied there.
    for (const StorageScope scope : {Backup, Temp}) {
        if (FileExists(srcName, scope)) {
            Copy(srcName, scope, dstName, scope, true);
        } else {
            Delete(dstName, scope);
        }
    }
}

void Move(Name srcName, Name dstName) {
    Base::Files::Move(GetFilePath(srcName), GetFilePath(dstName));
    for (const StorageScope scope : {Backup, Temp}) {
        Delete(dstName, scope);
        Move(srcName, scope, dstName, scope);
    }
}

void Delete(Name name) {
    // An older version's unfinished save goes first: left alone, a load would take it.
    Delete(name, Temp);
    KeptFileOf(name, {}).Delete();
}

bool FileExists(Name name, StorageScope scope) {
    return Base::Files::Exists(GetFilePath(name, scope));
}

void Copy(Name srcName, StorageScope srcScope, Name dstName, StorageScope dstScope, bool overwrite) {
    if (!overwrite && FileExists(dstName, dstScope)) {
        throw Base::IoError(GetFilePath(dstName, dstScope) + " exists already.");
    }
    Base::Files::Copy(GetFilePath(srcName, srcScope), GetFilePath(dstName, dstScope));
}

bool Move(Name srcName, StorageScope srcScope, Name dstName, StorageScope dstScope, bool overwrite) {
    if (!FileExists(srcName, srcScope) || (!overwrite && FileExists(dstName, dstScope))) {
        return false;
    }
    Base::Files::MoveOver(GetFilePath(srcName, srcScope), GetFilePath(dstName, dstScope));
    return true;
}

void Delete(Name name, StorageScope scope) {
    Base::Files::Delete(GetFilePath(name, scope));
}

void Activate(Name name) {
    Activate(name, {});
}

void Activate(Name name, const StreamAction& loads) {
    if (FileExists(name, Temp)) {
        // Made while the copies could not be read, it takes up what they hold once they can, and they keep
        // that. Where it fails as the one before did, the new save stays where it was written.
        if (KeptFileOf(name, loads).Write(Base::Files::ReadBytes(GetFilePath(name, Temp)))) {
            Delete(name, Temp);
        }
    }
}

void SaveBinary(Name name, const IBinarySerializable* instance) {
    const auto write = [&](Base::Stream& stream) {
        Base::BinaryWriter writer(stream);
        instance->Serialize(writer);
    };
    // A binary copy says nothing of its own layout, so neither copy can be checked.
    SaveOrDelete(name, instance != nullptr, write, {});
}

void SaveXml(Name name, const IXmlSerializable* instance) {
    SaveAsXml(name, instance);
}

void SaveXmlDocument(Name name, const IXmlDocumentSerializable* instance) {
    SaveAsXml(name, instance);
}

void SaveJson(Name name, const JsonNodePointer& node, IJsonFormatter* formatter) {
    JsonBinaryFormatter binary;
    IJsonFormatter& chosen = formatter ? *formatter : binary;
    SaveOrDelete(
        name, node != nullptr, [&](Base::Stream& stream) { chosen.Serialize(stream, node); },
        [&](Base::Stream& stream) { ReadJson(stream, chosen); });
}

bool Load(Name name, const StreamAction& action, const ErrorHandler& onFailedToLoadActive,
          const ErrorHandler& onFailedToLoadBackup) {
    return LoadKept(name, action, action, onFailedToLoadActive, onFailedToLoadBackup);
}

bool LoadBinary(Name name, IBinarySerializable& instance, const ErrorHandler& onFailedToLoadActive,
                const ErrorHandler& onFailedToLoadBackup) {
    const auto read = [&](Base::Stream& stream) {
        Base::BinaryReader reader(stream);
        instance.Deserialize(reader, UNKNOWN_VERSION);
    };
    return Load(name, read, onFailedToLoadActive, onFailedToLoadBackup);
}

bool LoadXml(Name name, IXmlSerializable& instance, const ErrorHandler& onFailedToLoadActive,
             const ErrorHandler& onFailedToLoadBackup) {
    const auto read = [&](Base::Stream& stream) { instance.Deserialize(ReadXml(stream), UNKNOWN_VERSION); };
    return LoadKept(
        name, [](Base::Stream& stream) { ReadXml(stream); }, read, onFailedToLoadActive,
        onFailedToLoadBackup);
}

bool LoadXmlDocument(Name name, IXmlDocumentSerializable& instance, const ErrorHandler& onFailedToLoadActive,
                     const ErrorHandler& onFailedToLoadBackup) {
    const auto read = [&](Base::Stream& stream) { instance.Deserialize(ReadXml(stream)); };
    return LoadKept(
        name, [](Base::Stream& stream) { ReadXml(stream); }, read, onFailedToLoadActive,
        onFailedToLoadBackup);
}

void LoadJson(Name name, const JsonNodePointer& node, const ErrorHandler& onFailedToLoadActive,
              const ErrorHandler& onFailedToLoadBackup) {
    JsonBinaryFormatter binary;
    LoadJson(name, node, binary, onFailedToLoadActive, onFailedToLoadBackup);
}

void LoadJson(Name name, const JsonNodePointer& node, IJsonFormatter& formatter,
              const ErrorHandler& onFailedToLoadActive, const ErrorHandler& onFailedToLoadBackup) {
    if (node) {
        const auto read = [&](Base::Stream& stream) { node->AddRange(*ReadJson(stream, formatter)); };
        LoadKept(
            name, [&](Base::Stream& stream) { ReadJson(stream, formatter); }, read, onFailedToLoadActive,
            onFailedToLoadBackup);
    }
}

JsonNodePointer LoadJson(Name name) {
    JsonBinaryFormatter binary;
    return LoadJson(name, binary);
}

JsonNodePointer LoadJson(Name name, IJsonFormatter& formatter) {
    JsonNodePointer node;
    const auto read = [&](Base::Stream& stream) { node = ReadJson(stream, formatter); };
    LoadKept(name, read, read, {}, {});
    return node;
}

}  // namespace Storage

StorageFileStream::StorageFileStream(const std::string& name, StorageScope scope, Base::FileMode mode)
    : FileStream(Storage::GetFilePath(name, scope), mode),
      _filename(name),
      _activateOnClose(mode == Base::FileMode::Create) {}

std::unique_ptr<StorageFileStream> StorageFileStream::Create(const std::string& name,
                                                             Base::Callback<void(Base::Stream&)> loads) {
    // The copies take each other's places, so none of their names may be held by anything but a file.
    for (const StorageScope scope : {StorageScope::Temp, StorageScope::Active, StorageScope::Backup}) {
        Engine::MakeWayForFile(Storage::GetFilePath(name, scope));
    }
    auto stream = std::unique_ptr<StorageFileStream>(
        new StorageFileStream(name, StorageScope::Temp, Base::FileMode::Create));
    stream->_loads = std::move(loads);
    return stream;
}

std::unique_ptr<StorageFileStream> StorageFileStream::Open(const std::string& name, StorageScope scope) {
    return std::unique_ptr<StorageFileStream>(new StorageFileStream(name, scope, Base::FileMode::Read));
}

void StorageFileStream::Write(Base::ByteView bytes) {
    try {
        FileStream::Write(bytes);
    } catch (...) {
        _activateOnClose = false;
        throw;
    }
}

void StorageFileStream::Close() {
    const bool activates = std::exchange(_activateOnClose, false);
    FileStream::Close();
    if (activates) {
        Storage::Activate(_filename, _loads);
    }
}
