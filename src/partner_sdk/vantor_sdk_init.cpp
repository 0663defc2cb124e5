/*
 * Follows the partner's login through three bridge callbacks, where a success runs the registered
 * listener and a logout or an error leads straight back to `ShowLogin`.
 */
#include "partner_sdk/vantor_sdk_init.h"

#include "partner_sdk/bridge/vnsdk.h"
#include "partner_sdk/utilities/vn_util.h"

void VantorSDKInit::Init() {
    VNSDK::Instance().Init();
    VNSDK::Instance().SetListener({this, &VantorSDKInit::LoginSuccess},
                                  {this, &VantorSDKInit::LoginoutSuccess},
                                  {this, &VantorSDKInit::LoginError});
}

void VantorSDKInit::ShowLogin() {
    VNSDK::Instance().showLogin();
}

void VantorSDKInit::LoginSuccess(const std::string& message) {
    // Text that is not JSON keeps the earlier ids, but JSON without "user_id" clears `User_id`.
    if (const Base::Value node = VNUtil::Parse(message); !node.IsNull()) {
        Open_id = VNUtil::TextOf(node["open_id"]);
        User_id = VNUtil::TextOf(node["user_id"]);
    }
    // Set before the listener runs, so that `Sucess()` is already true inside it.
    VNLoginType = VNLoginTypeEnum::Sucess;
    OnInitSuccess();
}

void VantorSDKInit::LoginoutSuccess(const std::string&) {
    VNLoginType = VNLoginTypeEnum::Exit;
    ShowLogin();
}

void VantorSDKInit::LoginError(const std::string&) {
    VNLoginType = VNLoginTypeEnum::Fail;
    ShowLogin();
}
