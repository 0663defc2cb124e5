/*
 * Stands in for the native popups and passes memory warnings on to the game. The popup calls only
 * check that Initialize has run, and one of them warns of absent texts. Button callbacks wait in a
 * map under a fresh id until PopUpManagerCallback is given that id, and neither step needs
 * Initialize.
 */
#include "services/native/native_facades.h"

#include <map>

#include "base/errors.h"
#include "base/guid.h"
#include "services/custom_debug.h"

namespace ZmSystemPopupManager {

namespace {

Base::Static<bool> isInitialized;
Base::Static<std::map<std::string, Base::Action>> sendersCallback;

void RequireInitialized() {
    if (!*isInitialized) {
        throw Base::InvalidOperationError(NoSystemPopupManagerText);
    }
}

}  // namespace

void Initialize() {
    *isInitialized = true;
}

void ShowPopupWithoutButtons(std::optional<std::string_view> title, std::optional<std::string_view> message) {
    RequireInitialized();
    // A text that is present but empty brings no warning; two absent ones bring two.
    for (const auto& text : {title, message}) {
        if (!text) {
            CustomDebug::LogWarning("Provided value is null");
        }
    }
}

void HidePopupWithoutButtons() {
    RequireInitialized();
}

void ShowPopUp(std::string_view, std::string_view, std::string_view, const Base::Action&) {
    RequireInitialized();
}

void ShowPopUpWithTwoButtons(std::string_view, std::string_view, std::string_view, std::string_view,
                             const Base::Action&, const Base::Action&, bool, bool) {
    RequireInitialized();
}

std::string CheckCallback(Base::Action callback) {
    if (!callback) {
        return {};
    }
    const std::string id = Base::Guid::New().ToString();
    sendersCallback->emplace(id, std::move(callback));
    return id;
}

void PopUpManagerCallback(const std::string& callbackName) {
    // Takes the entry out before running it, so a callback that names its own id again finds
    // nothing. Unknown ids are ignored, as is the empty one, which CheckCallback never stores.
    if (const auto entry = sendersCallback->extract(callbackName)) {
        entry.mapped()();
    }
}

}  // namespace ZmSystemPopupManager

namespace ZmMemoryWarningManager {

namespace {

Base::StaticEvent<> OnMemoryWarning;

}

void RegisterMemoryWarning(Base::Action callback) {
    OnMemoryWarning->Add(std::move(callback));
}

// Registering returns no handle, so whoever may want to unregister has to keep the callback.
void UnregisterMemoryWarning(const Base::Action& callback) {
    OnMemoryWarning->Remove(callback);
}

void MemoryWarningCallback() {
    OnMemoryWarning->Raise();
}

}  // namespace ZmMemoryWarningManager
