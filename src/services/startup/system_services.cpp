#include "services/startup/system_services.h"

#include "base/type_builder.h"
#include "framework/ioc/service_container.h"
#include "services/contracts/ab_testing.h"
#include "services/custom_debug.h"
#include "services/extensions/collection_extensions.h"
#include "services/native/native_facades.h"
#include "services/services.h"
#include "services/utilities/type_lookup.h"

namespace Modules::General {

void SystemPopupService::ShowPopupWithoutButtons(const std::string& title, const std::string& message) {
    ZmSystemPopupManager::ShowPopupWithoutButtons(title, message);
}

void SystemPopupService::HidePopupWithoutButtons() {
    ZmSystemPopupManager::HidePopupWithoutButtons();
}

void SystemPopupService::ShowPopUp(const std::string& title, const std::string& message,
                                   const std::string& buttonTitle, Base::Action callback) {
    ZmSystemPopupManager::ShowPopUp(title, message, buttonTitle, callback);
}

void SystemPopupService::ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                                 const std::string& firstButtonTitle,
                                                 const std::string& secondButtonTitle,
                                                 Base::Action firstButtonCallback,
                                                 Base::Action secondButtonCallback, bool isVerticalLayout) {
    constexpr bool IS_SECOND_BUTTON_BOLD = true;
    ZmSystemPopupManager::ShowPopUpWithTwoButtons(title, message, firstButtonTitle, secondButtonTitle,
                                                  firstButtonCallback, secondButtonCallback, isVerticalLayout,
                                                  IS_SECOND_BUTTON_BOLD);
}

void SystemPopupService::InitilizeService(Quorin::Ioc::IServiceContainer&, Base::Action onCompleteCallback,
                                          ErrorCallback) {
    ZmSystemPopupManager::Initialize();
    onCompleteCallback();
}

void RemoteAvailabilityService::InitilizeService(Quorin::Ioc::IServiceContainer& container,
                                                 Base::Action onCompleteCallback,
                                                 ErrorCallback onErrorCallback) {
    const auto abTests = Quorin::Ioc::GetService<Abstraction::IAbTestService>(container);
    if (!abTests || abTests->GetTestData<Abstraction::RemoteAvailabilityAbTestData>()->IsApplicationEnabled) {
        CustomDebug::Log("Application is allowed to run");
        onCompleteCallback();
        return;
    }
    if (const auto popups = Services::SystemPopupService()) {
        popups->ShowPopupWithoutButtons("Error", "Sorry, this game is unavailable in your country");
    }
    CustomDebug::LogError("Application is not allowed to run");
    onErrorCallback(*this, InitializationStatus::Failed);
}

void RequiredAbDataStorage::Describe(Base::TypeBuilder<RequiredAbDataStorage>& type) {
    type.Field("requiredAbDataClasses", &RequiredAbDataStorage::_requiredAbDataClasses);
}

void RequiredAbDataStorage::AddTestData(const Base::Type& type) {
    ArrayExtension::AddExclusive(_requiredAbDataClasses, type.FullName());
}

void RequiredAbDataStorage::RemoveTestData(const Base::Type& type) {
    std::erase(_requiredAbDataClasses, type.FullName());
}

std::vector<const Base::Type*> RequiredAbDataStorage::GetAllTestDataTypes() const {
    std::vector<const Base::Type*> types;
    for (const std::string& name : _requiredAbDataClasses) {
        types.push_back(FindTypeByQualifiedName(name));
    }
    return types;
}

}  // namespace Modules::General
