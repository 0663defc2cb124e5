/*
 * Joins paths inside the data folder to the foundation's internal storage path and hands the
 * results to one shared provider. The functions that touch files turn an empty path away before
 * the join, since afterwards it would no longer look empty.
 */
#include "game/core/content/io_helper.h"

#include "base/errors.h"
#include "base/files.h"
#include "engine/core/log.h"
#include "framework/foundation/quorin_foundation.h"

namespace IOHelper {

namespace {
Base::Static<Quorin::IO::DataProviders::CommonFileSystemDataProvider> provider;
}

Quorin::IO::DataProviders::IHierarhicalFileSystemDataProvider& DefaultDataProvider() {
    return *provider;
}

std::string GetAbsolutePath(const std::string& sandboxPath) {
    return Base::Path::Combine(Quorin::QuorinFoundation::Instance().InternalStoragePath(), sandboxPath);
}

std::unique_ptr<Base::Stream> OpenFile(const std::string& sandboxPath) {
    // An empty path and a missing file both end here as null, while an error thrown on opening an
    // existing file goes on to the caller.
    return FileExists(sandboxPath) ? provider->OpenFile(GetAbsolutePath(sandboxPath)) : nullptr;
}

std::unique_ptr<Base::Stream> CreateFile(const std::string& sandboxPath) {
    if (sandboxPath.empty()) {
        return nullptr;
    }
    // Covers the folder as well as the file, so a `Base::Error` from either gives the same logged
    // null.
    try {
        const std::string path = GetAbsolutePath(sandboxPath);
        provider->CreateDirectory(Base::Path::Folder(path));
        return provider->CreateFile(path);
    } catch (const Base::Error& error) {
        Engine::Log::Error(error.what());
        return nullptr;
    }
}

bool FileExists(const std::string& sandboxPath) {
    return !sandboxPath.empty() && provider->FileExists(GetAbsolutePath(sandboxPath));
}

void DeleteFile(const std::string& sandboxPath) {
    if (!sandboxPath.empty()) {
        provider->DeleteFile(GetAbsolutePath(sandboxPath));
    }
}

}  // namespace IOHelper
