/*
 * Turns the native side's sharing callbacks into events and hands links to the system's browser.
 */
#include "device_services/facades/device_facades.h"

#include "base/text.h"
#include "engine/core/application.h"

// The word may stand anywhere in the scheme, so "instagram-stories" passes too.
bool ZmSharingManager::AvaliableService(std::string_view scheme) {
    return Base::Contains(scheme, "instagram");
}

// The activity is dropped; listeners get 0 whatever it was.
void ZmSharingManager::ShareServiceComplete(const std::string&) {
    OnShareComplete->Raise(0);
}

void ZmSharingManager::ShareServiceDismiss(const std::string&) {
    OnShareDismiss->Raise(0);
}

void ZmSharingManager::OpenService(bool success) {
    OnSeriveOpened->Raise(success);
}

void ZmApplicationWebViewController::ShowUrlInApplication(const std::string& url, std::string_view) {
    Engine::Application::OpenUrl(url);
}
