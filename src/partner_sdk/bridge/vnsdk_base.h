#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/callback.h"
#include "engine/native/native_bridge.h"

/// Every operation of the partner's native SDK, under the partner's own names. An operation is one native
/// call of its own name (`__func__`) with its arguments in order. In this class no call goes anywhere, and
/// every answer is false, 0 or "".
class VNSDKBase {
public:
    /// An absent text travels as null.
    using Text = const std::optional<std::string>&;
    /// Receives the text of a later message from the SDK.
    using Listener = Base::Callback<void(const std::string&)>;

    virtual ~VNSDKBase();

    virtual void Init() {}

    // Ads

    virtual void initAd() { Call(__func__); }
    virtual void fetchBannerAd() { Call(__func__); }
    virtual void fetchBannerAd(Text adPositionId, Text adId) { Call(__func__, adPositionId, adId); }
    virtual void fetchBannerAd(Text adPositionId, Text adId, int width, int height) {
        Call(__func__, adPositionId, adId, width, height);
    }
    virtual void fetchInterAd() { Call(__func__); }
    virtual void fetchInterAd(Text adPositionId, Text adId) { Call(__func__, adPositionId, adId); }
    virtual void fetchInterAd(Text adPositionId, Text adId, Text adSubType) {
        Call(__func__, adPositionId, adId, adSubType);
    }
    virtual void fetchRewardAd() { Call(__func__); }
    virtual void fetchRewardAd(Text adPositionId, Text adId) { Call(__func__, adPositionId, adId); }
    virtual void fetchNativeAd(Text adPositionId, Text adId, Text adSubType) {
        Call(__func__, adPositionId, adId, adSubType);
    }
    virtual bool isOpeningAd(Text adPositionId) { return Ask<bool>(__func__, adPositionId); }
    virtual void isShowBannerAd(bool isShow) { Call(__func__, isShow); }
    virtual void isShowBannerAd(bool isShow, Text adPositionId) { Call(__func__, isShow, adPositionId); }
    virtual void isShowNativeAd(bool isShow, Text adPositionId) { Call(__func__, isShow, adPositionId); }
    virtual void showBannerAd(int location) { Call(__func__, location); }
    virtual void showBannerAd(int location, Text adPositionId) { Call(__func__, location, adPositionId); }
    virtual void showBannerAd(int pixX, int pixY) { Call(__func__, pixX, pixY); }
    virtual void showBannerAd(int pixX, int pixY, Text adPositionId) {
        Call(__func__, pixX, pixY, adPositionId);
    }
    virtual void showInterAd() { Call(__func__); }
    virtual void showInterAd(Text adPositionId) { Call(__func__, adPositionId); }
    virtual void showInterAd(Text adPositionId, Text adSubType) { Call(__func__, adPositionId, adSubType); }
    virtual void showRewardAd() { Call(__func__); }
    virtual void showRewardAd(Text adPositionId) { Call(__func__, adPositionId); }
    virtual void showNativeAd(Text adPositionId, Text adSubType, Text locationParams) {
        Call(__func__, adPositionId, adSubType, locationParams);
    }

    // Accounts and compliance

