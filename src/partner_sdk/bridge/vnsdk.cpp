#include "partner_sdk/bridge/vnsdk.h"

#include "base/statics.h"
#include "engine/scene/scene_object.h"
#include "partner_sdk/bridge/vnsdk_behaviour.h"

namespace {

constexpr char RECEIVER_NAME[] = "VNSdk";
constexpr char PLAYER_CLASS[] = "com.engine.player.EnginePlayer";
constexpr char PARTNER_CLASS[] = "com.vantorgames.engineCall.EngineCallImpl";
constexpr char CALL_OBJECT_FIELD[] = "engineCall";

Base::Static<VNSDK> _ins;

}  // namespace

VNSDK& VNSDK::Instance() {
    return *_ins;
}

void VNSDK::Init() {
    if (cssdkObj) {
        return;
    }
    cssdkObj = Engine::SceneObject::Create(RECEIVER_NAME);
    cssdkObj->AddComponent<VNSDKBehaviour>();
    cssdkObj->MakePersistent();

    MainActivity = Engine::NativeBridge::FindClass(PLAYER_CLASS);
    engineCall = Engine::NativeBridge::FindClass(PARTNER_CLASS);
    const Engine::NativeValue field =
        engineCall ? engineCall->GetField(CALL_OBJECT_FIELD) : Engine::NativeValue();
    if (const auto* callObject = std::get_if<std::shared_ptr<Engine::NativeObject>>(&field)) {
        engineCallImpl = *callObject;
    }
}

Engine::NativeValue VNSDK::Forward(const char* method, const Engine::NativeArguments& arguments) {
    return engineCallImpl ? engineCallImpl->Call(method, arguments) : Engine::NativeValue();
}

void VNSDK::SetListener(Listener onLoginSuccess, Listener onLogoutSuccess, Listener onError) {
    onloginSuccessAction = std::move(onLoginSuccess);
    onlogoutSuccessAction = std::move(onLogoutSuccess);
    onloginErrorAction = std::move(onError);
    Call("setLoginListener");
}

void VNSDK::SetAdListener(Listener action) {
    onadFeedBackAction = std::move(action);
}

void VNSDK::initAd(Text serverId, Listener OnLoadad_success, Listener Onloadad_fail) {
    onLoad_ad_config_success = std::move(OnLoadad_success);
    onLoad_ad_config_fail = std::move(Onloadad_fail);
    Call(__func__, serverId);
}

void VNSDK::SetShareListener(Listener onSuccess, Listener onCancel, Listener onError) {
    onshareSuccess = std::move(onSuccess);
    onshareCancel = std::move(onCancel);
    onshareError = std::move(onError);
    Call("setOnShareListener");
}

void VNSDK::share(int wechatType, Text title, Text qqTitleUrl, Text content, Text imagePath, Text url,
                  Text site, Text siteUrl, Listener OnShareCallBack) {
    onShareCallBack = std::move(OnShareCallBack);
    Call(__func__, wechatType, title, qqTitleUrl, content, imagePath, url, site, siteUrl);
}

void VNSDK::setLoaderListener(Listener loaderSuccess, Listener loaderFail) {
    onloaderSuccess = std::move(loaderSuccess);
    onloaderFail = std::move(loaderFail);
    Call(__func__);
}

void VNSDK::setExitWindowListen(Listener exitListen) {
    if (engineCallImpl) {
        onExitAction = std::move(exitListen);
    }
}

void VNSDK::getFriendList(Listener getFriendsListAction) {
    ongetFriendsListAction = std::move(getFriendsListAction);
    Call(__func__);
}

void VNSDK::setSensorListener(Listener gravityMsgListion, Listener gyroscopeMsgListion) {
    onGravityMsgListion = std::move(gravityMsgListion);
    onGyroscopeMsgListion = std::move(gyroscopeMsgListion);
    Call(__func__);
}

void VNSDK::initMap(Listener locationData) {
    onLocationData = std::move(locationData);
    Call(__func__);
}

void VNSDK::setPhotoAlbumListener(Listener PHOTO_msg_Action) {
    onPHOTO_Msg_Action = std::move(PHOTO_msg_Action);
    Call(__func__);
}

void VNSDK::setPushListener(Listener ON_PUSH_MSG) {
    PUSH_MSG = std::move(ON_PUSH_MSG);
    Call(__func__);
}

void VNSDK::SetIsFirstRun(Listener onIsfirstrun) {
    onIs_first_run = std::move(onIsfirstrun);
}

void VNSDK::getHotUpdateConfig(int src_version, Listener onGetHotUpdate) {
    OnGetHotUpdateConfig = std::move(onGetHotUpdate);
    Call(__func__, src_version);
}

void VNSDK::isRealNameVerify(Listener onVerifyResult) {
    onVerifyResultAction = std::move(onVerifyResult);
    Call(__func__);
}

void VNSDK::isRealNameVerifyUseCache(Listener onVerifyResult) {
    onVerifyResultAction = std::move(onVerifyResult);
    Call(__func__);
}

void VNSDK::startVerifyActivity(Listener OnStartVerify_Success, Listener OnStartVerify_Failed) {
    onStartVerify_Success = std::move(OnStartVerify_Success);
    onStartVerify_Failed = std::move(OnStartVerify_Failed);
    Call(__func__);
}

void VNSDK::idCardVerification(Text name, Text IdCard, Listener onVerifyIDCard_Success,
                               Listener onVerifyIDCard_Failed) {
    onVerifyIDCardCallback = std::move(onVerifyIDCard_Success);
    onVerifyIDCardFailed = std::move(onVerifyIDCard_Failed);
    Call(__func__, name, IdCard);
}

void VNSDK::setRemainingTimeListener(Listener OnRemainingTimeCallback) {
    onRemainingTimeCallback = std::move(OnRemainingTimeCallback);
    Call(__func__);
}

void VNSDK::setRealNameSuccessListener(Listener OnRealNameResultCallback) {
    onRealNameResultCallback = std::move(OnRealNameResultCallback);
    Call(__func__);
}

void VNSDK::cancelAccountData(Listener OnCancelAccountDataCallback) {
    onCancelAccountDataCallback = std::move(OnCancelAccountDataCallback);
    Call(__func__);
}

void VNSDK::getABTestVersion(Listener OnGetABTestVersionCallBack) {
    onGetABTestVersionCallBack = std::move(OnGetABTestVersionCallBack);
    Call(__func__);
}

void VNSDK::requestPermission(Text permissionName, Listener OnrequestPermissionCallBack) {
    onrequestPermissionCallBack = std::move(OnrequestPermissionCallBack);
    Call(__func__, permissionName);
}

void VNSDK::setIsOpenCollcetLog(bool flag) {
    bIsCollcetLog = flag;
}
