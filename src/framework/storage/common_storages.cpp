/*
 * Does the work of the storage templates that does not depend on their definition class, so that
 * it is compiled once. Objects pass through SerializerForms on their way to a file or a text entry
 * and back. Failures that are caught here become a log entry and a false or null result, so
 * callers learn from the result that something failed and from the log why.
 */
#include "framework/storage/common_storages.h"

#include "base/files.h"
#include "engine/core/log.h"
#include "framework/storage/serializer_forms.h"

namespace Quorin::IO::Storages {

namespace {

using DataProviders::IFileSystemDataProvider;
using DataProviders::IKeyValueDataProvider;
using Serializers::ISerializer;
using Serializers::LogFailure;
using Serializers::SerializerForms;

// The type named is the definition's run-time class, not the interface it is passed as. The text
// is the same whether it is logged or thrown.
void Report(const std::string& message, const IStorageFileDefinition& definition, bool throwException) {
    const std::string text = message + Base::Type::Of(definition).FullName();
    if (throwException) {
        throw Base::InvalidCastError(text);
    }
    Engine::Log::Error(text);
}

void RequireKey(const std::string& key) {
    if (key.empty()) {
        throw Base::ArgumentNullError("key");
    }
}

}  // namespace

void Detail::ReportUnsupportedDefinition(const IStorageFileDefinition& definition, bool throwException) {
    Report("Unsupported file definition type: ", definition, throwException);
}

void Detail::ReportMissingProvider(const IStorageFileDefinition& definition, bool throwException) {
    Report("Failed to retruve data provider for file definition type: ", definition, throwException);
}

// Serializes into memory first, so an object that cannot be serialized fails before the disk is
// touched.
bool Detail::WriteFile(IFileSystemDataProvider& provider, const ISerializer& serializer,
                       const std::string& path, const Base::Object& data) {
    const SerializerForms forms(serializer);
    if (!forms) {
        return false;
    }
    Base::MemoryStream bytes;
    try {
        forms.WriteAndClose(bytes, data);
    } catch (const std::exception&) {
        LogFailure("Failed to serialize object to file " + path);
        return false;
    }
    // Beside the file and then over it, never in place: a stop leaves the save before whole.
    const std::string sibling = Base::Files::UnfinishedSibling(path);
    try {
        const std::unique_ptr<Base::Stream> file = provider.CreateFile(sibling);
        file->Write(bytes.Contents());
        // Close comes before the replacement, because a write error may surface only here; thrown
        // now, it skips ReplaceFile and the old save stays.
        file->Close();
        provider.ReplaceFile(sibling, path);
        return true;
    } catch (const Base::IoError&) {
        LogFailure("Failed to save file " + path);
    }
    // Reached only after a failed save. The clean-up has its own handler, so that an error in it
    // adds a warning and the caller still gets false.
    try {
        if (provider.FileExists(sibling)) {
            provider.DeleteFile(sibling);
        }
    } catch (const Base::IoError& error) {
        Engine::Log::Warning(sibling + " stays, an unfinished save: " + error.what());
    }
    return false;
}

std::shared_ptr<Base::Object> Detail::ReadFile(IFileSystemDataProvider& provider,
                                               const ISerializer& serializer, const std::string& path,
                                               const Base::Type& type) {
    // A missing file gives null without a log entry, unlike a file that cannot be read or
    // understood.
    if (!provider.FileExists(path)) {
        return nullptr;
    }
    const SerializerForms forms(serializer);
    if (!forms) {
        return nullptr;
    }
    try {
        // The stream is a temporary that lives until ReadAndClose has returned, so the result must
        // not depend on it.
        return forms.ReadAndClose(*provider.OpenFile(path), type);
    } catch (const Base::IoError&) {
        LogFailure("Failed to load file " + path);
    } catch (const std::exception&) {
        LogFailure("Failed to deserialize object from file " + path);
    }
    return nullptr;
}

bool Detail::WriteEntry(IKeyValueDataProvider& provider, const ISerializer& serializer,
                        const std::string& key, const Base::Object& data) {
    const SerializerForms forms(serializer);
    if (!forms) {
        return false;
    }
    try {
        // Checked inside the try block, so an empty key ends as a logged failure and not as an
        // exception to the caller.
        RequireKey(key);
        provider.SetItem(key, forms.ToText(data));
        return true;
    } catch (const Base::ArgumentNullError&) {
        LogFailure("Failed to set data. Key is null");
    } catch (const std::exception&) {
        LogFailure("Failed to serialize object. Storage key = " + key);
    }
    return false;
}

// The handlers run from special to general, since the first match wins. Whether an absent key
// reaches KeyNotFoundError depends on the provider: the in-memory one throws it, while preferences
// return empty text, which then goes to FromText.
std::shared_ptr<Base::Object> Detail::ReadEntry(IKeyValueDataProvider& provider,
                                                const ISerializer& serializer, const std::string& key,
                                                const Base::Type& type) {
    const SerializerForms forms(serializer);
    if (!forms) {
        return nullptr;
    }
    try {
        RequireKey(key);
        return forms.FromText(provider.Item(key), type);
    } catch (const Base::ArgumentNullError&) {
        LogFailure("Failed to get data. Key is null");
    } catch (const Base::KeyNotFoundError&) {
        LogFailure("Failed to get data by key " + key);
    } catch (const std::exception&) {
        LogFailure("Failed to deserialize object from data by key " + key);
    }
    return nullptr;
}

}  // namespace Quorin::IO::Storages
