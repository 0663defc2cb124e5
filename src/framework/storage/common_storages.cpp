#include "framework/storage/common_storages.h"

#include "base/digests.h"
#include "base/text.h"
#include "engine/core/log.h"
#include "framework/helpers/stream_use.h"
#include "framework/storage/serializers.h"

namespace Quorin::IO::Storages {

namespace {

using DataProviders::IFileSystemDataProvider;
using DataProviders::IKeyValueDataProvider;
using Serializers::ISerializer;

/// The forms that a serializer offers.
struct Forms {
    /// Logs when it offers neither.
    explicit Forms(const ISerializer& serializer)
        : stream(dynamic_cast<const Serializers::IStreamSerializer*>(&serializer)),
          text(dynamic_cast<const Serializers::IStringSerializer*>(&serializer)) {
        if (!*this) {
            Engine::Log::Error("Unsupported serializer type: " + Base::Type::Of(serializer).FullName());
        }
    }

    explicit operator bool() const { return stream || text; }

    const Serializers::IStreamSerializer* stream;
    const Serializers::IStringSerializer* text;
};

void Report(const std::string& message, const IStorageFileDefinition& definition, bool throwException) {
    const std::string text = message + Base::Type::Of(definition).FullName();
    if (throwException) {
        throw Base::InvalidCastError(text);
    }
    Engine::Log::Error(text);
}

/// For use inside a `catch`.
void LogFailure(const std::string& message) {
    Engine::Log::Error(message);
    Engine::Log::Exception(std::current_exception());
}

void RequireKey(const std::string& key) {
    if (key.empty()) {
        throw Base::ArgumentNullError("key");
    }
}

std::string EncodeEntry(const Forms& forms, const Base::Object& data) {
    if (forms.text) {
        return forms.text->Serialize(data);
    }
    Base::MemoryStream stream;
    forms.stream->Serialize(stream, data);
    return Base::ToBase64(stream.Contents());
}

std::shared_ptr<Base::Object> DecodeEntry(const Forms& forms, const std::string& entry,
                                          const Base::Type& type) {
    if (forms.text) {
        return forms.text->Deserialize(entry, type);
    }
    Base::MemoryStream stream(Base::FromBase64(entry));
    return forms.stream->Deserialize(stream, type);
}

}  // namespace

void Detail::ReportUnsupportedDefinition(const IStorageFileDefinition& definition, bool throwException) {
    Report("Unsupported file definition type: ", definition, throwException);
}

void Detail::ReportMissingProvider(const IStorageFileDefinition& definition, bool throwException) {
    Report("Failed to retruve data provider for file definition type: ", definition, throwException);
}

bool Detail::WriteFile(IFileSystemDataProvider& provider, const ISerializer& serializer,
                       const std::string& path, const Base::Object& data) {
    const Forms forms(serializer);
    if (!forms) {
        return false;
    }
    try {
        const std::unique_ptr<Base::Stream> file = provider.CreateFile(path);
        Helpers::UseAndClose(*file, [&] {
            if (forms.stream) {
                forms.stream->Serialize(*file, data);
            } else {
                file->Write(forms.text->Serialize(data));
            }
        });
        return true;
    } catch (const Base::IoError&) {
        LogFailure("Failed to save file " + path);
    } catch (const std::exception&) {
        LogFailure("Failed to serialize object to file " + path);
    }
    return false;
}

std::shared_ptr<Base::Object> Detail::ReadFile(IFileSystemDataProvider& provider,
                                               const ISerializer& serializer, const std::string& path,
                                               const Base::Type& type) {
    if (!provider.FileExists(path)) {
        return nullptr;
    }
    const Forms forms(serializer);
    if (!forms) {
        return nullptr;
    }
    try {
        const std::unique_ptr<Base::Stream> file = provider.OpenFile(path);
        return forms.stream ? forms.stream->Deserialize(*file, type)
                            : forms.text->Deserialize(
                                  Base::WithoutByteOrderMark(Base::TextOf(file->ReadToEnd())), type);
    } catch (const Base::IoError&) {
        LogFailure("Failed to load file " + path);
    } catch (const std::exception&) {
        LogFailure("Failed to deserialize object from file " + path);
    }
    return nullptr;
}

bool Detail::WriteEntry(IKeyValueDataProvider& provider, const ISerializer& serializer,
                        const std::string& key, const Base::Object& data) {
    const Forms forms(serializer);
    if (!forms) {
        return false;
    }
    try {
        RequireKey(key);
        provider.SetItem(key, EncodeEntry(forms, data));
        return true;
    } catch (const Base::ArgumentNullError&) {
        LogFailure("Failed to set data. Key is null");
    } catch (const std::exception&) {
        LogFailure("Failed to serialize object. Storage key = " + key);
    }
    return false;
}

std::shared_ptr<Base::Object> Detail::ReadEntry(IKeyValueDataProvider& provider,
                                                const ISerializer& serializer, const std::string& key,
                                                const Base::Type& type) {
    const Forms forms(serializer);
    if (!forms) {
        return nullptr;
    }
    try {
        RequireKey(key);
        return DecodeEntry(forms, provider.Item(key), type);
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
