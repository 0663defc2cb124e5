#pragma once

#include <algorithm>
#include <string>

#include "base/files.h"

namespace Testing {

/// Puts a folder, with another inside it, where the file `path` would be, and deletes the file if there is
/// one. A folder that no save has moved aside is left as it is. Gives whether a new folder was made.
inline bool PutFolderInPlaceOf(const std::string& path) {
    if (Base::Files::FolderExists(path)) {
        return false;
    }
    Base::Files::Delete(path);
    Base::Files::CreateFolder(path + "/inside");
    return true;
}

/// How many folders in `folder` are ones that `PutFolderInPlaceOf` made, still whole, wherever they were
/// moved.
inline long CountPutFolders(const std::string& folder) {
    return std::ranges::count_if(Base::Files::ListFolders(folder), [](const std::string& each) {
        return Base::Files::FolderExists(each + "/inside");
    });
}

}  // namespace Testing
