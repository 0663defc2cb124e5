#pragma once

#include <optional>
#include <string>

#include "partner_sdk/vantor_singleton.h"

enum class VNLoginTypeEnum { None = 0, Sucess = 1, Fail = 2, Exit = 3 };

/// The partner login, on which the loader and every button wait.
class VantorSDKInit : public VantorMoveBehaviourSingleton<VantorSDKInit> {
public:
    void Init() override;

    bool Sucess() const { return VNLoginType == VNLoginTypeEnum::Sucess; }
    void ShowLogin();
    /// Replaces what runs on every login success.
    void SetInitSuccessListener(Base::Action action) { OnInitSuccess = std::move(action); }

    /// Any text counts as a success; only JSON changes the identity.
    void LoginSuccess(const std::string& message);
    /// These two ask for the login again at once.
    void LoginoutSuccess(const std::string& message);
    void LoginError(const std::string& message);

    VNLoginTypeEnum VNLoginType = VNLoginTypeEnum::None;
    std::optional<std::string> Open_id;
    std::optional<std::string> User_id;

private:
    Base::Action OnInitSuccess;
};
