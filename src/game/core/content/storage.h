#pragma once

#include <exception>
#include <memory>
#include <string>

#include "base/callback.h"
#include "base/streams.h"
#include "framework/json/json_formatter.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

/// The copies of one file: "a.dat", its twin "a_old.dat", which holds the same last save (an older version
/// of the game kept the save before there), and "a_tmp.dat" while it is written. An older version's whole
/// "a_tmp.dat", which a stop kept from its place, is the newest save, and a load takes it.
enum class StorageScope { Active = 0, Backup = 1, Temp = 2 };

class IBinarySerializable {
public:
    virtual ~IBinarySerializable() = default;

    virtual void Serialize(Base::BinaryWriter& writer) const = 0;
    virtual void Deserialize(Base::BinaryReader& reader, int version) = 0;
};

/// Appends its element to the node that it is given, and finds it again among that node's children.
class IXmlSerializable {
public:
    virtual ~IXmlSerializable() = default;

    virtual void Serialize(pugi::xml_node& xmlWriter) const = 0;
    virtual void Deserialize(const pugi::xml_node& xmlReader, int version) = 0;
};

class IXmlDocumentSerializable {
public:
    virtual ~IXmlDocumentSerializable() = default;

    virtual void Serialize(pugi::xml_document& document) const = 0;
    virtual void Deserialize(const pugi::xml_document& document) = 0;
};

/// Files in the data folder that keep a twin (`Engine::KeptFile`), and fall back on it when they are damaged.
/// What the file system refuses is a `Base::IoError`.
namespace Storage {

using Name = const std::string&;
using ErrorHandler = Base::Callback<void(std::exception_ptr)>;
using Quorin::Json::IJsonFormatter;
using Quorin::Json::JsonNodePointer;

std::string GetFileName(Name name, StorageScope scope = StorageScope::Active);
std::string GetFilePath(Name name, StorageScope scope = StorageScope::Active);

/// Without a scope, these four are about the active copy and its backup together.
bool FileExists(Name name);
void Copy(Name srcName, Name dstName, bool overwrite = false);
void Move(Name srcName, Name dstName);
void Delete(Name name);

bool FileExists(Name name, StorageScope scope);
void Copy(Name srcName, StorageScope srcScope, Name dstName, StorageScope dstScope, bool overwrite = false);
/// False when the source is missing or the target is in the way.
bool Move(Name srcName, StorageScope srcScope, Name dstName, StorageScope dstScope, bool overwrite = false);
void Delete(Name name, StorageScope scope);

/// The temporary copy is written into the active copy and then the backup, and is gone. A copy that `loads`
/// refuses is set aside as "<copy>.damaged" first; without `loads`, nothing is known of either copy, and
/// each gives way to the new one.
void Activate(Name name);
void Activate(Name name, const Base::Callback<void(Base::Stream&)>& loads);

/// Saving null deletes the file. A save that throws leaves each copy whole, as it was or new. Without a
/// formatter, JSON is binary. Each form checks with its own reader that a copy loads before it writes over
/// it, except the binary one, which cannot.
void SaveBinary(Name name, const IBinarySerializable* instance);
void SaveXml(Name name, const IXmlSerializable* instance);
void SaveXmlDocument(Name name, const IXmlDocumentSerializable* instance);
void SaveJson(Name name, const JsonNodePointer& node, IJsonFormatter* formatter = nullptr);

/// Runs `action` on the newer whole copy (`Engine::KeptFile`): of two whole copies that differ, the one of
/// the later save, else the active one. Each form tells a whole copy by its own reader; `Load` and the binary
/// form, whose layout says nothing of itself, by running the action on each copy in turn, and so need an
/// action that takes all of the instance's state from what it reads. A copy that is refused is set aside as
/// "<copy>.damaged", unless it could not be read at all, and the handlers hear of it. False when there was
/// something to read and none of it could be: having no file at all is no failure.
bool Load(Name name, const Base::Callback<void(Base::Stream&)>& action,
          const ErrorHandler& onFailedToLoadActive = {}, const ErrorHandler& onFailedToLoadBackup = {});

bool LoadBinary(Name name, IBinarySerializable& instance, const ErrorHandler& onFailedToLoadActive = {},
                const ErrorHandler& onFailedToLoadBackup = {});
bool LoadXml(Name name, IXmlSerializable& instance, const ErrorHandler& onFailedToLoadActive = {},
             const ErrorHandler& onFailedToLoadBackup = {});
bool LoadXmlDocument(Name name, IXmlDocumentSerializable& instance,
                     const ErrorHandler& onFailedToLoadActive = {},
                     const ErrorHandler& onFailedToLoadBackup = {});

/// These two add the file's members to `node`.
void LoadJson(Name name, const JsonNodePointer& node, const ErrorHandler& onFailedToLoadActive = {},
              const ErrorHandler& onFailedToLoadBackup = {});
void LoadJson(Name name, const JsonNodePointer& node, IJsonFormatter& formatter,
              const ErrorHandler& onFailedToLoadActive = {}, const ErrorHandler& onFailedToLoadBackup = {});

/// Null when no copy can be read.
JsonNodePointer LoadJson(Name name);
JsonNodePointer LoadJson(Name name, IJsonFormatter& formatter);

}  // namespace Storage

/// One copy of a file of `Storage`.
class StorageFileStream : public Base::FileStream {
public:
    /// Writes the temporary copy, which `Close` activates, with `loads` to check the copies that it writes
    /// over. A failed write, or destruction without `Close`, activates nothing.
    static std::unique_ptr<StorageFileStream> Create(const std::string& name,
                                                     Base::Callback<void(Base::Stream&)> loads = {});
    static std::unique_ptr<StorageFileStream> Open(const std::string& name,
                                                   StorageScope scope = StorageScope::Active);

    void Write(Base::ByteView bytes) override;
    void Close() override;

private:
    StorageFileStream(const std::string& name, StorageScope scope, Base::FileMode mode);

    std::string _filename;
    bool _activateOnClose;
    Base::Callback<void(Base::Stream&)> _loads;
};