    virtual void showLogin() { Call(__func__); }
    virtual void logout() { Call(__func__); }
    virtual bool checkCanLogout() { return Ask<bool>(__func__); }
    virtual void appLogin(int serverId, Text roleId, int roleLevel, int vipLevel, int partyId,
                          Text /*roleName*/) {
        Call("login", serverId, roleId, roleLevel, vipLevel, partyId);
    }
    virtual void appRegister(int serverId, Text roleId, int roleLevel, int vipLevel, int partyId,
                             Text /*roleName*/) {
        Call("signUp", serverId, roleId, roleLevel, vipLevel, partyId);
    }
    virtual void roleLogin(int serverId, Text roleId, Text roleName, int roleCreateTime, int roleLevel,
                           int vipRemain, int vipLevel, int svipRemain, int historyRecharge, int partyId,
                           Text currencyBalanceInfo, int vipType) {
        Call(__func__, serverId, roleId, roleName, roleCreateTime, roleLevel, vipRemain, vipLevel, svipRemain,
             historyRecharge, partyId, currencyBalanceInfo, vipType);
    }
    virtual void roleRegister(int serverId, Text roleId, Text roleName, int roleCreateTime, int roleLevel,
                              int vipRemain, int vipLevel, int svipRemain, int historyRecharge, int partyId,
                              Text currencyBalanceInfo, int vipType) {
        Call(__func__, serverId, roleId, roleName, roleCreateTime, roleLevel, vipRemain, vipLevel, svipRemain,
             historyRecharge, partyId, currencyBalanceInfo, vipType);
    }
    virtual void roleLogout(int serverId, Text roleId, int roleLevel, int vipLevel, int partyId) {
        Call(__func__, serverId, roleId, roleLevel, vipLevel, partyId);
    }
    virtual void accountAuthToGameTime() { Call(__func__); }
    virtual bool isSupportPushVerify() { return Ask<bool>(__func__); }
    virtual bool supportCustomWindow() { return Ask<bool>(__func__); }
    virtual bool isShowIDCardView() { return Ask<bool>(__func__); }
    virtual void showIDCardView() { Call(__func__); }
    virtual void showTipView() { Call(__func__); }
    virtual void showRemainTimeView(int remainTime) { Call(__func__, remainTime); }
    virtual void showPrivacyAgreement(Text privacyName) { Call(__func__, privacyName); }
    virtual void setPermissionsManagement() { Call(__func__); }
    virtual std::string checkPermissionGranted(Text permissionName) {
        return Ask<std::string>(__func__, permissionName);
    }

    // Analytics and logs

    virtual void initAliyunParameter(Text endpoint, Text accessKey, Text accessKeySecret) {
        Call(__func__, endpoint, accessKey, accessKeySecret);
    }
    virtual void sendAliyun(Text project, Text logstore, Text topic, Text source, Text json) {
        Call(__func__, project, logstore, topic, source, json);
    }
    virtual void eventBus(Text JsonObject) { Call(__func__, JsonObject); }
    virtual void stepStart(int stepId, Text stepName, int stepUsedTime) {
        Call(__func__, stepId, stepName, stepUsedTime);
    }
    virtual void stepEnd(int stepId, Text stepName, int stepUsedTime) {
        Call(__func__, stepId, stepName, stepUsedTime);
    }
    virtual void taskStart(int taskId, Text taskName, int taskUserTime, int taskStatus, int taskType) {
        Call(__func__, taskId, taskName, taskUserTime, taskStatus, taskType);
    }
    virtual void taskProcessing(int taskId, Text taskName, int stepId, int taskUserTime, int taskStatus,
                                int taskType) {
        Call(__func__, taskId, taskName, stepId, taskUserTime, taskStatus, taskType);
    }
    virtual void taskFinish(int taskId, Text taskName, int taskUserTime, int taskStatus, int taskType) {
        Call(__func__, taskId, taskName, taskUserTime, taskStatus, taskType);
    }
    virtual void alterCurrency(int eventId, Text eventName, Text eventValue, int serverId, Text roleId,
                               int roleLevel, int vipLevel, int partyId, int currencyAmount, int currencyType,
                               Text currencyDes, int currencyBalance, Text currencyReason) {
        Call(__func__, eventId, eventName, eventValue, serverId, roleId, roleLevel, vipLevel, partyId,
             currencyAmount, currencyType, currencyDes, currencyBalance, currencyReason);
    }
    virtual void operateFinal(int operationId, Text operationName) {
        Call(__func__, operationId, operationName);
    }
    virtual void customizeEvent(int eventId) { Call(__func__, eventId); }
    virtual void customizeEvent(int eventId, Text customizeEvent) { Call(__func__, eventId, customizeEvent); }
    virtual void adCustomizeEvent(int eventId) { Call(__func__, eventId); }
    virtual void adCustomizeEvent(int eventId, Text customizeEvent) {
        Call(__func__, eventId, customizeEvent);
    }
    virtual void logCompletedTutorialEvent(Text contentId, bool success) {
        Call(__func__, contentId, success);
    }
    virtual void logAchievedLevelEvent(Text level) { Call(__func__, level); }
    virtual void logJoinGroupEvent(Text groupName, Text groupId, Text joinGroupTime) {
        Call(__func__, groupName, groupId, joinGroupTime);
    }
    virtual void logCreateGroupEvent(Text groupName, Text groupId, Text createGroupTime, Text groupType) {
        Call(__func__, groupName, groupId, createGroupTime, groupType);
    }
    virtual void vnAddEvent(Text eventId, Text groupId, Text param1, Text param2, std::int64_t param3,
                            std::int64_t param4, Text param5, std::int64_t res, Text data, bool isOnDemand) {
        Call(__func__, eventId, groupId, param1, param2, param3, param4, param5, res, data, isOnDemand);
    }
    virtual void vnAddEventPoint(Text eventId, Text groupId, Text param1, Text param2, Text param3,
                                 Text param4, Text param5, Text res, Text data, bool isOnDemand) {
        Call(__func__, eventId, groupId, param1, param2, param3, param4, param5, res, data, isOnDemand);
    }
    virtual void appflyerCustomEvent(Text events, Text json) { Call(__func__, events, json); }
    virtual void firebaseAnalyticsCustomEvent(Text events, Text json) { Call(__func__, events, json); }
    virtual void facebookCustomEvent(Text events, Text json) { Call(__func__, events, json); }
    virtual void postCrashLog(Text crashLog) { Call(__func__, crashLog); }
    virtual void postErrorLog(Text errorLog) { Call(__func__, errorLog); }
    virtual void setLogFileEnable(bool on, int maxSize) { Call(__func__, on, maxSize); }

