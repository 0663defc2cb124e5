#pragma once

#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/event.h"

// Facades over the in-house native library. It is absent here, so they give fixed answers.

using ZmCallbackString = Base::Callback<void(const std::string& activity)>;
using ZmCallbackBool = Base::Callback<void(bool success)>;

namespace ZmSharingManager {

inline Base::StaticEvent<int> OnShareComplete;
inline Base::StaticEvent<int> OnShareDismiss;
inline Base::StaticEvent<bool> OnSeriveOpened;

inline void Initialize() {}
inline void ShareService(int /*activity*/, std::string_view /*text*/, std::string_view /*link*/) {}
inline void ShareAll(std::string_view /*text*/, std::string_view /*link*/, Base::ByteView /*image*/ = {}) {}
inline void OpenInstagramLink(std::string_view /*link*/) {}
inline void DismissSharingViewController() {}

bool AvaliableService(std::string_view scheme);
inline bool OpenService(std::string_view /*scheme*/) {
    return false;
}
/// Keeps a string literal from passing for the callback's bool.
inline bool OpenService(const char* scheme) {
    return OpenService(std::string_view(scheme));
}

// The native side's callbacks, which alone raise the events.

void ShareServiceComplete(const std::string& activity);
void ShareServiceDismiss(const std::string& activity);
void OpenService(bool success);

}  // namespace ZmSharingManager

namespace ZmApplicationVersionComparator {

inline bool IsCurrentGameVersionLatest() {
    return false;
}

}  // namespace ZmApplicationVersionComparator

namespace ZmApplicationWebViewController {

/// In the system's browser, which has no use for the title.
void ShowUrlInApplication(const std::string& url, std::string_view title = {});

}  // namespace ZmApplicationWebViewController

namespace ZmCountryCodeRegister {

inline std::string LocalPlayerCountryCode() {
    return "BY";
}

}  // namespace ZmCountryCodeRegister
