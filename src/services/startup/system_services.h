#pragma once

#include <string>
#include <vector>

#include "base/type.h"
#include "services/contracts/device.h"
#include "services/contracts/initialization.h"
#include "services/scriptable_singleton.h"

namespace Modules::General {

/// Forwards to `ZmSystemPopupManager`, which it initialises when it starts.
class SystemPopupService : public Abstraction::ISystemPopupService,
                           public InitializationQueue::IInitializableService {
public:
    void ShowPopupWithoutButtons(const std::string& title, const std::string& message) override;
    void HidePopupWithoutButtons() override;
    void ShowPopUp(const std::string& title, const std::string& message, const std::string& buttonTitle,
                   Base::Action callback) override;
    void ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                 const std::string& firstButtonTitle, const std::string& secondButtonTitle,
                                 Base::Action firstButtonCallback, Base::Action secondButtonCallback,
                                 bool isVerticalLayout) override;

    void InitilizeService(Quorin::Ioc::IServiceContainer& container, Base::Action onCompleteCallback,
                          ErrorCallback onErrorCallback) override;
};

/// Stops the start-up, with a dialog that cannot be closed, when remote data forbids the game to run.
class RemoteAvailabilityService : public InitializationQueue::IInitializableService {
public:
    void InitilizeService(Quorin::Ioc::IServiceContainer& container, Base::Action onCompleteCallback,
                          ErrorCallback onErrorCallback) override;
};

/// Marks a field that needs experiment data.
struct RequiredAbData {};

/// The experiment data classes that the project needs, for tools.
class RequiredAbDataStorage : public ScriptableSingleton<RequiredAbDataStorage> {
public:
    static void Describe(Base::TypeBuilder<RequiredAbDataStorage>& type);

    void AddTestData(const Base::Type& type);
    void RemoveTestData(const Base::Type& type);
    /// Null in the place of a name that is unknown.
    std::vector<const Base::Type*> GetAllTestDataTypes() const;

private:
    std::vector<std::string> _requiredAbDataClasses;
};

namespace CodeStrippingResolver {

/// The start-up hook for naming code that the linker would otherwise drop. There is none at present.
inline void Initialize() {}

}  // namespace CodeStrippingResolver

}  // namespace Modules::General