    // Sharing and the partner's own views

    virtual void googleShare(Text text, Text imagePath, Text url) { Call(__func__, text, imagePath, url); }
    virtual void facebookShare(Text imagePath) { Call(__func__, imagePath); }
    virtual void facebookShare(Text text, Text url) { Call(__func__, text, url); }
    virtual void twitterShare(Text text, Text imagePath, Text url) { Call(__func__, text, imagePath, url); }
    virtual void goToWeb(Text url, int ratio) { Call(__func__, url, ratio); }
    virtual void goToWebDialog(Text url, int ratio) { Call(__func__, url, ratio); }
    virtual void showFloatView() { Call(__func__); }
    virtual void hiddenFloatView() { Call(__func__); }
    virtual void setFloatViewLocation(int location) { Call(__func__, location); }
    virtual void oppoLeisure() { Call(__func__); }
    virtual void getCaptureCompleted(Text filePath) { Call(__func__, filePath); }
    virtual void screenshot(Text filePath) { Call("getCaptureCompleted", filePath); }

    // The device

    virtual std::string getConfigKeys() { return Ask<std::string>(__func__); }
    virtual std::string getVNMessage() { return Ask<std::string>(__func__); }
    virtual std::string getPhoneNotchInfo() { return Ask<std::string>(__func__); }
    virtual std::string getPhoneMessages() { return Ask<std::string>(__func__); }
    virtual int getEnginePlayerViewHeight() { return Ask<int>(__func__); }
    virtual int getEnginePlayerViewWidth() { return Ask<int>(__func__); }
    virtual void setEnginePlayerViewHeight(int height) { Call(__func__, height); }
    virtual void setEnginePlayerViewWidth(int width) { Call(__func__, width); }
    virtual void restartApp() { Call(__func__); }
    virtual void startVibrate(std::int64_t milliseconds) { Call(__func__, milliseconds); }
    virtual void startGravitySensor() { Call(__func__); }
    virtual void startGyroscopeSensor() { Call(__func__); }
    virtual void startLocation(int locationMode, bool gpsFirst, int httpTimeOut, int interval,
                               bool needAddress, bool onceLocation, bool onceLocationLatest,
                               int locationProtocol, bool sensorEnable, bool wifiScan,
                               bool locationCacheEnable, int geoLanguage) {
        Call(__func__, locationMode, gpsFirst, httpTimeOut, interval, needAddress, onceLocation,
             onceLocationLatest, locationProtocol, sensorEnable, wifiScan, locationCacheEnable, geoLanguage);
    }
    virtual void stopLocation() { Call(__func__); }
    virtual void jumpPhotoAlbum() { Call(__func__); }
    virtual void jumpPhotoAlbum(int width, int height) { Call(__func__, width, height); }
    virtual void jumpPhotoAlbum(bool isDrawCircle, int radius) { Call(__func__, isDrawCircle, radius); }
    virtual void jumpPhotoAlbum(int width, int height, int imgWidth, int imgHeight, int quality,
                                int isAlpha) {
        Call(__func__, width, height, imgWidth, imgHeight, quality, isAlpha);
    }
    virtual void jumpPhotoAlbum(bool isDrawCircle, int radius, int imgWidth, int imgHeight, int quality,
                                int isAlpha) {
        Call(__func__, isDrawCircle, radius, imgWidth, imgHeight, quality, isAlpha);
    }
    virtual void initPush() { Call(__func__); }

