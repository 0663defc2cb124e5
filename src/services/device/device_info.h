#pragma once

#include <string>
#include <string_view>

#include "base/task.h"

/// A stable, anonymous id for analytics.
namespace DeviceInfo {

/// The game asks the platform for no advertising identifier, so every device derives the same id from this.
constexpr std::string_view DefaultAdvertisingId = "00000000-0000-0000-0000-000000000000";
constexpr std::string_view DeviceIdKey = "deviceIdKey";
/// The build setting MOSARO_DEVICE_ID_HASH_SALT.
extern const std::string_view DeviceIdHashSalt;

/// The engine's identifier of this device.
std::string UUID();
/// Not known on this platform: empty.
std::string OperationSystemVersion();

/// Answers inside the call. The first request ever computes and stores the id.
void RequestDeviceId(const Base::Callback<void(const std::string&)>& callback);
/// `delay` is the time between checks for the answer, in milliseconds.
Base::Task<std::string> RequestDeviceIdAsync(int delay = 250);

}  // namespace DeviceInfo
