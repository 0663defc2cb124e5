/*
 * Keeps one shared pointer to the hooks in place, which installing and removing swap atomically.
 */
#include "base/disk_hooks.h"

namespace Base::Detail {

std::atomic<Files::DiskHooks*> diskHooks = nullptr;

}  // namespace Base::Detail

namespace Base::Files {

bool InstallDiskHooks(DiskHooks& hooks) {
    DiskHooks* none = nullptr;
    return Detail::diskHooks.compare_exchange_strong(none, &hooks);
}

void RemoveDiskHooks(DiskHooks& hooks) {
    // A failed exchange overwrites its expected value, so it gets a local pointer.
    DiskHooks* installed = &hooks;
    Detail::diskHooks.compare_exchange_strong(installed, nullptr);
}

}  // namespace Base::Files
