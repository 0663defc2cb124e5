/*
 * Supplies the device id from the first source that has one: memory, then storage, then a new
 * salted hash, which is stored at once. Both request functions share the static id, so later
 * requests skip storage and hashing.
 */
#include "services/device/device_info.h"

#include "base/statics.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "services/settings/storage_utility.h"
#include "services/utilities/hash_utilities.h"

namespace DeviceInfo {

// The salt goes into newly created ids only. A device with a stored id keeps it after the salt
// changes, as the stored one is looked up first.
const std::string_view DeviceIdHashSalt = MOSARO_DEVICE_ID_HASH_SALT;

namespace {

using Modules::General::Utilities::StorageUtility::StorageUtility;

Base::Static<std::string> deviceId;

void Trace(const std::string& step) {
    Engine::Log::Info(">>>>> VN DeviceInfo RequestDeviceId " + step);
}

void CreateDeviceId(std::string_view advertisingId) {
    Trace("requestIdAction1 ");
    *deviceId = Modules::General::Utilities::HashUtilities::Sha1Hash(advertisingId, DeviceIdHashSalt);
    Trace("requestIdAction2 ");
    StorageUtility::Instance().Save(DeviceIdKey, *deviceId);
    Trace("requestIdAction3 ");
}

}  // namespace

std::string UUID() {
    return Engine::Application::DeviceId();
}

std::string OperationSystemVersion() {
    return {};
}

void RequestDeviceId(const Base::Callback<void(const std::string&)>& callback) {
    Trace("Start " + *deviceId);
    if (deviceId->empty()) {
        *deviceId = StorageUtility::Instance().Load(DeviceIdKey);
    }
    if (deviceId->empty()) {
        Trace("Run ");
        Trace("Run 2");
        CreateDeviceId(DefaultAdvertisingId);
    }
    callback(*deviceId);
}

Base::Task<std::string> RequestDeviceIdAsync(int delay) {
    bool isAnswered = !deviceId->empty();
    if (!isAnswered) {
        // Capturing the local flag by reference works because RequestDeviceId calls back before it
        // returns, so the task ends without waiting.
        RequestDeviceId([&isAnswered](const std::string&) { isAnswered = true; });
    }
    while (!isAnswered) {
        const Base::Task<> pause = Base::DelayMilliseconds(delay);
        co_await pause;
    }
    co_return *deviceId;
}

}  // namespace DeviceInfo