    // Operations that leave a listener or a switch with `VNSDK`

    virtual void SetListener(Listener, Listener, Listener) {}
    virtual void SetAdListener(Listener) {}
    virtual void initAd(Text, Listener, Listener) {}
    virtual void SetShareListener(Listener, Listener, Listener) {}
    virtual void share(int, Text, Text, Text, Text, Text, Text, Text, Listener) {}
    virtual void setLoaderListener(Listener, Listener) {}
    virtual void setExitWindowListen(Listener) {}
    virtual void getFriendList(Listener) {}
    virtual void setSensorListener(Listener, Listener) {}
    virtual void initMap(Listener) {}
    virtual void setPhotoAlbumListener(Listener) {}
    virtual void setPushListener(Listener) {}
    virtual void SetIsFirstRun(Listener) {}
    virtual void getHotUpdateConfig(int, Listener) {}
    virtual void isRealNameVerify(Listener) {}
    virtual void isRealNameVerifyUseCache(Listener) {}
    virtual void startVerifyActivity(Listener, Listener) {}
    virtual void idCardVerification(Text, Text, Listener, Listener) {}
    virtual void setRemainingTimeListener(Listener) {}
    virtual void setRealNameSuccessListener(Listener) {}
    virtual void cancelAccountData(Listener) {}
    virtual void getABTestVersion(Listener) {}
    virtual void requestPermission(Text, Listener) {}
    virtual void setIsOpenCollcetLog(bool) {}

    // What the partner's SDK for this platform lacks

    virtual void closeBannerAd() {}
    virtual void fetchFullScreenAd(Text /*adPositionId*/, Text /*adId*/) {}
    virtual void showFullScreenAd(Text /*adPositionId*/) {}
    virtual void iosFetchRewardAd(Text /*adId*/, Text /*adPositionId*/, Text /*userID*/) {}
    virtual void iosADDeviceRotation() {}
    virtual void iosGetRealNameInfo() {}
    virtual void iosGetUpdateInfo(int /*version*/) {}
    virtual void iosStartVibrate(int /*brateMode*/) {}
    virtual void iosToTheGameHall() {}
    virtual void iosGoGetPosition(bool /*isLeft*/, float /*yFloat*/) {}
    virtual void IosSendGameTask(int /*roleLevel*/, Text /*roleid*/, Text /*rolename*/, int /*partyId*/,
                                 int /*serverId*/, int /*vipLevel*/, int /*taskID*/, Text /*taskName*/,
                                 int /*taskStatus*/, int /*taskUsedTime*/, int /*progress*/,
                                 int /*taskType*/) {}

protected:
    /// The one way out; the result is null when there is none.
    virtual Engine::NativeValue Forward(const char* method, const Engine::NativeArguments& arguments);

    template <class... Arguments>
    void Call(const char* method, const Arguments&... arguments) {
        Forward(method, {ToNative(arguments)...});
    }

    template <class Result, class... Arguments>
    Result Ask(const char* method, const Arguments&... arguments) {
        const Engine::NativeValue result = Forward(method, {ToNative(arguments)...});
        return std::holds_alternative<std::monostate>(result) ? Result() : std::get<Result>(result);
    }

private:
    static Engine::NativeValue ToNative(Text text);
    static Engine::NativeValue ToNative(bool flag);
    static Engine::NativeValue ToNative(int number);
    static Engine::NativeValue ToNative(std::int64_t number);
};
