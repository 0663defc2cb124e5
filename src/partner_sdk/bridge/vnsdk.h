#pragma once

#include <memory>

#include "engine/scene/ref.h"
#include "partner_sdk/bridge/vnsdk_base.h"

namespace Engine {
class SceneObject;
}

/// The one gate to the partner's native SDK; main thread only. Before `Init`, and on a platform without the
/// SDK, operations only store their listeners. What the native side throws reaches the caller.
class VNSDK : public VNSDKBase {
public:
    static VNSDK& Instance();

    /// Makes the persistent object "VNSdk", which receives the SDK's messages, and binds the native side.
    /// Only the first call does anything.
    void Init() override;

    using VNSDKBase::initAd;

    void SetListener(Listener onLoginSuccess, Listener onLogoutSuccess, Listener onError) override;
    void SetAdListener(Listener action) override;
    void initAd(Text serverId, Listener OnLoadad_success, Listener Onloadad_fail) override;
    void SetShareListener(Listener onSuccess, Listener onCancel, Listener onError) override;
    void share(int wechatType, Text title, Text qqTitleUrl, Text content, Text imagePath, Text url, Text site,
               Text siteUrl, Listener OnShareCallBack) override;
    void setLoaderListener(Listener loaderSuccess, Listener loaderFail) override;
    void setExitWindowListen(Listener exitListen) override;
    void getFriendList(Listener getFriendsListAction) override;
    void setSensorListener(Listener gravityMsgListion, Listener gyroscopeMsgListion) override;
    void initMap(Listener locationData) override;
    void setPhotoAlbumListener(Listener PHOTO_msg_Action) override;
    void setPushListener(Listener ON_PUSH_MSG) override;
    void SetIsFirstRun(Listener onIsfirstrun) override;
    void getHotUpdateConfig(int src_version, Listener onGetHotUpdate) override;
    void isRealNameVerify(Listener onVerifyResult) override;
    void isRealNameVerifyUseCache(Listener onVerifyResult) override;
    void startVerifyActivity(Listener OnStartVerify_Success, Listener OnStartVerify_Failed) override;
    void idCardVerification(Text name, Text IdCard, Listener onVerifyIDCard_Success,
                            Listener onVerifyIDCard_Failed) override;
    void setRemainingTimeListener(Listener OnRemainingTimeCallback) override;
    void setRealNameSuccessListener(Listener OnRealNameResultCallback) override;
    void cancelAccountData(Listener OnCancelAccountDataCallback) override;
    void getABTestVersion(Listener OnGetABTestVersionCallBack) override;
    void requestPermission(Text permissionName, Listener OnrequestPermissionCallBack) override;
    void setIsOpenCollcetLog(bool flag) override;

    /// Whether errors in the engine's log are passed on to the SDK.
    bool bIsCollcetLog = true;

    // The latest listener for each answer; `VNSDKBehaviour` calls them.
    Listener onloginSuccessAction;
    Listener onlogoutSuccessAction;
    Listener onloginErrorAction;
    Listener onadFeedBackAction;
    Listener onLoad_ad_config_success;
    Listener onLoad_ad_config_fail;
    Listener onshareSuccess;
    Listener onshareCancel;
    Listener onshareError;
    Listener onShareCallBack;
    Listener onloaderSuccess;
    Listener onloaderFail;
    Listener onExitAction;
    Listener ongetFriendsListAction;
    Listener onGravityMsgListion;
    Listener onGyroscopeMsgListion;
    Listener onLocationData;
    Listener onPHOTO_Msg_Action;
    Listener PUSH_MSG;
    Listener onIs_first_run;
    Listener OnGetHotUpdateConfig;
    Listener onVerifyResultAction;
    Listener onStartVerify_Success;
    Listener onStartVerify_Failed;
    Listener onVerifyIDCardCallback;
    Listener onVerifyIDCardFailed;
    Listener onRemainingTimeCallback;
    Listener onRealNameResultCallback;
    Listener onCancelAccountDataCallback;
    Listener onGetABTestVersionCallBack;
    Listener onrequestPermissionCallBack;

private:
    Engine::NativeValue Forward(const char* method, const Engine::NativeArguments& arguments) override;

    Engine::Ref<Engine::SceneObject> cssdkObj;
    std::shared_ptr<Engine::NativeObject> MainActivity;
    std::shared_ptr<Engine::NativeObject> engineCall;
    std::shared_ptr<Engine::NativeObject> engineCallImpl;
};
