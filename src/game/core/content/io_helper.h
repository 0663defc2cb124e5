#pragma once

#include <memory>
#include <string>

#include "base/streams.h"
#include "framework/storage/data_providers.h"

/// Files by their paths inside the data folder. An empty path names no file.
namespace IOHelper {

Quorin::IO::DataProviders::IHierarhicalFileSystemDataProvider& DefaultDataProvider();

std::string GetAbsolutePath(const std::string& sandboxPath);

/// Null for a missing file.
std::unique_ptr<Base::Stream> OpenFile(const std::string& sandboxPath);
/// Makes its folder too, and empties an existing file. A failure is logged and gives null.
std::unique_ptr<Base::Stream> CreateFile(const std::string& sandboxPath);

bool FileExists(const std::string& sandboxPath);
void DeleteFile(const std::string& sandboxPath);

}  // namespace IOHelper
