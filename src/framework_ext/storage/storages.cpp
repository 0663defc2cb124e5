#include "framework_ext/storage/storages.h"

#include "framework_ext/storage/storage_service.h"

namespace Modules::Quorin::Storage {

std::string CommonFileSystemStorage::GetRootPath(StorageScope scope) {
    return AppHost::RequiredInstance().StorageService().GetScopeLocation(scope);
}

}  // namespace Modules::Quorin::Storage
